// The motorbike (riders in arrival order, the first one driving; lean and
// tail while driven) and the rocket (heads popping up in its windows, seats
// marked taken, no figures and no bandages).
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tween.h"
#include "rider_scene.h"
#include "vehicles/moto_vehicle_component.h"
#include "vehicles/rocket_vehicle_component.h"

using namespace rider_test;

namespace {

// Runs two three-seat vehicles that take passengers in different ways. On the motorbike each
// becomes a seated figure in _peoples, placed by order of arrival; on the rocket it becomes a head
// in a window, placed by reservation, and is counted only when the head has popped in. RiderScene
// hands out the vehicle coloured and initialised; passengers are then reserved and walk or fly, or
// board directly through AddHurtPlayer. The set numbers select the vehicle template the scene
// loads, and Build returns null if its type is not the requested one.
constexpr int kRocketSet = 5;
constexpr int kMotoSet = 6;

// Figures under g that are not walkers (walkers stay hidden in the reservation list).
int SeatedFiguresUnder(engine::GameObject& g) {
  // Counts g itself, then its children at every depth. The active state is not consulted.
  int n = g.GetComponent<PlayerSkin>() && !g.GetComponent<MoveComponent>() ? 1 : 0;
  for (auto& child : g.children()) n += SeatedFiguresUnder(*child);
  return n;
}

// ---- motorbike ----

TEST(Moto, RidersSitInArrivalOrderTheFirstDriving) {
  RiderScene scene(kMotoSet);
  engine::LogCapture log;
  auto* v = scene.Build<MotoVehicleComponent>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetVehicleType(), VehicleType::Moto);
  EXPECT_EQ(v->Capacity(), 3);
  // At 8 units a second A walks 0.5 s, B 0.75 s and C 0.25 s, so the arrival order C, A, B differs
  // from the reservation order A, B, C.
  MoveComponent* a = scene.Walker(SkinType::Red, 4);
  MoveComponent* b = scene.Walker(SkinType::Red, 6);
  MoveComponent* c = scene.Walker(SkinType::Red, 2);
  for (MoveComponent* p : {a, b, c}) v->AddPeopleToCar(p);
  for (MoveComponent* p : {a, b, c}) scene.Walk(*v, p);

  // Until gives -1 on a timeout, so the comparison with 0 also catches a passenger that never
  // arrives. B has the longest walk, so all three are in by then.
  ASSERT_GT(scene.Until([&] { return !b->gameObject().activeSelf(); }), 0);
  EXPECT_EQ(v->peopleCount, 3);
  EXPECT_EQ(DriveOffRequests(log), 0);
  // The riders are counted as soon as they arrive, but the request comes about 0.4 s after the
  // last one. The tolerance of 2.5 steps is roughly 0.04 s.
  EXPECT_NEAR(scene.Until([&] { return DriveOffRequests(log) > 0; }), 0.4f, 2.5f * kDt);

