// What the scene pass shows of effects and door labels: particles as dots
// where they fly, a level's door counts readable from the station camera.
#include <gtest/gtest.h>

#include <memory>

#include "app/pixels.h"
#include "board/board_types.h"
#include "engine/render/camera.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/sdl/sdl_offscreen.h"
#include "engine/assets/template.h"
#include "passengers/door_behaviour.h"
#include "passengers/passenger_types.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

TEST(SceneEffectsTest, ParticlesShowWhereTheyFlyAndGoWhenTheyDie) {
  UseDummySdlDrivers();
  World world{EngineConfig{.randomSeed = 5, .screenWidth = 540, .screenHeight = 960}};
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = Color::Black();

  GameObject* fx = GameObject::Create("Sparks");
  fx->transform().SetPosition({0, -2, 0});
  auto* ps = fx->AddComponent<ParticleSystem>();
  auto red = std::make_shared<Material>("sparks");
  red->SetColor("_Color", Color::Red());
  ps->SetSharedMaterial(red);
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0;
  ps->burstCount = 30;
  ps->startLifetime = 0.75f;
  ps->startSpeed = 4;
  ps->startSize = 0.3f;
  ps->endAlpha = 1;  // full colour to the end, so the pixels read plainly
  ps->spreadAngle = 0;  // straight up

  world.Run(4, kDt);  // 0.3 s of flight: 1.2 units up
  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  Vec3 at = camera->WorldToScreenPoint({0, -0.8f, 0});
  EXPECT_GT(CountPixels(*frame, int(at.x) - 12, int(at.y) - 12, int(at.x) + 12, int(at.y) + 12, Reddish), 100);
  Vec3 start = camera->WorldToScreenPoint({0, -2, 0});
  EXPECT_EQ(CountPixels(*frame, int(start.x) - 10, int(start.y) - 10, int(start.x) + 10, int(start.y) + 10, Reddish),
            0)
      << "they have left the emitter";

  world.Run(5, kDt);  // past their lifetime
  frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  EXPECT_EQ(CountPixels(*frame, 0, 0, frame->width, frame->height, Reddish), 0);
}

// A level template as the game places it: under the level root at
// (3.5, 0, -3.5) turned half round, the doors' labels turned, seen by the
// station camera.
TEST(SceneEffectsTest, EveryDoorCountOfALevelReadsFromTheStationCamera) {
  UseDummySdlDrivers();
  World world{EngineConfig{.screenWidth = 540, .screenHeight = 960}};
  Log::SetConsole(false);
  RegisterBoardTypes();
  RegisterPassengerTypes();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 20, -8});
  cam->transform().SetRotation(Quat::Euler(60, 0, 0));
  Camera* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 60;
  camera->backgroundColor = Color::White();

  GameObject* root = GameObject::Create("LevelRoot");
  root->transform().SetPosition({3.5f, 0, -3.5f});
  root->transform().SetRotation(Quat::Euler(0, 180, 0));
  auto level = Template::Load("Level/Lv0_1");
  ASSERT_TRUE(level);
  GameObject* copy = Instantiate(*level, root);
  ASSERT_TRUE(copy);
  std::vector<DoorBehaviour*> doors = copy->GetComponentsInChildren<DoorBehaviour>();
  ASSERT_EQ(doors.size(), 4u);
  for (DoorBehaviour* d : doors) d->InitTextUI();

  auto frame = RenderFrame(world);
  ASSERT_TRUE(frame);
  auto dark = [](Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; };
  for (DoorBehaviour* d : doors) {
    ASSERT_TRUE(d->label());
    Vec3 p = camera->WorldToScreenPoint(d->label()->transform().position());
    // Two digits a quarter of a cell wide each: a solid patch of glyph pixels.
    EXPECT_GT(CountPixels(*frame, int(p.x) - 20, int(p.y) - 15, int(p.x) + 20, int(p.y) + 15, dark), 70)
        << d->gameObject().name() << " shows " << d->label()->text;
  }
}

}  // namespace
