// The off-screen renderer: what is drawn where, read back from the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "app/pixels.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_stats.h"
#include "engine/sdl/sdl_offscreen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "support/input_helpers.h"
#include "support/scene_builders.h"
#include "support/ui_builders.h"

using namespace engine;

namespace {

// Each test builds a scene in world, renders it with Frame and probes pixels. Points in the scene
// go through OnScreen; UI points are worked out by hand, with y counted upwards from the bottom of
// the screen. On the 1080 x 1920 canvas a UI offset (x, y) from the centre lands at pixel (270 +
// x/2, 480 + y/2).
class OffscreenRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDummySdlDrivers();
    camera = MakeMainCamera();
  }

  MeshRenderer* Mesh(const std::string& name, MeshShape shape, Vec3 pos, Color color, Vec3 scale = Vec3::One()) {
    return MakeMesh(name, shape, pos, color, scale);
  }
  Vec2 OnScreen(Vec3 world) const { return ScreenPointOf(*camera, world); }
  // Set COLOURBUS_TEST_DUMP to a folder to keep each frame as a PNG named after its test.
  std::shared_ptr<Texture> Frame() {
    // A failed render is reported here but does not stop the test, and null is returned, so
    // callers assert on the result before reading pixels.
    auto t = RenderFrame(world);
    EXPECT_TRUE(t);
    if (const char* dir = std::getenv("COLOURBUS_TEST_DUMP"); t && dir) {
      std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      // Parameterised tests have a slash in their names, which would otherwise be taken as a
      // folder in the path below.
      for (char& ch : name)
        if (ch == '/') ch = '_';
      // The name is the same for each call within one test, so a test that renders several frames
      // keeps the last one.
      t->SavePngFile(std::filesystem::path(dir) / (name + ".png"));
    }
    return t;
  }

  // Members are constructed before SetUp runs, so the world already exists when MakeMainCamera,
  // which is given no world, creates its object.
  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  Camera* camera = nullptr;
};

TEST_F(OffscreenRenderTest, ObjectsAndUIShowWhereTheyAre) {
  Mesh("Red box", MeshShape::Box, {-1.5f, 2, 0}, Color::Red());
  Mesh("Blue sphere", MeshShape::Sphere, {1.5f, 2, 0}, Color::Blue());
  Canvas* canvas = MakeCanvas();  // 1080 x 1920 reference: half scale on this screen
  Image* green = MakeUI("Green", &canvas->gameObject(), {0, -600}, {400, 200});
  green->color = Color::Green();
  Text* label = MakeUI<Text>("Label", &canvas->gameObject(), {0, -250}, {600, 160});
  label->SetText("第1关");
  label->fontSize = 100;
  label->alignment = TextAnchor::MiddleCenter;

  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 540);
  EXPECT_EQ(frame->height, 960);
  EXPECT_TRUE(Reddish(PixelAt(*frame, OnScreen({-1.5f, 2, 0}))));
  EXPECT_TRUE(Bluish(PixelAt(*frame, OnScreen({1.5f, 2, 0}))));
  // The green image's centre is 300 pixels below the screen centre.
  EXPECT_TRUE(Greenish(PixelAt(*frame, {270, 180})));
  // Between the two UI elements: the green image ends at y 230 and the label's box starts at 315,
  // so the background must show.
  EXPECT_TRUE(Same(PixelAt(*frame, {270, 300}), camera->backgroundColor));
  // The label: 300 x 80 pixels around (270, 355); its glyphs are white on the background.
  int white = CountPixels(*frame, 120, 315, 420, 395, Whitish);
  // The box holds 24000 pixels. Over 300 white ones means glyphs were drawn; fewer than half means
  // it is text and not a filled rectangle.
  EXPECT_GT(white, 300);
  EXPECT_LT(white, 300 * 80 / 2);
  EXPECT_EQ(CountPixels(*frame, 0, 0, 540, 960, [](Color c) { return Same(c, Color::Black()); }), 0)
      << "nothing drawn black: no stray geometry";
}

