// The figure looks as the renderer draws them: the surface from the first
// material slot, the outline shell from whichever slot carries one, the glow
// and the gray look; a second surface slot painting a box's top and front
// (the station board); and the ground painted under what lies on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/pixels.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sdl/sdl_offscreen.h"
#include "support/scene_builders.h"

using namespace engine;

namespace {

std::shared_ptr<Material> FigureMaterial(const std::string& name, Color color, float outline, float emission,
                                         float gray, Color outlineColor = Color::White()) {
  auto m = std::make_shared<Material>(name);
  m->SetColor("_Color", color);
  m->SetFloat("_OutlineWidth", outline);
  m->SetColor("_OutlineColor", outlineColor);
  m->SetFloat("_Emission", emission);
  m->SetFloat("_Gray", gray);
  return m;
}

class FigureLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDummySdlDrivers();
    camera = MakeMainCamera();
    camera->backgroundColor = Color::Black();
  }
  MeshRenderer* Sphere(std::vector<std::shared_ptr<Material>> slots) {
    auto* r = GameObject::Create("Part")->AddComponent<MeshRenderer>();
    r->SetShape(MeshShape::Sphere);
    r->SetSharedMaterials(std::move(slots));
    return r;
  }
  Vec2 OnScreen(Vec3 world) const { return ScreenPointOf(*camera, world); }

  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  Camera* camera = nullptr;
};

const Color kBlue{0.13f, 0.43f, 0.96f, 1};
// Just outside the unit sphere's edge, inside a 0.2 shell.
const Vec3 kRim{0.58f, 0, 0};

TEST_F(FigureLookTest, TheOutlineSlotAfterTheSurfaceDrawsTheShellAndNotItsOwnColour) {
  Sphere({FigureMaterial("blue", kBlue, 0, 0, 0), FigureMaterial("outline on", Color::White(), 0.2f, 0, 0)});
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Whitish(PixelAt(*frame, OnScreen(kRim))));
  EXPECT_TRUE(Bluish(PixelAt(*frame, OnScreen({0, 0, -0.5f})))) << "the white slot does not paint the surface";
}

TEST_F(FigureLookTest, AnOutlineSlotWithNoWidthOrNoOpacityDrawsNoShell) {
  Sphere({FigureMaterial("blue", kBlue, 0, 0, 0), FigureMaterial("outline off", Color::White(), 0, 0, 0)});
  MeshRenderer* clear = Sphere({FigureMaterial("blue", kBlue, 0, 0, 0),
                                FigureMaterial("clear", Color::White(), 0.2f, 0, 0, {1, 1, 1, 0})});
  clear->transform().SetPosition({0, 3, 0});
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Same(PixelAt(*frame, OnScreen(kRim)), Color::Black()));
  EXPECT_TRUE(Same(PixelAt(*frame, OnScreen(kRim + Vec3{0, 3, 0})), Color::Black()));
}

TEST_F(FigureLookTest, EmissionLiftsTheSurfaceTowardsWhite) {
  Sphere({FigureMaterial("plain", kBlue, 0, 0, 0)})->transform().SetPosition({-1.5f, 0, 0});
  Sphere({FigureMaterial("glowing", kBlue, 0, 0.5f, 0)})->transform().SetPosition({1.5f, 0, 0});
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  Color plain = PixelAt(*frame, OnScreen({-1.5f, 0, -0.9f}));
  Color glowing = PixelAt(*frame, OnScreen({1.5f, 0, -0.9f}));
  EXPECT_TRUE(Bluish(plain));
  EXPECT_GT(glowing.r, plain.r + 0.1f);
  EXPECT_GT(glowing.g, plain.g + 0.1f);
  EXPECT_GT(glowing.b, glowing.r) << "still blue";
}

TEST_F(FigureLookTest, AGraySurfaceLosesItsColourButKeepsItsWhiteShell) {
  Sphere({FigureMaterial("gray", kBlue, 0, 0, 1), FigureMaterial("outline on", Color::White(), 0.2f, 0, 0)});
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  Color surface = PixelAt(*frame, OnScreen({0, 0, -0.9f}));
  EXPECT_NEAR(surface.r, surface.b, 0.02f);
  EXPECT_NEAR(surface.g, surface.b, 0.02f);
  EXPECT_GT(surface.r, 0.2f);
  EXPECT_TRUE(Whitish(PixelAt(*frame, OnScreen(kRim))));
}

