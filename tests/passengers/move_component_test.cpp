// The walking figure: the walk cell by cell, the refusal shake, the vehicle
// door trigger, recycling, and the swap for a knocked-down figure.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "passengers/figure_scene.h"
#include "passengers/hit_component.h"
#include "vehicles/vehicle_interfaces.h"

using namespace engine;
using figure_test::FigureScene;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A 5 x 3 board, the figure standing on cell (0, 1) at world (1, 0, 0).
struct WalkScene : FigureScene {
  // After these calls MapPos reads (0, 1) while the cell itself is free again, so the walk tests
  // start from a known position and hold no place on the board.
  WalkScene() : FigureScene(0, 5, 3) {
    mc = Make(SkinType::Blue, CellTransform(0, 1));
    mc->SetInterPoint(Cell(0, 1));
    mc->LeaveInterPoint();
  }
  MoveComponent* mc = nullptr;
  std::vector<Vec2Int> cells;  // MapPos each time it changed
  // Counts end-of-walk callbacks. A plain flag could not tell one call from two.
  int calls = 0;

  // The callback captures this scene, so the scene has to outlive any walk it starts. The path
  // lists the cells to step to, as (row, column), without the cell stood on.
  void Walk(std::vector<Vec2Int> path, float firstSpeed = 8) {
    mc->StartMoving(0, path, [this] { ++calls; }, firstSpeed);
  }
  // Frames until t seconds, noting each MapPos change and when it happened.
  std::vector<float> RunNoting(float seconds) {
    // Times are returned fresh from each call, while cells keeps growing across calls. Both hold
    // one entry per change seen between frames, so two changes within one frame would show up as
    // one.
    std::vector<float> when;
    // Starting from the current MapPos keeps the starting cell out of the record, so a figure that
    // does not move records nothing.
    Vec2Int last = mc->MapPos;
    // Adding one half rounds to the nearest frame, since the cast alone would drop a frame when
    // the quotient lands just under a whole number. 0.15 s gives 9 frames and 1 s gives 60.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
      world.Step(kDt);
      if (!(mc->MapPos == last)) {
        last = mc->MapPos;
        cells.push_back(last);
        // Read after the step, so this is the world time at the end of the frame and not the time
        // since the walk began. Comparing it directly with multiples of 1/8 s relies on the walk
        // starting on a new scene.
        when.push_back(world.time().time());
      }
    }
    return when;
  }
};

TEST(WalkTest, MovesCellByCellAtSpeedEightAndCallsBackOnceAtTheEnd) {
  WalkScene s;
  ASSERT_EQ(s.mc->MapPos, Vec2Int(0, 1));
  const float startY = s.mc->transform().position().y;
  s.Walk({{1, 1}, {2, 1}, {3, 1}, {3, 2}});
  std::vector<float> when = s.RunNoting(1.0f);
  EXPECT_EQ(s.cells, (std::vector<Vec2Int>{{1, 1}, {2, 1}, {3, 1}, {3, 2}}));
  // The loop below takes its length from this vector, so a short record has to stop the test here.
  // The tolerance widens with each step: the first cell is due at 0.125 s within 2.5 frames, the
  // fourth at 0.5 s within 10.
  ASSERT_EQ(when.size(), 4u);
  // One unit per cell at 8 units a second: a cell every 1/8 s (a frame of slack
  // for each step starting at the next tween update).
  for (size_t i = 0; i < when.size(); ++i) EXPECT_NEAR(when[i], 0.125f * (i + 1), 2.5f * kDt * (i + 1)) << i;
  EXPECT_EQ(s.calls, 1);
  Vec3 p = s.mc->transform().position();
  // The last cell is (3, 2), row 3 and column 2. Columns run along x and rows along negative z,
  // which gives x = 2 and z = -3.
  EXPECT_NEAR(p.x, 2, 1e-4f);
  EXPECT_NEAR(p.z, -3, 1e-4f);
  EXPECT_NEAR(p.y, startY, 1e-4f) << "the figure keeps its own height";
  EXPECT_EQ(s.mc->MapPos_Old, Vec2Int(0, 1)) << "a walk leaves MapPos_Old alone";
  EXPECT_FALSE(s.Cell(3, 2)->playerMoveComponent) << "no cell is taken on the way";
}

TEST(WalkTest, OnlyTheFirstStepTakesTheGivenSpeed) {
  WalkScene s;
  s.Walk({{1, 1}, {2, 1}}, 2);
  std::vector<float> when = s.RunNoting(1.0f);
  ASSERT_EQ(when.size(), 2u);
  // One unit at 2 units a second takes 0.5 s. The second step falls back to 8 units a second, so
  // it is measured as a difference from the first and takes 0.125 s.
  EXPECT_NEAR(when[0], 0.5f, 3 * kDt);
  EXPECT_NEAR(when[1] - when[0], 0.125f, 3 * kDt);
}