TEST_F(OffscreenRenderTest, ANearerBoxHidesTheOneBehindWhereTheyOverlap) {
  // The near box is made first, so that drawing in the order made would get it wrong.
  Mesh("Near", MeshShape::Box, {0, 0, 0}, Color::Red(), {2, 2, 2});
  // Spans x from -0.7 to 2.3 with its front at z 3.5, so it reaches behind the near box, which
  // ends at x 1, and sticks out on the right.
  Mesh("Far", MeshShape::Box, {0.8f, 0, 4}, Color::Blue(), {3, 3, 1});
  auto frame = Frame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Reddish(PixelAt(*frame, OnScreen({0, 0, -1}))));
  // On the near box's front face, at the far box's x, where the two overlap on screen.
  EXPECT_TRUE(Reddish(PixelAt(*frame, OnScreen({0.8f, 0.5f, -1}))));
  EXPECT_TRUE(Bluish(PixelAt(*frame, OnScreen({2.1f, 0, 3.5f}))));
}

TEST_F(OffscreenRenderTest, WhatIsDrawnIsWhatATapThroughTheCameraHits) {
  // Off-centre and tilted, so a projection that is only nearly right misses.
  camera->transform().SetPosition({1, 6, -8});
  camera->transform().SetRotation(Quat::Euler(35, -5, 0));
  camera->fieldOfView = 40;
  Mesh("Target", MeshShape::Sphere, {1.8f, 0.5f, 1}, Color::Red(), {0.4f, 0.4f, 0.4f});
  auto frame = Frame();
  ASSERT_TRUE(frame);
  Vec2 p = OnScreen({1.8f, 0.5f, 1});
  EXPECT_TRUE(Reddish(PixelAt(*frame, p)));
  Ray ray = camera->ScreenPointToRay(p);
  // The foot of the perpendicular from the sphere's centre to the ray. The dot product is a
  // distance along the ray only if the direction has unit length.
  Vec3 closest = ray.origin + ray.direction * Vec3::Dot(Vec3{1.8f, 0.5f, 1} - ray.origin, ray.direction);
  // The sphere's radius is 0.2, so the ray must pass within a quarter of it from the centre, a
  // closer demand than merely hitting it.
  EXPECT_LT(Vec3::Distance(closest, {1.8f, 0.5f, 1}), 0.05f);
}

TEST_F(OffscreenRenderTest, AnOutlinedMaterialGetsARimAroundTheMesh) {
  MeshRenderer* r = Mesh("Outlined", MeshShape::Sphere, {0, 0, 0}, Color::Blue());
  // Colour and outline sit on the same material here, so one slot has to give both the blue
  // surface and the yellow rim.
  r->sharedMaterial()->SetFloat("_OutlineWidth", 0.2f);
  r->sharedMaterial()->SetColor("_OutlineColor", Color::Yellow());
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // Just outside the unit sphere's edge, inside the rim.
  Color rim = PixelAt(*frame, OnScreen({0.6f, 0, -0.0f}));
  EXPECT_GT(rim.r, 0.6f);
  EXPECT_GT(rim.g, 0.6f);
  EXPECT_LT(rim.b, 0.3f);
  EXPECT_TRUE(Bluish(PixelAt(*frame, OnScreen({0, 0, -0.5f}))));
}

TEST_F(OffscreenRenderTest, NoCameraShowsAClearedBackground) {
  // The new scene has no camera, and the one made in SetUp is not used again in this test.
  world.ReplaceActiveScene("Empty");
  auto frame = Frame();
  ASSERT_TRUE(frame);
  Color first = PixelAt(*frame, {0, 0});
  // The clear colour itself is left open; what is required is that the whole frame has the colour
  // of its first pixel.
  EXPECT_EQ(CountPixels(*frame, 0, 0, 540, 960, [&](Color c) { return !Same(c, first); }), 0);
}

