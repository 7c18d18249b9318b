// The GL renderer's shortcuts: the UI's shared picture texture and the
// meshes kept from the frame before; each must draw what drawing afresh would.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/pixels.h"
#include "engine/gl/gl_context.h"
#include "engine/gl/gl_ui_atlas.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "support/scene_builders.h"
#include "support/ui_builders.h"

using namespace engine;
using engine::sdl::GlUiAtlas;

namespace {

// A w x h picture whose texel (x, y) is paint(x, y).
std::shared_ptr<Texture> Picture(int w, int h, const std::function<std::array<uint8_t, 4>(int, int)>& paint) {
  auto t = std::make_shared<Texture>();
  t->width = w, t->height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto c = paint(x, y);
      t->rgba.insert(t->rgba.end(), c.begin(), c.end());
    }
  return t;
}

std::shared_ptr<Texture> Solid(int w, int h, std::array<uint8_t, 4> c) {
  return Picture(w, h, [c](int, int) { return c; });
}

class GlUiAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDummySdlDrivers();
    if (!sdl::GlOffscreen::Shared()) GTEST_SKIP() << "no OpenGL context";
  }
  // The atlas's texels as GL holds them, rows from the top.
  std::vector<uint8_t> Texels() {
    std::vector<uint8_t> out(size_t(GlUiAtlas::kSize) * GlUiAtlas::kSize * 4);
    glBindTexture(GL_TEXTURE_2D, atlas.texture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
  }
  static std::array<uint8_t, 4> At(const std::vector<uint8_t>& texels, int x, int y) {
    const size_t i = (size_t(y) * GlUiAtlas::kSize + size_t(x)) * 4;
    return {texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
  }
  GlUiAtlas atlas;
};

TEST_F(GlUiAtlasTest, APictureKeepsItsPlaceAndItsEdgeIsRepeatedRoundIt) {
  // Each texel tells its own column and row.
  auto pic = Picture(5, 3, [](int x, int y) { return std::array<uint8_t, 4>{uint8_t(10 * x), uint8_t(10 * y), 7, 255}; });
  GlUiAtlas::Place place{}, again{};
  ASSERT_TRUE(atlas.Find(pic, place));
  ASSERT_TRUE(atlas.Find(pic, again));
  EXPECT_EQ(place.offsetU, again.offsetU);
  EXPECT_EQ(place.offsetV, again.offsetV);
  EXPECT_FLOAT_EQ(place.scaleU * GlUiAtlas::kSize, 5);
  EXPECT_FLOAT_EQ(place.scaleV * GlUiAtlas::kSize, 3);
  const int x0 = int(place.offsetU * GlUiAtlas::kSize), y0 = int(place.offsetV * GlUiAtlas::kSize);
  const auto texels = Texels();
  for (int y = -1; y <= 3; ++y)
    for (int x = -1; x <= 5; ++x) {
      const int sx = std::clamp(x, 0, 4), sy = std::clamp(y, 0, 2);
      const std::array<uint8_t, 4> want{uint8_t(10 * sx), uint8_t(10 * sy), 7, 255};
      EXPECT_EQ(At(texels, x0 + x, y0 + y), want) << "texel " << x << ", " << y;
    }
}

TEST_F(GlUiAtlasTest, APictureTooTallOrEmptyGoesItsOwnWay) {
  GlUiAtlas::Place place{};
  EXPECT_FALSE(atlas.Find(Solid(8, GlUiAtlas::kMaxHeight + 1, {1, 2, 3, 255}), place));
  EXPECT_FALSE(atlas.Find(Solid(GlUiAtlas::kSize, 8, {1, 2, 3, 255}), place));
  EXPECT_FALSE(atlas.Find(std::make_shared<Texture>(), place));
  EXPECT_FALSE(atlas.Find(nullptr, place));
  EXPECT_TRUE(atlas.Find(Solid(GlUiAtlas::kSize - 2, GlUiAtlas::kMaxHeight, {1, 2, 3, 255}), place));
}

TEST_F(GlUiAtlasTest, APictureThatFindsNoRoomIsPackedOnceThePicturesShownLeaveRoom) {
  // Tall pictures fill the atlas in one frame; one more finds no room.
  std::vector<std::shared_ptr<Texture>> filling;
  GlUiAtlas::Place place{};
  int packed = 0;
  for (int i = 0; i < 64; ++i) {
    filling.push_back(Solid(250, 250, {uint8_t(i), 0, 0, 255}));
    packed += atlas.Find(filling.back(), place) ? 1 : 0;
  }
  EXPECT_GT(packed, 8);
  EXPECT_LT(packed, 64);
  auto late = Solid(40, 40, {0, 255, 0, 255});
  EXPECT_FALSE(atlas.Find(late, place));
  atlas.EndFrame();  // that frame showed more than the atlas holds: kept as it is
  EXPECT_FALSE(atlas.Find(late, place));
  atlas.EndFrame();  // this one showed only the late picture: the atlas starts over
  ASSERT_TRUE(atlas.Find(late, place));
  const auto texels = Texels();
  EXPECT_EQ(At(texels, int(place.offsetU * GlUiAtlas::kSize), int(place.offsetV * GlUiAtlas::kSize)),
            (std::array<uint8_t, 4>{0, 255, 0, 255}));
}

// Whole frames: pictures scaled up next to their atlas neighbours, and
// meshes changed between two frames.
class GlShortcutFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDummySdlDrivers();
    camera = MakeMainCamera();
    camera->backgroundColor = Color::Black();
  }
  MeshRenderer* Box(Vec3 pos, Color color) { return MakeMesh("Box", MeshShape::Box, pos, color); }
  Vec2 OnScreen(Vec3 world) const { return ScreenPointOf(*camera, world); }

  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  Camera* camera = nullptr;
};