TEST(WalkTest, OneEntryIsOneStepThenTheCallBack) {
  WalkScene s;
  s.Walk({{1, 1}});
  s.RunNoting(0.5f);
  EXPECT_EQ(s.cells, (std::vector<Vec2Int>{{1, 1}}));
  EXPECT_EQ(s.calls, 1);
}

TEST(WalkTest, AnEmptyPathEndsAtOnceWhereThePassengerStands) {
  WalkScene s;
  Vec3 before = s.mc->transform().position();
  s.Walk({});
  EXPECT_EQ(s.calls, 1) << "called back at once";
  // The second half enters the walk through MoveOut directly with an empty MovePos, and must end
  // the same way as StartMoving with an empty path.
  s.mc->MovePos.clear();
  s.mc->MoveOut([&s] { ++s.calls; });
  EXPECT_EQ(s.calls, 2);
  // Both callbacks have already run. These extra frames show that nothing was left scheduled that
  // would move the figure or call back again.
  s.RunNoting(0.5f);
  EXPECT_TRUE(s.cells.empty());
  EXPECT_EQ(s.calls, 2);
  EXPECT_EQ(s.mc->transform().position(), before);
  EXPECT_EQ(s.mc->MapPos, Vec2Int(0, 1));
}

TEST(WalkTest, RecyclingMidWalkStopsItForGood) {
  WalkScene s;
  s.Walk({{1, 1}, {2, 1}, {3, 1}});
  // Nine frames: the first cell is due at about 0.125 s and the whole path at about 0.375 s, so
  // the recycling cuts a walk that still has steps to go.
  s.RunNoting(0.15f);
  s.mc->ResycleSelf();
  s.RunNoting(1.0f);
  EXPECT_EQ(s.calls, 0);
  // Recycling resets MapPos to (0, 0). A step that survived it would write (2, 1) or (3, 1) during
  // the second just run, so this also shows that the remaining steps were dropped.
  EXPECT_EQ(s.mc->MapPos, Vec2Int(0, 0));
}

// ---- the refusal shake ----

struct ShakeScene : FigureScene {
  ShakeScene() {
    mc = Make(SkinType::Red);
    mc->transform().SetPosition({2, 0, -1});
    Seconds(1.0f);  // past the first 0.5 s of game time
  }
  MoveComponent* mc = nullptr;
  // Counts emojis whether showing or switched off, so the number rises when one is made and stays
  // put when one is reused. Empty entries are skipped.
  int Emojis() {
    int n = 0;
    for (auto& o : StackObjectsManager::Instance()->objects())
      if (o && o->type == StackObjectType::Emjoy) ++n;
    return n;
  }
};

TEST(ShakeTest, AtMostOncePerHalfSecondWithEmojiAndVibration) {
  ShakeScene s;
  LogCapture log;
  s.mc->ShakePosition();
  ASSERT_EQ(s.Emojis(), 1);
  StackObjectBehaviour* emoji = StackObjectsManager::Instance()->objects()[0].get();
  EXPECT_TRUE(emoji->gameObject().activeInHierarchy());
  Vec3 at = emoji->transform().position();
  EXPECT_NEAR(at.x, 2, 1e-4f);
  // The emoji appears three units above the figure, which stands at (2, 0, -1).
  EXPECT_NEAR(at.y, 3, 1e-4f);
  EXPECT_NEAR(at.z, -1, 1e-4f);
  EXPECT_TRUE(emoji->GetComponentInChildren<ParticleSystem>()->isPlaying());

  s.Seconds(0.3f);
  s.mc->ShakePosition();  // 0.3 s later: refused
  EXPECT_EQ(log.Count("震动HeavyImpact"), 1);
  EXPECT_EQ(s.Emojis(), 1);

  // The refused shake at 0.3 s must not restart the half second. If it did, this one would come
  // only 0.3 s after it and be refused too.
  s.Seconds(0.3f);
  s.mc->ShakePosition();  // 0.6 s after the first
  EXPECT_EQ(log.Count("震动HeavyImpact"), 2);
  EXPECT_EQ(s.Emojis(), 2) << "the first emoji is still showing, so a second one is made";
}

