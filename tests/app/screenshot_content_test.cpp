// What a player sees, read from the executable's own screenshots on fresh
// saves, drawn off screen and in a real window on an X server (xvfb-run):
// the passengers of level 1 and of a designed level in their colours on the
// board, and the HUD's level text.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/pixels.h"
#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/material.h"
#include "engine/assets/texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;  // the game's screen, in pixels

// The first colours of the passenger figures, from their materials.
std::map<std::string, Color> PassengerColours() {
  World world;
  Log::SetConsole(false);
  std::map<std::string, Color> out;
  for (const char* name : {"blue", "yellow", "red", "green", "purple", "pink"}) {
    auto m = Material::Load(std::string("Skins/People/Colors/") + name);
    if (m) out[name] = m->GetColor("_Color");
    else ADD_FAILURE() << "no figure material " << name;
  }
  return out;
}

// The pixel is the colour under some light: a multiple of it between the
// darker second colour in shadow and the glow of the outlined look.
bool Shows(Color pixel, Color colour) {
  const float dot = pixel.r * colour.r + pixel.g * colour.g + pixel.b * colour.b;
  const float norm = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
  const float s = dot / norm;
  if (s < 0.3f || s > 1.1f) return false;
  constexpr float kTolerance = 0.07f;
  return std::abs(pixel.r - s * colour.r) < kTolerance && std::abs(pixel.g - s * colour.g) < kTolerance &&
         std::abs(pixel.b - s * colour.b) < kTolerance;
}

// The screen rectangle over the board and the waiting seats (world layout:
// 8 x 8 cells around the origin, the seat row at z = 5), seen by the station
// camera; the street and its vehicles lie beyond it.
struct ScreenBox {
  int x0, y0, x1, y1;
};
ScreenBox BoardBox() {
  World world;
  GameObject* go = GameObject::Create("Main Camera");
  go->transform().SetPosition({0, 20, -8});
  go->transform().SetRotation(Quat::Euler(60, 0, 0));
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 60;
  Vec3 nearLeft = cam->WorldToScreenPoint({-4.2f, 0, -4.5f});
  Vec3 nearRight = cam->WorldToScreenPoint({4.2f, 0, -4.5f});
  Vec3 farEdge = cam->WorldToScreenPoint({0, 0, 5.5f});
  return {std::max(0, int(std::min(nearLeft.x, nearRight.x))), std::max(0, int(nearLeft.y)),
          std::min(kWidth, int(std::max(nearLeft.x, nearRight.x))), std::min(kHeight, int(farEdge.y))};
}

// Where the picture is drawn.
enum class Display { Headless, Window };