TEST_F(GlShortcutFrameTest, ScaledPicturesKeepTheirOwnEdgesNotTheirNeighboursInTheAtlas) {
  // Two tiny pictures, packed side by side, each drawn 25 times its size.
  Canvas* canvas = MakeCanvas();  // half scale on this screen
  Image* red = MakeUI("Red", &canvas->gameObject(), {-300, 0}, {200, 200});
  red->SetSprite(Sprite::Create(Solid(4, 4, {255, 0, 0, 255}), {0, 0, 4, 4}));
  Image* green = MakeUI("Green", &canvas->gameObject(), {300, 0}, {200, 200});
  green->SetSprite(Sprite::Create(Solid(4, 4, {0, 255, 0, 255}), {0, 0, 4, 4}));
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  // Each spans 100 x 100 pixels round (120, 480) and (420, 480): every edge pixel is its own colour.
  for (auto [centre, colour] : {std::pair{Vec2{120, 480}, Color::Red()}, std::pair{Vec2{420, 480}, Color::Green()}})
    for (Vec2 edge : {Vec2{-50, 0}, Vec2{49, 0}, Vec2{0, -50}, Vec2{0, 49}, Vec2{-50, -50}, Vec2{49, 49}}) {
      const Vec2 at{centre.x + edge.x, centre.y + edge.y};
      EXPECT_TRUE(Same(PixelAt(*frame, at), colour)) << "at " << at.x << ", " << at.y;
    }
}

TEST_F(GlShortcutFrameTest, CoordinatesPastAPicturesEdgeRepeatItsEdge) {
  // Left half blue, right half white; shown twice over across: the right half of the image is the edge's white.
  Canvas* canvas = MakeCanvas();
  auto* raw = MakeUI<RawImage>("Raw", &canvas->gameObject(), {0, 0}, {400, 200});
  raw->SetTexture(Picture(4, 4, [](int x, int) {
    return x < 2 ? std::array<uint8_t, 4>{0, 0, 255, 255} : std::array<uint8_t, 4>{255, 255, 255, 255};
  }));
  raw->uvRect = {0, 0, 2, 1};
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  // 200 x 100 pixels round (270, 480): u 0..2 across.
  EXPECT_TRUE(Bluish(PixelAt(*frame, {180, 480})));
  EXPECT_TRUE(Whitish(PixelAt(*frame, {330, 480})));
  EXPECT_TRUE(Whitish(PixelAt(*frame, {365, 480})));
}