TEST(ShakeTest, PunchesAroundTheStandingPoseAndSettlesThere) {
  ShakeScene s;
  // Zeroed first, so the 90 degrees read back below can only come from the shake setting the
  // standing pose before it swings.
  s.mc->transform().SetLocalEulerAngles({0, 0, 0});
  s.mc->ShakePosition();
  Vec3 e = s.mc->transform().localEulerAngles();
  EXPECT_NEAR(e.y, 90, 1e-3f);
  s.Seconds(0.1f);
  EXPECT_GT(Quat::Angle(s.mc->transform().localRotation(), Quat::Euler(9, 90, 0)), 0.5f) << "swinging";
  // By 0.7 s in all the swing is over and the figure rests at (9, 90, 0), the pose it was swung
  // around, and not at the zero rotation it had before.
  s.Seconds(0.6f);
  EXPECT_LT(Quat::Angle(s.mc->transform().localRotation(), Quat::Euler(9, 90, 0)), 0.1f);
}

TEST(ShakeTest, TheEmojiSwitchesItselfOffAndIsReused) {
  ShakeScene s;
  s.mc->ShakePosition();
  // Long enough for the emoji to end, as it still shows 0.6 s after a shake, and well past the
  // half second in which a second shake would be refused.
  s.Seconds(1.5f);
  StackObjectBehaviour* emoji = StackObjectsManager::Instance()->objects()[0].get();
  EXPECT_FALSE(emoji->gameObject().activeInHierarchy());
  s.mc->ShakePosition();
  EXPECT_EQ(s.Emojis(), 1);
  EXPECT_TRUE(emoji->gameObject().activeInHierarchy());
}

// ---- the vehicle door trigger ----

struct TestDoor : Behaviour, IVehicleDoor {
  int opened = 0;
  void OpenDoor() override { ++opened; }
  void CloseDoor() override {}
};

TEST(AirWallTest, OnlyAnAirWallUnderADoorOpensIt) {
  FigureScene s;
  MoveComponent* mc = s.Make(SkinType::Blue);
  mc->transform().SetPosition({0, 0, 0});
  struct Case {
    const char* tag;
    bool withDoor;
    int opened;
  } cases[] = {{"AirWall", true, 1}, {"AirWall", false, 0}, {"Untagged", true, 0}};
  // Earlier buses stay in the scene. Ten units between walls one unit wide keep the figure from
  // touching a wall of another case.
  float x = 10;
  for (const Case& c : cases) {
    GameObject* bus = GameObject::Create("Bus");
    TestDoor* door = c.withDoor ? bus->AddComponent<TestDoor>() : nullptr;
    GameObject* wall = GameObject::Create("AirWall", bus);
    wall->SetTag(c.tag);
    auto* box = wall->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 3, 1};
    // Moving the bus carries the wall with it. At height 1 the box, 3 high, spans y from -0.5 to
    // 2.5 and so reaches the figure at ground level. No frame runs until both are in place.
    bus->transform().SetPosition({x, 1, 0});
    mc->transform().SetPosition({x, 0, 0});
    s.Seconds(0.1f);
    // With no door there is no count to read, and that case passes by getting through the contact
    // without one.
    if (door) {
      EXPECT_EQ(door->opened, c.opened) << c.tag;
    }
    x += 10;
  }
}

// ---- recycling and the knock-down swap ----

TEST(RecycleTest, BackInThePoolWithTheBoardStateCleared) {
  FigureScene s(0, 2, 2);
  MoveComponent* mc = s.Make(SkinType::Yellow, s.CellTransform(1, 1));
  mc->ShowOutline();
  mc->HasGoAway = mc->MoveToCar = true;
  mc->MovePos = {{1, 1}};
  EXPECT_EQ(mc->MapPos, Vec2Int(1, 1));
  mc->ResycleSelf();
  EXPECT_FALSE(mc->gameObject().activeSelf());
  EXPECT_EQ(mc->transform().parent(), &s.pool->transform());
  EXPECT_EQ(mc->MapPos, Vec2Int(0, 0));
  EXPECT_EQ(mc->MapPos_Old, Vec2Int(0, 0));
  EXPECT_TRUE(mc->MovePos.empty());
  EXPECT_FALSE(mc->CanMove || mc->MoveToCar || mc->HasGoAway);
  // Recycling twice must not put the figure in the pool twice: the count below stays at 1.
  mc->ResycleSelf();
  EXPECT_EQ(s.pool->PeopleCount(false), 1);
}

struct HitScene : FigureScene {
  // The seat is raised to y = 2 to leave the knocked-down figure room to fall.
  HitScene() {
    seat = GameObject::Create("Seat");
    seat->transform().SetPosition({0, 2, 0});
    mc = Make(SkinType::Purple, &seat->transform());
    hit = nullptr;
  }
  GameObject* DoHit() {
    mc->DoHit();
    // The swapped-in figure is found as the seat's child that carries a HitComponent. Without such
    // a child the result stays null, which the first test asserts against.
    for (auto& ch : seat->children())
      if (ch->GetComponent<HitComponent>()) hit = ch.get();
    return hit;
  }
  GameObject* seat;
  MoveComponent* mc;
  GameObject* hit;
};