  // _peoples is in arrival order: C, A, B.
  ASSERT_EQ(v->_peoples.size(), 3u);
  std::vector<int> seats;
  std::vector<std::string> poses;
  for (auto& f : v->_peoples) {
    seats.push_back(SeatOf(*v, *f));
    poses.push_back(StateOf(*f));
    EXPECT_NEAR(f->transform().localScale().x, 0.4f, 1e-4f);
    EXPECT_EQ(Bandages(*f), "");
  }
  EXPECT_EQ(seats, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(poses, (std::vector<std::string>{"DrivingMoto", "SeatMoto", "SeatMoto"}));
  EXPECT_EQ(log.Count("震动Selection"), 3);
}

TEST(Moto, AFlyingPassengerAimsAtItsRuleSeatButRidesOnTheNextFree) {
  RiderScene scene(kMotoSet);
  auto* v = scene.Build<MotoVehicleComponent>();
  MoveComponent* flyer = scene.Walker(SkinType::Red, 3);
  MoveComponent* walker = scene.Walker(SkinType::Red, 1);
  v->AddPeopleToCar(flyer);   // seat 0 by the rule, lands after 1.5 s
  v->AddPeopleToCar(walker);  // seat 1 by the rule, arrives after 0.125 s
  v->FlyToTarget(flyer, {});
  scene.Walk(*v, walker);
  // The flight is bound to the reserved seat from its start, but the final seat is settled on
  // landing. The walker has taken seat 0 by then, so the flyer ends on seat 1.
  EXPECT_EQ(flyer->transform().parent(), v->GetSeatPoint(0));

  scene.Seconds(2.0f);
  ASSERT_EQ(v->_peoples.size(), 2u);
  EXPECT_EQ(SeatOf(*v, *v->_peoples[0]), 0);  // the walker, first to arrive, drives
  EXPECT_EQ(StateOf(*v->_peoples[0]), "DrivingMoto");
  EXPECT_EQ(SeatOf(*v, *v->_peoples[1]), 1);  // the flyer rides behind
  EXPECT_EQ(StateOf(*v->_peoples[1]), "SeatMoto");
}

TEST(Moto, ABandagedRiderShowsHeadAndHandAndALargerModelIsScaledDown) {
  RiderScene scene(kMotoSet, 3);
  auto* v = scene.Build<MotoVehicleComponent>();
  MoveComponent* hurt = scene.Walker(SkinType::Red, 1);
  // No reservation and no walk: AddHurtPlayer does the whole boarding by itself.
  v->AddHurtPlayer(hurt);
  scene.Seconds(0.45f);
  ASSERT_EQ(v->_peoples.size(), 1u);
  EXPECT_EQ(Bandages(*v->_peoples[0]), "head+hand");
  // This model is 1.89 times as large, so the usual 0.4 becomes 0.4 / 1.89, about 0.212, and the
  // rider keeps the same size on the bike.
  EXPECT_NEAR(v->_peoples[0]->transform().localScale().x, 0.4f / 1.89f, 1e-4f);
}

TEST(Moto, DrivenItLeansAndTrailsAndReportsOnceUpright) {
  RiderScene scene(kMotoSet);
  auto* v = scene.Build<MotoVehicleComponent>();
  engine::ParticleSystem* tail = v->tailEffect.get();
  ASSERT_NE(tail, nullptr);
  const engine::Vec3 target = v->transform().position() + engine::Vec3{5.5f, 0, 0};
  // -1 means "not yet"; both times are measured from the start of the drive.
  float reached = -1, reported = -1;
  const float start = scene.world.time().time();
  v->DriveMove(target, 0.6f, [&] { reported = scene.world.time().time() - start; });
  // Checked before any step, so the tail must start within the DriveMove call itself.
  EXPECT_TRUE(tail->isPlaying());
  // Well inside the 0.6 s drive, when the lean has reached its full 5 degrees.
  scene.Seconds(0.25f);
  EXPECT_NEAR(v->transform().localEulerAngles().z, 5.0f, 0.01f);
  // The condition also records: it notes the first step on which the bike stands at the target and
  // keeps stepping until the callback has run.
  scene.Until([&] {
    if (reached < 0 && vehicle_test::Distance(v->transform().position(), target) < 1e-4f)
      reached = scene.world.time().time() - start;
    return reported >= 0;
  });
  EXPECT_NEAR(reached, 0.6f, 1.5f * kDt);
  // Arrival at about 0.6 s and the report at about 0.8 s: the callback waits for the bike to
  // straighten up, not just for the end of the drive.
  EXPECT_NEAR(reported - reached, 0.2f, 1.5f * kDt);
  EXPECT_NEAR(v->transform().localEulerAngles().z, 0.0f, 0.01f);
  EXPECT_FALSE(tail->isPlaying());
}

TEST(Moto, RecyclingPutsRidersBackSittingAndStartsTheCountAgain) {
  RiderScene scene(kMotoSet);
  auto* v = scene.Build<MotoVehicleComponent>();
  for (int i = 0; i < 3; ++i) v->AddHurtPlayer(scene.Walker(SkinType::Red, 1));
  scene.Seconds(0.5f);
  // Taken before recycling, which empties _peoples. The pointers stay usable because the figures
  // go back to the pool and are not destroyed.
  std::vector<engine::GameObject*> riders;
  for (auto& f : v->_peoples) riders.push_back(f.get());

  v->ResycleSelf();

  EXPECT_EQ(v->peopleCount, 0);
  EXPECT_TRUE(v->_peoples.empty());
  for (engine::GameObject* f : riders) {
    EXPECT_EQ(StateOf(*f), "Sitting");
    EXPECT_FALSE(f->activeSelf());
  }
  EXPECT_EQ(scene.pool->SeatPeopleCount(false), 3);
}

// ---- rocket ----

TEST(Rocket, HeadsPopUpAtTheirSeatsAndTheRocketWaitsForTheThird) {
  RiderScene scene(kRocketSet);
  engine::LogCapture log;
  auto* v = scene.Build<RocketVehicleComponent>(SkinType::Yellow);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetVehicleType(), VehicleType::Rocket);
  EXPECT_EQ(v->Capacity(), 3);
  ASSERT_EQ(scene.skins->Seats().size(), 2u);
  // Entry 0 is the free look and entry 1 the taken one; the seats are compared with these by
  // pointer.
  engine::Material* freeSeat = scene.skins->Seats()[0].get();
  engine::Material* takenSeat = scene.skins->Seats()[1].get();
  ASSERT_NE(freeSeat, nullptr);
  ASSERT_NE(takenSeat, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(v->headRenders[static_cast<size_t>(i)]->gameObject().activeSelf());
    EXPECT_EQ(Slot(v->GetSeat(i)), freeSeat);
  }
  // The baseline for the check at the end: an unchanged count shows that boarding drew no seated
  // figure from the pool.
  const int seatedFree = scene.pool->SeatPeopleCount(false);

