// The ship, the plane and the dog sleigh: kind and seated scale, the lean
// and the 0.2 s late arrival report, the turning part whose loops add up,
// the trails, the sleigh's dogs and overshooting move, and their colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rider_scene.h"
#include "vehicles/ship_plane_vehicles.h"
#include "vehicles/sleigh_vehicle_component.h"

using namespace rider_test;

namespace {

// Drives three seated vehicles through the scene and samples their transforms, trails, animator
// state and materials while time is stepped. The ship and the plane share one set of tests,
// because both lean, turn a part and report their arrival late; the small helpers below hide which
// of the two classes is at hand. The sleigh is tested apart, as it reports at once and overshoots
// its target. Effects and loops started by DriveMove can outlast a drive that is cut short, so
// Init is checked as the point where they end.
constexpr int kShipSet = 2;
constexpr int kPlaneSet = 3;
constexpr int kSleighSet = 7;

struct ScaleCase {
  int set;
  int savedSkin;  // 0: the first model; 3: a larger one
  VehicleType type;
  float scale;
};

class SeatedKinds : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SeatedKinds, KindCapacityAndSeatedScale) {
  const ScaleCase& k = GetParam();
  RiderScene scene(k.set, k.savedSkin);
  auto* v = scene.Build<BaseBusComponent>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetVehicleType(), k.type);
  EXPECT_EQ(v->Capacity(), 3);
  MoveComponent* p = scene.Walker(SkinType::Red, 2);
  v->AddPeopleToCar(p);
  scene.Walk(*v, p);
  // The walk of 2 units takes 0.25 s, and 0.45 s covers the 0.4 s pop-in. The figure has then
  // reached its full scale, for example 0.35 / 1.89, about 0.185, on a plane with a larger model.
  scene.Seconds(0.25f + 0.45f);
  ASSERT_EQ(v->_peoples.size(), 1u);
  EXPECT_NEAR(v->_peoples[0]->transform().localScale().x, k.scale, 1e-4f);
  EXPECT_EQ(SeatOf(*v, *v->_peoples[0]), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeatedKinds,
                         ::testing::Values(ScaleCase{kShipSet, 0, VehicleType::Ship, 0.4f},
                                           ScaleCase{kShipSet, 3, VehicleType::Ship, 0.4f / 1.89f},
                                           ScaleCase{kPlaneSet, 0, VehicleType::Plane, 0.35f},
                                           ScaleCase{kPlaneSet, 3, VehicleType::Plane, 0.35f / 1.89f},
                                           ScaleCase{kSleighSet, 0, VehicleType::Sleigh, 0.35f},
                                           ScaleCase{kSleighSet, 3, VehicleType::Sleigh, 0.35f / 1.89f}));

// ---- ship and plane ----

// The trails a ship or plane runs while driven.
std::vector<engine::ParticleSystem*> Trails(BaseBusComponent& v) {
  // A ship gives one trail and a plane gives its whole list. The reference cast further down
  // throws std::bad_cast for any other kind, so call this only for these two. Entries may be null
  // and are checked by the caller.
  if (auto* ship = dynamic_cast<ShipVehicleComponent*>(&v)) return {ship->trailEffect.get()};
  std::vector<engine::ParticleSystem*> out;
  for (auto& t : dynamic_cast<PlaneVehicleComponent&>(v).trailEffects) out.push_back(t.get());
  return out;
}

engine::Transform* TurningPartOf(BaseBusComponent& v) {
  // The pointer cast yields null for a plane, which leads on to the reference cast; that one
  // throws if the vehicle is neither kind.
  if (auto* ship = dynamic_cast<ShipVehicleComponent*>(&v)) return ship->rotateTran.get();
  return dynamic_cast<PlaneVehicleComponent&>(v).rotateTran.get();
}

// Degrees the part turns in 0.1 s from now.
float TurnIn100ms(RiderScene& scene, engine::Transform& part) {
  // Steps the scene as a side effect, so each call also moves a running drive 0.1 s further.
  const engine::Quat before = part.localRotation();
  scene.Seconds(0.1f);
  return engine::Quat::Angle(before, part.localRotation());
}

class LeaningKinds : public ::testing::TestWithParam<int> {};