TEST_F(OffscreenRenderTest, TheFrameIsCountedForTheOverlay) {
  Mesh("Box", MeshShape::Box, {0, 0, 0}, Color::Red());
  Mesh("Ball", MeshShape::Sphere, {2, 0, 0}, Color::Blue());
  RenderStats& stats = world.GetService<RenderStats>();
  ASSERT_TRUE(Frame());
  EXPECT_EQ(stats.triangles(), PrimitiveTriangleCount(MeshShape::Box) + PrimitiveTriangleCount(MeshShape::Sphere));
  // One draw call for each mesh; the camera and the clearing add none.
  EXPECT_EQ(stats.drawCalls(), 2);
  EXPECT_FALSE(stats.claimedByBackend()) << "a one-off picture leaves the counting to the headless pass";
}

// Filled images, read at a point that must show and one that must not.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  // The side the fill starts from, read according to the method: 0 is left for Horizontal and
  // bottom for Vertical, 1 is right and top. For Radial360, 0 is the bottom and 2 the top.
  int origin;
  // Matters to the radial cases; the straight ones pass true throughout.
  bool clockwise;
  float amount;
  Vec2 filled, empty;  // unit coordinates in the image, (0,0) bottom-left
};

// Joins the off-screen fixture with a FillCase parameter, so each row of the table below runs as a
// test of its own with a fresh world and camera.
class FilledImageTest : public OffscreenRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImageTest, ShowsOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  Image* img = MakeUI("Fill", &canvas->gameObject(), {0, 0}, {800, 800});  // 400 px square at the centre
  img->color = Color::Green();
  img->type = Image::Type::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  img->SetFillAmount(c.amount);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // Maps unit coordinates to screen pixels: the 400 pixel square around (270, 480) has its
  // bottom-left corner at (70, 280), so (0.2, 0.5) becomes (150, 480).
  auto at = [](Vec2 u) { return Vec2{70 + 400 * u.x, 280 + 400 * u.y}; };
  // With nothing filled there is no point that must show, so the filled point of that case is a
  // dummy and is not read.
  if (c.amount > 0) {
    EXPECT_TRUE(Greenish(PixelAt(*frame, at(c.filled)))) << c.name;
  }
  // The wholly filled case has no empty point inside the image, so it gives (1.1, 0.5), which is
  // pixel (510, 480), just right of the image and still on screen.
  EXPECT_FALSE(Greenish(PixelAt(*frame, at(c.empty)))) << c.name;
}