  MoveComponent* a = scene.Walker(SkinType::Yellow, 4);
  MoveComponent* b = scene.Walker(SkinType::Yellow, 6);
  MoveComponent* c = scene.Walker(SkinType::Yellow, 2);
  for (MoveComponent* p : {a, b, c}) v->AddPeopleToCar(p);
  for (MoveComponent* p : {a, b, c}) scene.Walk(*v, p);

  // C (reserved third) arrives first: head and seat 2, shown at once at scale 0.
  ASSERT_GT(scene.Until([&] { return !c->gameObject().activeSelf(); }), 0);
  engine::GameObject& head2 = v->headRenders[2]->gameObject();
  EXPECT_TRUE(head2.activeSelf());
  // Exactly 0, because the pop-in has only just begun. The seat is marked at once, while
  // peopleCount waits for the head to reach full size.
  EXPECT_EQ(head2.transform().localScale().x, 0.0f);
  EXPECT_EQ(Slot(v->GetSeat(2)), takenSeat);
  EXPECT_EQ(Slot(v->GetSeat(0)), freeSeat);
  EXPECT_EQ(v->peopleCount, 0);

  ASSERT_GT(scene.Until([&] { return !b->gameObject().activeSelf(); }), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(v->GetSeat(i)), takenSeat);
  EXPECT_EQ(v->peopleCount, 1);  // C's pop-in has finished, A's has not
  EXPECT_FALSE(v->IsPass());
  // B's head is the last to start, at about 0.75 s, so the count fills and the request goes out
  // together near 1.15 s.
  EXPECT_NEAR(scene.Until([&] { return DriveOffRequests(log) > 0; }), 0.4f, 2.5f * kDt);
  EXPECT_TRUE(v->IsPass());
  for (auto& h : v->headRenders) EXPECT_NEAR(h->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(log.Count("震动Selection"), 3);
  // No figure anywhere: the walkers stay hidden in the reservation list.
  EXPECT_EQ(scene.pool->SeatPeopleCount(false), seatedFree);
  EXPECT_EQ(SeatedFiguresUnder(v->gameObject()), 0);
}

TEST(Rocket, WaitingAreaAndSpecialPassengersArePlainHeadsByTheSeatRule) {
  RiderScene scene(kRocketSet);
  // With one special place, seat 0 is kept for a special passenger; the ordinary one boards first
  // and still gets seat 1.
  auto* v = scene.Build<RocketVehicleComponent>(SkinType::Blue, 1);
  MoveComponent* hurt = scene.Walker(SkinType::Blue, 1);
  v->AddHurtPlayer(hurt);
  EXPECT_TRUE(v->headRenders[1]->gameObject().activeSelf());
  EXPECT_FALSE(v->headRenders[0]->gameObject().activeSelf());

  MoveComponent* special = scene.Walker(SkinType::Blue, 1, true);
  v->AddHurtPlayer(special);
  EXPECT_TRUE(v->headRenders[0]->gameObject().activeSelf());
  // Long enough for both pop-ins to finish, since heads are counted only then.
  scene.Seconds(0.45f);
  EXPECT_EQ(v->peopleCount, 2);
  EXPECT_EQ(SeatedFiguresUnder(v->gameObject()), 0);
}

TEST(Rocket, ColoursBodyAndHeadsAndKeepsHeadsUntilTheNextInit) {
  RiderScene scene(kRocketSet);
  auto* v = scene.Build<RocketVehicleComponent>(SkinType::Purple);
  const size_t purple = static_cast<size_t>(SkinType::Purple);
  // Without this, a missing material on both sides would compare as equal.
  ASSERT_NE(scene.skins->Buses()[purple], nullptr);
  EXPECT_EQ(Slot(v->bodyRender.get()), scene.skins->Buses()[purple].get());
  for (auto& h : v->headRenders) {
    ASSERT_NE(Slot(h.get()), nullptr);
    // Compared by name, so a head may hold a material object of its own.
    EXPECT_EQ(Slot(h.get())->name, scene.skins->GetColorIndexMaterial(static_cast<int>(SkinType::Purple))->name);
  }

  for (int i = 0; i < 3; ++i) v->AddHurtPlayer(scene.Walker(SkinType::Purple, 1));
  scene.Seconds(0.45f);
  // Recycling resets the count but leaves heads and seat materials as they were.
  v->ResycleSelf();
  EXPECT_EQ(v->peopleCount, 0);
  for (auto& h : v->headRenders) EXPECT_TRUE(h->gameObject().activeSelf());
  EXPECT_EQ(Slot(v->GetSeat(0)), scene.skins->Seats()[1].get());

  v->gameObject().SetActive(true);
  // Init is what hides the old heads and frees the seats, so a reused rocket must go through it
  // before it boards anyone.
  v->Init(0);
  for (auto& h : v->headRenders) EXPECT_FALSE(h->gameObject().activeSelf());
  EXPECT_EQ(Slot(v->GetSeat(0)), scene.skins->Seats()[0].get());
}

}  // namespace
