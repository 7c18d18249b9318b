// Presses that reach 3D objects through the main camera, and UI over them.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"

using namespace engine;

namespace {

struct ClickCounter : Behaviour, PointerClickHandler {
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class WorldPressTest : public ::testing::Test {
 protected:
  // The tag marks this camera as the main one, which presses are cast through. It stands 10 units
  // back on z, while the target keeps the position it was created with. The collider gives the ray
  // something to hit, and the counter sits on the same object to receive the click.
  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    target = GameObject::Create("Target");
    target->AddComponent<BoxCollider>();
    counter = target->AddComponent<ClickCounter>();
  }
  // Projects the target through the camera, so the tests hold no pixel coordinates of their own.
  // The depth in z is dropped, since a press needs just x and y.
  Vec2 TargetOnScreen() const {
    Vec3 p = camera->WorldToScreenPoint(target->transform().position());
    return {p.x, p.y};
  }

  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  Camera* camera = nullptr;
  GameObject* target = nullptr;
  ClickCounter* counter = nullptr;
};

TEST_F(WorldPressTest, ATapOnAnObjectReachesItThroughTheCameraRay) {
  EventSystem& events = world.GetService<EventSystem>();
  Tap(world, TargetOnScreen());
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(WorldPressTest, AButtonOverTheObjectTakesTheTap) {
  Canvas* canvas = MakeCanvas();
  int buttonClicks = 0;
  Button* b = MakeUI<Button>("Over", &canvas->gameObject(), {0, 0}, {400, 400});
  b->onClick.AddListener([&] { ++buttonClicks; });
  EventSystem& events = world.GetService<EventSystem>();

  // Press and release are separate steps here, because IsPointerOverUI has to be asked while the
  // pointer is still down.
  PressAndStep(world, TargetOnScreen());
  EXPECT_TRUE(events.IsPointerOverUI());
  ReleaseAndStep(world, TargetOnScreen());
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(counter->clicks, 0);
}

}  // namespace
