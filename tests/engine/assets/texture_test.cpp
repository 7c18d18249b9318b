/*
 * Takes one small picture through PNG encoding, decoding, saving and cached loading, then builds
 * sprites and atlases on top of it. Checker supplies the pixels and PngBytes turns them into file
 * contents, which tests store whole or cut short under the fixture's folder. Loads that fail
 * return nothing and leave a line in the log.
 */
#include <gtest/gtest.h>

#include "engine/assets/temp_assets.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A throw-away assets folder for one test.
using engine::testing::TempAssets;

Texture Checker() {
  Texture t;
  t.width = 3;
  t.height = 2;
  t.name = "checker";
  // Red, green, blue and alpha for each pixel, row by row. The third is blue with alpha 0: an
  // encoder that premultiplied or blanked transparent pixels would lose its colour and fail the
  // round trip.
  t.rgba = {255, 0,   0,   255, 0, 255, 0, 128, 0,   0,   255, 0,
            10,  20,  30,  40,  255, 255, 255, 255, 0, 0, 0, 255};
  return t;
}

std::string PngBytes(const Texture& t) {
  std::vector<uint8_t> png;
  // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
  EXPECT_TRUE(t.EncodePng(png));
  return std::string(png.begin(), png.end());
}

class TextureTest : public ::testing::Test {
 protected:
  TempAssets assets;
  World world{EngineConfig{.assetsDir = assets.dir().string()}};
  LogCapture log;
};

TEST_F(TextureTest, PngRoundTripKeepsEveryPixel) {
  Texture src = Checker();
  std::vector<uint8_t> png;
  ASSERT_TRUE(src.EncodePng(png));
  auto back = Texture::DecodePng(png, "memory");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, src.rgba);
  // Pixel (1, 0) starts at byte (0 * 3 + 1) * 4 = 4, where Checker has 0, 255, 0, 128.
  EXPECT_EQ(back->GetPixel(1, 0), (Color{0, 1, 0, 128 / 255.0f}));

  ASSERT_TRUE(src.SavePngFile(assets.dir() / "saved.png"));
  auto file = Texture::LoadPngFile(assets.dir() / "saved.png");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->rgba, src.rgba);
}

TEST_F(TextureTest, LoadReadsStoredPictureOnceAndNamesItByPath) {
  assets.Write("Textures/bus.png", PngBytes(Checker()));
  auto a = Texture::Load("Textures/bus");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "bus");
  EXPECT_EQ(a.get(), Texture::Load("Textures/bus").get());
}

TEST_F(TextureTest, MissingPictureIsNoneWithTheExactLine) {
  EXPECT_FALSE(Texture::Load("Textures/none"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "asset not found: Textures/none"));
}

TEST_F(TextureTest, BrokenPngFilesNeverCrashAndNameTheFile) {
  std::string good = PngBytes(Checker());
  // A PNG opens with an 8-byte signature, and its header chunk ends at byte 33, so 20 bytes stop
  // inside the header. Taking 20 off the end removes the closing 12-byte chunk and part of the one
  // before.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"garbage", "this is not a picture at all"},
      {"signature_only", good.substr(0, 8)},
      {"header_cut", good.substr(0, 20)},
      {"half", good.substr(0, good.size() / 2)},
      {"pixels_cut", good.substr(0, good.size() - 20)},
      {"signature_then_noise", good.substr(0, 8) + std::string(64, '\x7f')},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("Broken/") + c.name;
    assets.Write(path + ".png", c.bytes);
    log.Clear();
    EXPECT_FALSE(Texture::Load(path));
    // Exactly one line: the same failure must not be logged at two levels of the load.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(std::string(c.name) + ".png"), std::string::npos) << log.lines()[0].text;
  }
}

TEST_F(TextureTest, SolidFillsEveryPixel) {
  auto t = Texture::Solid(Color{1, 0, 0, 1}, 2, 3);
  EXPECT_EQ(t->rgba.size(), 2u * 3u * 4u);
  EXPECT_EQ(t->GetPixel(1, 2), (Color{1, 0, 0, 1}));
}

TEST_F(TextureTest, AtlasSpritesWithAndWithoutPicture) {
  assets.Write("SpriteAtlas/ui.png", PngBytes(Checker()));
  // Picture and atlas share the path SpriteAtlas/ui; the extension tells them apart.
  assets.Write("SpriteAtlas/ui.json", R"({"texture": "SpriteAtlas/ui", "sprites": [
      {"name": "btn", "rect": [1, 0, 2, 2]},
      {"name": "icon", "rect": [0, 0, 1, 1], "color": [0, 0.5, 1]}]})");
  assets.Write("SpriteAtlas/flat.json", R"({"sprites": [{"name": "dot", "color": [1, 0, 0, 0.5]}]})");

  // The part after # is the sprite's name inside the atlas.
  auto btn = Sprite::Load("SpriteAtlas/ui#btn");
  ASSERT_TRUE(btn);
  EXPECT_EQ(btn->name, "btn");
  ASSERT_TRUE(btn->texture);
  EXPECT_EQ(btn->texture->width, 3);
  EXPECT_EQ(btn->rect, (Rect{1, 0, 2, 2}));
  // Three numbers are enough for a colour; alpha then reads as 1.
  EXPECT_EQ(Sprite::Load("SpriteAtlas/ui#icon")->placeholder, (Color{0, 0.5f, 1, 1}));

  auto dot = Sprite::Load("SpriteAtlas/flat#dot");
  ASSERT_TRUE(dot);
  EXPECT_FALSE(dot->texture);
  EXPECT_EQ(dot->placeholder, (Color{1, 0, 0, 0.5f}));

  auto atlas = SpriteAtlas::Load("SpriteAtlas/ui");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->spriteCount(), 2);
  EXPECT_EQ(atlas->GetSprite("btn").get(), btn.get());
  // Has to come before the lookup of nope, which logs a warning.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(atlas->GetSprite("nope"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "sprite atlas ui: no sprite nope"));
}

TEST_F(TextureTest, WholePictureSpriteAndBrokenAtlas) {
  assets.Write("Icons/star.png", PngBytes(Checker()));
  // Without a # the path names a picture, and the sprite covers all 3 by 2 pixels of it.
  auto s = Sprite::Load("Icons/star");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, (Rect{0, 0, 3, 2}));

  assets.Write("SpriteAtlas/bad.json", "{\"sprites\": [");
  EXPECT_FALSE(Sprite::Load("SpriteAtlas/bad#x"));
  EXPECT_TRUE(log.Contains("SpriteAtlas/bad"));
}

}  // namespace