// Three quarters clockwise from the top sweep the right side, the bottom and then the left up to
// mid-height, leaving the top-left quarter bare. So (0.2, 0.45) lies near the end of the sweep and
// (0.3, 0.8) in the gap.
INSTANTIATE_TEST_SUITE_P(
    Methods, FilledImageTest,
    ::testing::Values(
        FillCase{"left half", Image::FillMethod::Horizontal, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{"right half", Image::FillMethod::Horizontal, 1, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        FillCase{"bottom third", Image::FillMethod::Vertical, 0, true, 0.33f, {0.5f, 0.1f}, {0.5f, 0.6f}},
        FillCase{"top third", Image::FillMethod::Vertical, 1, true, 0.33f, {0.5f, 0.9f}, {0.5f, 0.4f}},
        // From the bottom, clockwise: a quarter sweeps the bottom-left.
        FillCase{"radial quarter", Image::FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.2f}, {0.8f, 0.2f}},
        FillCase{"radial quarter anticlockwise", Image::FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.2f},
                 {0.2f, 0.2f}},
        FillCase{"radial three quarters from the top", Image::FillMethod::Radial360, 2, true, 0.75f, {0.2f, 0.45f},
                 {0.3f, 0.8f}},
        FillCase{"radial whole", Image::FillMethod::Radial360, 3, false, 1.0f, {0.05f, 0.95f}, {1.1f, 0.5f}},
        FillCase{"radial nothing", Image::FillMethod::Radial360, 0, true, 0.0f, {0, 0}, {0.5f, 0.5f}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique, so two cases may not differ merely by a space against an underscore.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(OffscreenRenderTest, APressedButtonLooksDarkerAndAFadedGroupNotAtAll) {
  Canvas* canvas = MakeCanvas();
  Button* button = MakeUI<Button>("Button", &canvas->gameObject(), {0, 0}, {400, 200});
  button->GetComponent<Image>()->color = Color::Green();
  Image* faded = MakeUI("Faded", &canvas->gameObject(), {0, 600}, {400, 200});
  faded->color = Color::Red();
  faded->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  world.Step(kInputStepSeconds);
  Color normal = PixelAt(*Frame(), {270, 480});

  // The button is still held down while the next frame is drawn; the release comes after the
  // checks.
  PressAndStep(world, {270, 480});
  auto frame = Frame();
  Color pressed = PixelAt(*frame, {270, 480});
  EXPECT_TRUE(Greenish(pressed));
  EXPECT_LT(pressed.g, normal.g - 0.1f);
  // The centre of the faded image, 300 pixels above the middle: a group alpha of 0 hides it
  // entirely, red and all.
  EXPECT_TRUE(Same(PixelAt(*frame, {270, 780}), camera->backgroundColor));
  ReleaseAndStep(world, {270, 480});
}

TEST_F(OffscreenRenderTest, RichTextColoursItsRuns) {
  Canvas* canvas = MakeCanvas();
  Text* t = MakeUI<Text>("Rich", &canvas->gameObject(), {0, 0}, {1000, 200});
  t->SetText("<color=#FF0000>红红红</color><color=#00FF00>绿绿绿</color>");
  t->fontSize = 120;
  t->alignment = TextAnchor::MiddleCenter;
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // Red glyphs on the left half of the line, green on the right.
  EXPECT_GT(CountPixels(*frame, 90, 440, 270, 520, Reddish), 200);
  // Six glyphs of 60 pixels make a line of about 360, from x 90 to 450. The runs are equally long,
  // so the colour changes at the centre, x 270, and neither colour may cross it.
  EXPECT_EQ(CountPixels(*frame, 90, 440, 270, 520, Greenish), 0);
  EXPECT_GT(CountPixels(*frame, 270, 440, 450, 520, Greenish), 200);
  EXPECT_EQ(CountPixels(*frame, 270, 440, 450, 520, Reddish), 0);
}

TEST_F(OffscreenRenderTest, ASpritePictureIsDrawnAndMissingPicturesUseThePlaceholder) {
  // Left half yellow, right half magenta, 8 x 8.
  auto pic = std::make_shared<Texture>();
  pic->width = pic->height = 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool left = x < 4;
      // Red is full in both halves; green marks the left one yellow and blue the right one
      // magenta, so a mirrored picture or swapped channels would show.
      pic->rgba.insert(pic->rgba.end(), {255, uint8_t(left ? 255 : 0), uint8_t(left ? 0 : 255), 255});
    }
  Canvas* canvas = MakeCanvas();
  Image* img = MakeUI("Picture", &canvas->gameObject(), {0, 300}, {400, 400});
  img->SetSprite(Sprite::Create(pic, {0, 0, 8, 8}));
  Image* none = MakeUI("Placeholder", &canvas->gameObject(), {0, -300}, {400, 400});
  // This sprite is given no texture, just a colour to be drawn in its place.
  auto placeholder = std::make_shared<Sprite>();
  placeholder->placeholder = Color::Blue();
  none->SetSprite(placeholder);
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // The picture covers x 170 to 370. Both points keep well away from the seam at 270, where
  // enlarging eight texels to 200 pixels could mix the halves.
  Color left = PixelAt(*frame, {200, 630}), right = PixelAt(*frame, {340, 630});
  EXPECT_TRUE(left.r > 0.9f && left.g > 0.9f && left.b < 0.1f);
  EXPECT_TRUE(right.r > 0.9f && right.g < 0.1f && right.b > 0.9f);
  EXPECT_TRUE(Bluish(PixelAt(*frame, {270, 330})));
}

}  // namespace

namespace {

// A full-screen dimming image with a hole cut by its material, over a white backdrop.
struct HoleCase {
  const char* name;
  // Sets the shape's size only; the test sets the centre, which the cases share.
  std::function<void(UIMaterial&)> hole;  // in canvas units, centre (100, 200): pixels (320, 580)
  Vec2 inside, outside;                   // screen pixels
};

}  // namespace

TEST_F(OffscreenRenderTest, AHoleMaskDimsAllButItsCircleOrRoundedRectangle) {
  camera->backgroundColor = Color::White();
  Canvas* canvas = MakeCanvas();  // half scale on this screen
  Image* dim = MakeUI("Dim", &canvas->gameObject(), {0, 0}, {1080, 1920});
  dim->color = {0, 0, 0, 0.7f};
  // Sizes are half extents in canvas units. A _Slider of 100 is a radius of 50 pixels, so 45 is
  // inside and 60 outside. _SliderX 200 and _SliderY 60 reach 100 pixels sideways and 30 up, so
  // (90, 20) is inside and (0, 40) outside.
  const std::vector<HoleCase> cases = {
      {"circle", [](UIMaterial& m) { m.SetFloat("_Slider", 100); }, {320 + 45, 580}, {320 + 60, 580}},
      {"rectangle",
       [](UIMaterial& m) {
         m.SetFloat("_SliderX", 200);
         m.SetFloat("_SliderY", 60);
       },
       {320 + 90, 580 + 20}, {320, 580 + 40}},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new material for each case, so that the circle's _Slider does not linger when the
    // rectangle is set.
    dim->material = std::make_shared<UIMaterial>();
    dim->material->SetVector("_Center", {100, 200, 0, 0});
    c.hole(*dim->material);
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Whitish(PixelAt(*frame, {320, 580}))) << "the centre is clear";
    EXPECT_TRUE(Whitish(PixelAt(*frame, c.inside)));
    Color out = PixelAt(*frame, c.outside);
    // Black at 0.7 leaves 0.3 of the white backdrop, well under the limit.
    EXPECT_LT(out.r, 0.5f) << "dimmed outside the hole";
    EXPECT_LT(PixelAt(*frame, {10, 10}).r, 0.5f);
    EXPECT_LT(PixelAt(*frame, {530, 950}).r, 0.5f);
  }
}