TEST(KnockDownTest, SwapsInAFrozenKnockedDownFigureThatFallsAfterATenthOfASecond) {
  HitScene s;
  // Saved before the hit, because the model inside the new figure must take over this offset.
  Vec3 walkingLocal = s.mc->transform().localPosition();
  ASSERT_NE(s.DoHit(), nullptr);
  EXPECT_FALSE(s.mc->gameObject().activeSelf()) << "the walking figure is hidden";
  EXPECT_TRUE(s.hit->activeInHierarchy());
  // The new root sits exactly on the seat and its model child carries the old local offset, so the
  // figure does not jump when it is swapped.
  EXPECT_EQ(s.hit->transform().localPosition(), Vec3{});
  Transform* model = s.hit->transform().GetChild(0);
  EXPECT_EQ(model->localPosition(), walkingLocal);
  auto* body = s.hit->GetComponent<Rigidbody>();
  // Gravity is already switched on while the figure is held, so this flag does not tell whether it
  // is still frozen.
  EXPECT_TRUE(body->useGravity);
  PlayerSkin* skin = model->gameObject().GetComponent<PlayerSkin>();
  EXPECT_EQ(FigureScene::Part(model->gameObject(), "Figure/Body")->sharedMaterials()[0],
            s.config->GetFirstMaterial(SkinType::Purple));
  EXPECT_EQ(s.hit->GetComponent<HitComponent>()->playerSkin.get(), skin);

  float y0 = s.hit->transform().position().y;
  s.Seconds(0.05f);
  EXPECT_FLOAT_EQ(s.hit->transform().position().y, y0) << "held still";
  // At 0.35 s in all the figure has been free for about 0.25 s. Under standard gravity that is a
  // drop of roughly 0.3 units, well beyond the 0.05 asked for.
  s.Seconds(0.3f);
  EXPECT_LT(s.hit->transform().position().y, y0 - 0.05f) << "then falling";
}

TEST(KnockDownTest, ThrownOnceByTheCarAndBackInItsPoolTwoSecondsLater) {
  HitScene s;
  s.DoHit();
  s.Seconds(1.0f);  // lying on the ground
  // Capture begins after the landing, so messages from the fall are not counted.
  LogCapture log;
  auto* body = s.hit->GetComponent<Rigidbody>();
  Vec3 at = s.hit->transform().position();

  GameObject* other = GameObject::Create("Cone");
  other->AddComponent<BoxCollider>()->size = {2, 2, 2};
  other->transform().SetPosition(at);
  s.Seconds(0.05f);
  EXPECT_EQ(log.Count("碰撞击飞"), 0) << "anything but the car is only a contact";
  EXPECT_GE(log.Count("碰撞"), 1);
  // Removed before the car is put in the same spot, so that the next contact is with the car
  // alone.
  DestroyImmediate(other);

  GameObject* car = GameObject::Create("HitCar");
  car->SetTag("ItemBus");
  car->AddComponent<BoxCollider>()->size = {2, 2, 2};
  car->transform().SetPosition(at);
  // A single frame, so the upward speed is read right after the throw, before gravity has worn it
  // down.
  s.world.Step(kDt);
  EXPECT_EQ(log.Count("碰撞击飞"), 1);
  EXPECT_EQ(log.Count("震动Selection"), 1);
  EXPECT_GT(body->velocity.y, 1.0f) << "thrown";
  EXPECT_TRUE(s.hit->GetComponent<HitComponent>()->hasHit());

  // Touched by the car again: not thrown again.
  car->transform().SetPosition({50, 0, 0});
  // One frame with the car far away ends the contact, which makes its return a new touch and not
  // the old one continuing.
  s.world.Step(kDt);
  car->transform().SetPosition(s.hit->transform().position());
  s.world.Step(kDt);
  EXPECT_EQ(log.Count("碰撞击飞"), 1);

  s.Seconds(2.0f);
  EXPECT_FALSE(s.hit->activeSelf());
  EXPECT_EQ(s.hit->transform().parent(), &s.pool->transform());
  EXPECT_EQ(s.pool->HitPeopleCount(false), 1);
  // The figure goes back with gravity off and its hit mark cleared, so the next use starts
  // unfrozen state afresh and can be thrown again.
  EXPECT_FALSE(body->useGravity);
  EXPECT_FALSE(s.hit->GetComponent<HitComponent>()->hasHit());
}

}  // namespace