TEST_P(LeaningKinds, LeansWhileDrivenAndReportsUprightAFifthOfASecondLater) {
  RiderScene scene(GetParam());
  auto* v = scene.Build<BaseBusComponent>();
  ASSERT_NE(v, nullptr);
  std::vector<engine::ParticleSystem*> trails = Trails(*v);
  ASSERT_FALSE(trails.empty());
  for (auto* t : trails) {
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isPlaying());
  }

  const engine::Vec3 target = v->transform().position() + engine::Vec3{5.5f, 0, 0};
  const float start = scene.world.time().time();
  float reached = -1, reported = -1;
  // The callback only notes the time. It captures locals by reference, which works because the
  // scene is stepped inside this test until the report has come.
  v->DriveMove(target, 0.6f, [&] { reported = scene.world.time().time() - start; });
  for (auto* t : trails) EXPECT_TRUE(t->isPlaying());
  scene.Seconds(0.3f);
  // At 0.3 s the 0.6 s move is halfway and the lean stands at its full 5 degrees.
  EXPECT_NEAR(v->transform().localEulerAngles().z, 5.0f, 0.01f);
  // The predicate also works as a probe: it stores the first moment the vehicle is at the target
  // and leaves it alone afterwards, then ends the wait at the report. With a start at 0 this gives
  // about 0.6 for reached and 0.8 for reported.
  scene.Until([&] {
    if (reached < 0 && vehicle_test::Distance(v->transform().position(), target) < 1e-4f)
      reached = scene.world.time().time() - start;
    return reported >= 0;
  });
  EXPECT_NEAR(reached, 0.6f, 1.5f * kDt);
  EXPECT_NEAR(reported - reached, 0.2f, 1.5f * kDt);
  EXPECT_NEAR(v->transform().localEulerAngles().z, 0.0f, 0.01f);
  for (auto* t : trails) EXPECT_FALSE(t->isPlaying());
}

TEST_P(LeaningKinds, TurningLoopsStackFromDriveToDriveUntilInit) {
  RiderScene scene(GetParam());
  auto* v = scene.Build<BaseBusComponent>();
  engine::Transform* part = TurningPartOf(*v);
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(TurnIn100ms(scene, *part), 0.0f, 1e-3f);  // parked without a drive: still

  bool in = false;
  v->DriveMove({0, 0, 8}, 0.6f, [&] { in = true; });
  scene.Until([&] { return in; });
  // One loop turns 180 degrees a second, which makes 18 degrees in 0.1 s. The arrival does not
  // stop it.
  EXPECT_NEAR(TurnIn100ms(scene, *part), 18.0f, 0.5f);  // keeps turning while boarding

  // The second drive adds its loop to the one still running, so the speeds sum to 360 degrees a
  // second.
  v->DriveMove({14, 0, 8}, 0.5f, {});
  EXPECT_NEAR(TurnIn100ms(scene, *part), 36.0f, 0.5f);  // two loops on the way out

  const engine::Quat where = part->localRotation();
  v->Init(0);
  // With both loops alive the part would turn 72 degrees in this 0.2 s, and with one left over
  // still 36, so an angle near 0 shows that Init ended both.
  scene.Seconds(0.2f);
  EXPECT_NEAR(engine::Quat::Angle(where, part->localRotation()), 0.0f, 1e-3f);  // stopped where it stood
}

TEST_P(LeaningKinds, ColoursBodyAndTurningPartButNotTheSeats) {
  RiderScene scene(GetParam());
  auto* v = scene.Build<BaseBusComponent>(SkinType::Pink);
  const size_t pink = static_cast<size_t>(SkinType::Pink);
  engine::Material* colour = scene.skins->Buses()[pink].get();
  ASSERT_NE(colour, nullptr);
  // Both stay null if the vehicle is neither kind, and the comparison with the non-null colour
  // then fails instead of passing unnoticed.
  engine::Renderer *body = nullptr, *turning = nullptr;
  if (auto* ship = dynamic_cast<ShipVehicleComponent*>(v)) {
    body = ship->shipBodyRenderer.get();
    turning = ship->oarRenderer.get();
  } else if (auto* plane = dynamic_cast<PlaneVehicleComponent*>(v)) {
    body = plane->shipBodyRenderer.get();
    turning = plane->oarRenderer.get();
  }
  EXPECT_EQ(Slot(body), colour);
  EXPECT_EQ(Slot(turning), colour);
  // Seats keep the first seat material, the one for a free seat, whatever colour the body has.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(v->GetSeat(i)), scene.skins->Seats()[0].get());
}