// The dimming is laid once over every pixel outside the hole: no pixel left
// clear between its pieces, none dimmed twice where they meet.
TEST_F(OffscreenRenderTest, AHoleMaskDimsEveryPixelOutsideItsHoleOnce) {
  camera->backgroundColor = Color::White();
  Canvas* canvas = MakeCanvas();
  Image* dim = MakeUI("Dim", &canvas->gameObject(), {0, 0}, {1080, 1920});
  dim->color = {0, 0, 0, 0.7f};
  dim->material = std::make_shared<UIMaterial>();
  dim->material->SetVector("_Center", {100, 200, 0, 0});
  dim->material->SetFloat("_Slider", 100);  // 50 pixels round (320, 580)
  auto frame = Frame();
  ASSERT_TRUE(frame);
  // A corner pixel far from the hole is the reference. A pixel missed by the dimming would stay at
  // 1.0, and one dimmed twice would fall to about 0.09 instead of 0.3.
  const Color dimmed = PixelAt(*frame, {10, 10});
  ASSERT_LT(dimmed.r, 0.5f);
  int wrong = 0, clear = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      // Measured from the pixel's centre, hence the half.
      float d = std::hypot(float(x) + 0.5f - 320, float(y) + 0.5f - 580);
      Color c = PixelAt(*frame, {float(x), float(y)});
      // The ring from 48 to 52 pixels is left unchecked, since the edge at 50 may be rounded or
      // softened. The tolerance is below one 8-bit step, 1/255, so the pixels have to match
      // exactly.
      if (d > 52) wrong += !Same(c, dimmed, 0.002f);
      else if (d < 48) clear += Whitish(c);
    }
  EXPECT_EQ(wrong, 0);
  // The disc of radius 48 holds about 7238 pixels; 3.1 in place of pi asks for 7142 and leaves a
  // little room for counting whole pixels.
  EXPECT_GT(clear, int(3.1f * 48 * 48));
}