std::shared_ptr<Material> Plain(const char* name, Color color) {
  auto m = std::make_shared<Material>(name);
  m->SetColor("_Color", color);
  return m;
}

TEST_F(FigureLookTest, ASecondSurfaceSlotPaintsTheBoxsTopAndFront) {
  // Seen from the front, above and a little from the left, like the station
  // board: the box's left side, its front and its top all show.
  camera->transform().SetPosition({-4, 5, -7});
  camera->transform().SetRotation(Quat::Euler(30, 30, 0));
  const Color kRed{0.9f, 0.1f, 0.1f, 1};
  const Vec3 kSide{-1, 0, 0}, kFront{0, 0, -1}, kTop{0, 1, 0};  // the faces' centres, of a box 2 across
  using Check = bool (*)(Color);
  struct Case {
    const char* what;
    MeshShape shape;
    std::vector<std::shared_ptr<Material>> slots;
    Check side, front, top;
  };
  const Case cases[] = {
      {"one slot paints it all", MeshShape::Box, {Plain("red", kRed)}, Reddish, Reddish, Reddish},
      {"the second slot its top and front", MeshShape::Box, {Plain("red", kRed), Plain("blue", kBlue)}, Reddish,
       Bluish, Bluish},
      {"an outline slot paints no part", MeshShape::Box,
       {Plain("red", kRed), FigureMaterial("outline off", Color::White(), 0, 0, 0), Plain("blue", kBlue)}, Reddish,
       Bluish, Bluish},
      {"a sphere is one part: a second slot paints nothing", MeshShape::Sphere,
       {Plain("red", kRed), Plain("blue", kBlue)}, Reddish, Reddish, Reddish},
  };
  auto* box = GameObject::Create("Board")->AddComponent<MeshRenderer>();
  box->meshSize = {2, 2, 2};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->SetShape(c.shape);
    box->SetSharedMaterials(c.slots);
    auto frame = RenderFrame(world);
    ASSERT_TRUE(frame);
    // A little inside each face, so the sphere's surface is there too.
    const float in = c.shape == MeshShape::Sphere ? 0.8f : 1.0f;
    EXPECT_TRUE(c.side(PixelAt(*frame, OnScreen(kSide * in)))) << "side";
    EXPECT_TRUE(c.front(PixelAt(*frame, OnScreen(kFront * in)))) << "front";
    EXPECT_TRUE(c.top(PixelAt(*frame, OnScreen(kTop * in)))) << "top";
  }
}

TEST_F(FigureLookTest, AShadowLyingOnATileShowsWholeOverIt) {
  // Seen from above at a slant, like the board; a tile cut into many cells
  // and a flat shadow a hair above it, larger than the tile.
  camera->transform().SetPosition({0, 10, -4});
  camera->transform().SetRotation(Quat::Euler(60, 0, 0));
  auto* tile = GameObject::Create("Tile")->AddComponent<MeshRenderer>();
  tile->SetShape(MeshShape::Box);
  tile->meshSize = {4, 0.04f, 4};
  tile->meshOffset = {0, -0.02f, 0};
  auto white = std::make_shared<Material>("tile");
  white->SetColor("_Color", Color::White());
  tile->SetSharedMaterial(white);
  GameObject* shadowObject = GameObject::Create("YingZi");
  shadowObject->transform().SetPosition({0, 0.02f, 0});
  shadowObject->transform().SetRotation(Quat::Euler(90, 0, 0));
  auto* shadow = shadowObject->AddComponent<MeshRenderer>();
  shadow->SetShape(MeshShape::Quad);
  shadow->meshSize = {3, 3, 0};
  auto dark = std::make_shared<Material>("shadow");
  dark->SetColor("_Color", {0, 0, 0, 0.35f});
  shadow->SetSharedMaterial(dark);

  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  Color first = PixelAt(*frame, OnScreen({0, 0, 0}));
  EXPECT_LT(first.r, 0.8f) << "the shadow darkens the tile";
  for (Vec3 p : {Vec3{-1.3f, 0, -1.3f}, Vec3{1.3f, 0, -1.3f}, Vec3{-1.3f, 0, 1.3f}, Vec3{1.3f, 0, 1.3f}})
    EXPECT_TRUE(Same(PixelAt(*frame, OnScreen(p)), first, 0.03f)) << "at " << p.x << ", " << p.z;
}

}  // namespace