INSTANTIATE_TEST_SUITE_P(ShipAndPlane, LeaningKinds, ::testing::Values(kShipSet, kPlaneSet),
                         [](const ::testing::TestParamInfo<int>& i) {
                           // Each value other than the ship's set is named Plane. Test names must
                           // be unique within a suite, so a third set needs a name of its own
                           // here.
                           return std::string(i.param == kShipSet ? "Ship" : "Plane");
                         });

// ---- sleigh ----

TEST(Sleigh, DogsRunAndSnowFliesWhileDrivenAndTheArrivalIsReportedAtOnce) {
  RiderScene scene(kSleighSet);
  auto* v = scene.Build<SleighVehicleComponent>();
  ASSERT_NE(v, nullptr);
  ASSERT_NE(v->dogAnimator.get(), nullptr);
  ASSERT_EQ(v->tailEffects.size(), 2u);
  EXPECT_EQ(v->dogAnimator->currentStateName(), "Arm_Dog_idle_2");
  for (auto& t : v->tailEffects) EXPECT_FALSE(t->isPlaying());

  const engine::Vec3 from = v->transform().position();
  const engine::Vec3 target = from + engine::Vec3{5.5f, 0, 0};
  bool reported = false;
  // Follows the largest x seen during the move. The end position alone could not show the
  // overshoot, because the sleigh has come back to the target by then.
  float furthest = from.x;
  v->DriveMove(target, 0.6f, [&] {
    reported = true;
    // In the step the move ends: at the target, dogs resting already.
    EXPECT_LT(vehicle_test::Distance(v->transform().position(), target), 1e-4f);
  });
  EXPECT_EQ(v->dogAnimator->currentStateName(), "Arm_Dog_Run_F");
  for (auto& t : v->tailEffects) EXPECT_TRUE(t->isPlaying());
  const float took = scene.Until([&] {
    furthest = std::max(furthest, v->transform().position().x);
    return reported;
  });
  // The report comes with the end of the 0.6 s move, without the extra 0.2 s that the ship and the
  // plane take to come upright.
  EXPECT_NEAR(took, 0.6f, 1.5f * kDt);
  EXPECT_GT(furthest, target.x + 0.05f);  // out-back: past the target and back
  EXPECT_EQ(v->dogAnimator->currentStateName(), "Arm_Dog_idle_2");
  for (auto& t : v->tailEffects) EXPECT_FALSE(t->isPlaying());
  EXPECT_NEAR(v->transform().localEulerAngles().z, 0.0f, 1e-3f);  // no lean
}

TEST(Sleigh, FreshlyBuiltShowsItsColourOnTheDogsAndFreeSeats) {
  RiderScene scene(kSleighSet);
  auto* v = scene.Build<SleighVehicleComponent>(SkinType::Green);
  engine::Material* green = scene.skins->Buses()[static_cast<size_t>(SkinType::Green)].get();
  ASSERT_NE(green, nullptr);
  ASSERT_EQ(v->dogBackRenderers.size(), 2u);
  for (auto& r : v->dogBackRenderers) EXPECT_EQ(Slot(r.get()), green);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(v->GetSeat(i)), scene.skins->Seats()[0].get());

  // No time is stepped after this call, so the switch from the first to the second seat material
  // has to happen as the passenger is placed, before its figure has grown.
  v->AddHurtPlayer(scene.Walker(SkinType::Green, 1));
  EXPECT_EQ(Slot(v->GetSeat(0)), scene.skins->Seats()[1].get());
}

TEST(Sleigh, InitRestsDogsAndStopsTheSnowOfACutShortDrive) {
  RiderScene scene(kSleighSet);
  auto* v = scene.Build<SleighVehicleComponent>();
  v->DriveMove({20, 0, 8}, 0.6f, {});
  scene.Seconds(0.2f);
  v->ResycleSelf();
  v->gameObject().SetActive(true);
  // The snow is started again by hand, so that Init has something to stop whatever the recycling
  // has already ended.
  for (auto& t : v->tailEffects) t->Play();
  v->Init(0);
  EXPECT_EQ(v->dogAnimator->currentStateName(), "Arm_Dog_idle_2");
  for (auto& t : v->tailEffects) EXPECT_FALSE(t->isPlaying());
}

}  // namespace