// Worked into the colours of what lies beneath it, a dimming gives the
// picture a blended one would: everything outside the hole at 30 %, the
// scene and the UI inside it as they were, a box across its edge on both
// sides, and what is drawn over the mask untouched.
TEST_F(OffscreenRenderTest, AHoleMaskDimsTheSceneAndUIBeneathItAndNotWhatIsOverIt) {
  camera->backgroundColor = Color::White();
  const Vec3 at{0, 2, 0};
  const Vec2 hole = OnScreen(at);
  // Pixels to one world unit at the hole's depth, used below to size the meshes in pixels.
  const float perUnit = OnScreen(at + Vec3{1, 0, 0}).x - hole.x;
  ASSERT_GT(perUnit, 20.0f);
  // 40 pixels across, so it lies wholly within the hole's radius of 50.
  Mesh("Inside", MeshShape::Sphere, at, Color::Red(), Vec3::One() * (40 / perUnit));
  // Centred on the hole's edge: it runs from 30 to 70 pixels right of the hole's centre.
  Mesh("Across", MeshShape::Box, at + Vec3{50 / perUnit, 0, 0}, Color::Blue(), Vec3::One() * (40 / perUnit));
  Mesh("Outside", MeshShape::Box, {-1.5f, 2.5f, 0}, Color::Green());
  Canvas* canvas = MakeCanvas();  // half scale: canvas units are two screen pixels
  // The inverse of the half scale: offset from the screen centre, times two.
  const Vec2 centre{(hole.x - 270) * 2, (hole.y - 480) * 2};
  // Made before the mask, so drawn beneath it. It is 150 x 40 pixels, centred 30 below the hole's
  // centre, and reaches past the hole on both sides.
  Image* under = MakeUI("Under", &canvas->gameObject(), centre + Vec2{0, -60}, {300, 80});
  under->color = {1, 0.8f, 0, 1};
  Image* dim = MakeUI("Dim", &canvas->gameObject(), {0, 0}, {1080, 1920});
  dim->material = std::make_shared<UIMaterial>();
  dim->material->SetVector("_Center", {centre.x, centre.y, 0, 0});
  dim->material->SetFloat("_Slider", 100);  // 50 pixels round the sphere
  Image* over = MakeUI("Over", &canvas->gameObject(), {0, -600}, {400, 200});  // pixels (170..370, 130..230)
  over->color = {0.2f, 0.6f, 1, 1};

  // The same mask with no opacity gives the reference frame, so the two pictures differ by the
  // dimming alone.
  dim->color = {0, 0, 0, 0};
  auto plain = Frame();
  dim->color = {0, 0, 0, 0.7f};
  auto dimmed = Frame();
  ASSERT_TRUE(plain && dimmed);
  int wrong = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      const Vec2 p{float(x), float(y)};
      const float d = std::hypot(float(x) + 0.5f - hole.x, float(y) + 0.5f - hole.y);
      const bool isOver = x >= 170 && x < 370 && y >= 130 && y < 230;
      const Color a = PixelAt(*plain, p), b = PixelAt(*dimmed, p);
      // The image over the mask and the inside of the hole must be unchanged, within about three
      // 8-bit steps.
      if (isOver || d < 48) wrong += !Same(a, b, 0.012f);
      else if (d > 52) wrong += !Same({a.r * 0.3f, a.g * 0.3f, a.b * 0.3f, 1}, b, 0.012f);
    }
  EXPECT_EQ(wrong, 0);
  // What the frame holds is there to be dimmed.
  EXPECT_TRUE(Reddish(PixelAt(*dimmed, hole)));
  // Blue at 40 and at 60 pixels proves that the box really crosses the edge at 50.
  EXPECT_TRUE(Bluish(PixelAt(*plain, hole + Vec2{40, 0})) && Bluish(PixelAt(*plain, hole + Vec2{60, 0})));
  EXPECT_GT(CountPixels(*plain, 0, 0, 540, 960, [](Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.1f; }), 1000);
  EXPECT_TRUE(Greenish(PixelAt(*plain, OnScreen({-1.5f, 2.5f, 0}))));
}