struct Change {
  const char* name;
  std::function<void(MeshRenderer&, Camera&, Material&)> apply;
  Vec3 shownAt;  // where the box is after it (world)
  std::function<bool(Color)> looks;
};

class MeshChangeTest : public GlShortcutFrameTest, public ::testing::WithParamInterface<Change> {};

TEST_P(MeshChangeTest, TheNextFrameShowsTheChange) {
  MeshRenderer* box = Box({-1.5f, 0, 0}, Color::Red());
  auto before = RenderFrame(world);
  ASSERT_TRUE(before);
  const Vec2 old = OnScreen({-1.5f, 0, -0.5f});
  ASSERT_TRUE(Reddish(PixelAt(*before, old)));
  GetParam().apply(*box, *camera, *box->sharedMaterial());
  auto after = RenderFrame(world);
  ASSERT_TRUE(after);
  EXPECT_TRUE(GetParam().looks(PixelAt(*after, OnScreen(GetParam().shownAt))));
  // Where it stood before is empty now, unless it still stands there.
  const Vec2 now = OnScreen(GetParam().shownAt);
  if (std::abs(old.x - now.x) > 60) {
    EXPECT_TRUE(Same(PixelAt(*after, old), Color::Black()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, MeshChangeTest,
    ::testing::Values(
        Change{"Moved", [](MeshRenderer& r, Camera&, Material&) { r.transform().SetPosition({1.5f, 0, 0}); },
               {1.5f, 0, -0.5f}, Reddish},
        Change{"Recoloured", [](MeshRenderer&, Camera&, Material& m) { m.SetColor(Color::Blue()); },
               {-1.5f, 0, -0.5f}, Bluish},
        Change{"CameraMoved", [](MeshRenderer&, Camera& c, Material&) { c.transform().SetPosition({-3, 0, -10}); },
               {-1.5f, 0, -0.5f}, Reddish}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(GlShortcutFrameTest, APictureFilledAnewIsSampledAgain) {
  MeshRenderer* box = Box({0, 0, 0}, Color::White());
  auto picture = Solid(4, 4, {255, 0, 0, 255});
  box->sharedMaterial()->SetMainTexture(picture);
  const Vec2 face = OnScreen({0, 0, -0.5f});
  auto first = RenderFrame(world);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Reddish(PixelAt(*first, face)));
  // The same picture given new pixels (pictures are filled anew, as the
  // texture cache expects, never written over in place): the box takes their colour.
  std::vector<uint8_t> blue = Solid(4, 4, {0, 0, 255, 255})->rgba;
  picture->rgba.swap(blue);
  auto second = RenderFrame(world);
  ASSERT_TRUE(second);
  EXPECT_TRUE(Bluish(PixelAt(*second, face)));
}

TEST_F(GlShortcutFrameTest, ARendererHiddenForAFrameShowsWhereItIsWhenShownAgain) {
  MeshRenderer* left = Box({-1.5f, 0, 0}, Color::Red());
  Box({1.5f, 0, 0}, Color::Blue());
  ASSERT_TRUE(RenderFrame(world));
  left->gameObject().SetActive(false);
  auto hidden = RenderFrame(world);
  ASSERT_TRUE(hidden);
  EXPECT_TRUE(Same(PixelAt(*hidden, OnScreen({-1.5f, 0, -0.5f})), Color::Black()));
  EXPECT_TRUE(Bluish(PixelAt(*hidden, OnScreen({1.5f, 0, -0.5f}))));
  left->transform().SetPosition({-1.5f, 2, 0});
  left->gameObject().SetActive(true);
  auto shown = RenderFrame(world);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Reddish(PixelAt(*shown, OnScreen({-1.5f, 2, -0.5f}))));
  EXPECT_TRUE(Same(PixelAt(*shown, OnScreen({-1.5f, 0, -0.5f})), Color::Black()));
  EXPECT_TRUE(Bluish(PixelAt(*shown, OnScreen({1.5f, 0, -0.5f}))));
}

}  // namespace