class ScreenshotContentTest : public ::testing::TestWithParam<Display> {
 protected:
  void SetUp() override {
    if (GetParam() == Display::Window && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_look_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The frame after `frames` frames of a fresh save, started at `level` (0: as a new player).
  // tutorialDone: a store that has seen the level-1 tutorial, else a fresh one.
  std::shared_ptr<Texture> Shot(const std::string& name, int level, int frames, bool tutorialDone = true) {
    const char* bin = std::getenv("COLOURBUS_TEST_BIN");
    if (!bin) {
      ADD_FAILURE() << "COLOURBUS_TEST_BIN names the game executable";
      return nullptr;
    }
    const std::filesystem::path data = dir_ / name;
    std::filesystem::create_directories(data);
    if (tutorialDone) PreferenceStore(data.string()).SetInt("IS_HAVE_GUIDANCE", 0);
    const std::filesystem::path png = dir_ / (name + ".png");
    const std::string args = " --seed 3" + (level > 0 ? " --level " + std::to_string(level) : std::string()) +
                             " --frames " + std::to_string(frames) + " --screenshot '" + png.string() +
                             "' --data-dir '" + data.string() + "' >/dev/null 2>&1";
    // The window opens at the size the X screen allows. The system's display
    // libraries keep some memory to the end, which the leak check would
    // blame on the game.
    const std::string cmd =
        GetParam() == Display::Headless
            ? "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) + "' --headless" + args
            : "xvfb-run -a -s '-screen 0 1280x1024x24' env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                  std::string(bin) + "'" + args;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto picture = Texture::LoadPngFile(png);
    EXPECT_TRUE(picture) << png;
    if (picture) {
      if (GetParam() == Display::Headless) {
        EXPECT_EQ(picture->width, kWidth);
        EXPECT_EQ(picture->height, kHeight);
      }
      EXPECT_EQ(picture->width * kHeight, picture->height * kWidth) << "the game's portrait screen";
      scale_ = static_cast<float>(picture->width) / kWidth;
    }
    // Set COLOURBUS_TEST_DUMP to a folder to keep the pictures.
    if (const char* keep = std::getenv("COLOURBUS_TEST_DUMP"); picture && keep)
      std::filesystem::copy_file(png, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    return picture;
  }
  // The passenger colours with at least a figure's worth of pixels on the board.
  std::vector<std::string> ColoursOnBoard(const Texture& t) {
    // About one standing figure's clothes: a colour missing from the board shows on none.
    const int figurePixels = Area(150);
    const ScreenBox box = BoardBox();
    std::vector<std::string> seen;
    for (const auto& [name, colour] : colours_) {
      int n = CountPixels(t, At(box.x0), At(box.y0), At(box.x1), At(box.y1), [&](Color c) { return Shows(c, colour); });
      if (n >= figurePixels) seen.push_back(name);
    }
    return seen;
  }
  // A length and an area on the game's 1080 x 1920 screen, in the picture's pixels.
  int At(int pixels) const { return static_cast<int>(static_cast<float>(pixels) * scale_); }
  int Area(int pixels) const { return static_cast<int>(static_cast<float>(pixels) * scale_ * scale_); }
  // White glyph pixels in the HUD's level text box ("LevelTitle/levelText":
  // 400 x 70 around 35 pixels above the centre of the 440 x 170 title, whose
  // centre is 150 pixels below the top edge).
  int LevelTextPixels(const Texture& t) {
    const int cx = kWidth / 2, cy = kHeight - 150 + 35;
    return CountPixels(t, At(cx - 200), At(cy - 35), At(cx + 200), At(cy + 35), Whitish);
  }

  float scale_ = 1;
  std::filesystem::path dir_;
  std::map<std::string, Color> colours_ = PassengerColours();
};

TEST_P(ScreenshotContentTest, LevelOneShowsItsThreeColoursAndTheLevelText) {
  auto shot = Shot("level1", 0, 120);
  ASSERT_TRUE(shot);
  std::vector<std::string> seen = ColoursOnBoard(*shot);
  for (const char* name : {"blue", "yellow", "red"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " passengers on the board";
  EXPECT_EQ(seen.size(), 3u) << "level 1 has three colours";
  const int text = LevelTextPixels(*shot);
  EXPECT_GT(text, Area(300)) << "the level text is drawn";
  EXPECT_LT(text, Area(400 * 70 / 2)) << "glyphs, not a white box";
}

TEST_P(ScreenshotContentTest, AFreshStartDimsLevelOneForTheTutorialButItsTarget) {
  auto shot = Shot("tutorial", 0, 90, false);
  ASSERT_TRUE(shot);
  EXPECT_EQ(LevelTextPixels(*shot), 0) << "the HUD lies under the dimming";
  // The hole: the board's top row shows bright through it, the rest is dim.
  const ScreenBox box = BoardBox();
  int bright = CountPixels(*shot, At(box.x0), At(box.y0), At(box.x1), At(box.y1),
                           [](Color c) { return c.r + c.g + c.b > 1.2f; });
  int dimCorner = CountPixels(*shot, 0, 0, At(200), At(200), [](Color c) { return c.r + c.g + c.b > 0.9f; });
  EXPECT_GT(bright, Area(2000));
  EXPECT_EQ(dimCorner, 0);
}

TEST_P(ScreenshotContentTest, ADesignedLevelShowsAtLeastFiveColoursAndTheLevelText) {
  // Level 3 is the first designed level with five colours.
  auto shot = Shot("level3", 3, 120);
  ASSERT_TRUE(shot);
  std::vector<std::string> seen = ColoursOnBoard(*shot);
  std::string names;
  for (const std::string& s : seen) names += s + " ";
  EXPECT_GE(seen.size(), 5u) << "seen: " << names;
  EXPECT_GT(LevelTextPixels(*shot), Area(300)) << "the level text is drawn";
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenshotContentTest, ::testing::Values(Display::Headless, Display::Window),
                         [](const ::testing::TestParamInfo<Display>& info) {
                           return info.param == Display::Headless ? "headless" : "window";
                         });

}  // namespace
