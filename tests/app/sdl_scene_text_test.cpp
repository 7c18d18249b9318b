// Labels in the 3D scene: drawn as text where the camera sees them.
// (Kept apart from the UI tests: the 3D and UI text headers each name a text anchor.)
#include <gtest/gtest.h>

#include "app/pixels.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/sdl/sdl_offscreen.h"

using namespace engine;

namespace {

TEST(SceneTextTest, ALabelShowsAroundItsProjectedPoint) {
  UseDummySdlDrivers();
  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  GameObject* g = GameObject::Create("Label");
  g->transform().SetPosition({1, 2, 0});
  auto* label = g->AddComponent<TextMesh>();
  label->text = "12";
  label->fontSize = 20;
  label->characterSize = 0.5f;  // one world unit an em
  label->anchor = TextAnchor::MiddleCenter;

  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  Vec3 p = camera->WorldToScreenPoint({1, 2, 0});
  int x = int(p.x), y = int(p.y);
  // An em is about 83 pixels at this distance: glyphs fill part of the box around the point...
  EXPECT_GT(CountPixels(*frame, x - 45, y - 40, x + 45, y + 40, Whitish), 200);
  // ...and nothing shows far from it.
  EXPECT_EQ(CountPixels(*frame, x - 200, y - 300, x + 100, y - 100, Whitish), 0);
}

}  // namespace
