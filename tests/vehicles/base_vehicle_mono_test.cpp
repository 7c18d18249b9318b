/*
 * Checks what a vehicle does with its passengers and with itself: reserving places, telling which
 * kind it still takes, walking or flying people in, driving and being recycled. A test builds a
 * vehicle and passengers in the fixture's world, reserves with AddPeopleToCar, starts a move and
 * steps the world until the arrival shows up in the vehicle's `seated` record. The reservation has
 * to come first, as a walk-in without one is refused. Seats follow from the reservation list and
 * the special places together, so many tests compare the order of both. Times are simulated
 * seconds, and their tolerances allow for whole frames.
 */
#include "vehicles/base_vehicle_mono.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "test_vehicle.h"
#include "vehicles/bezier_util.h"

using namespace vehicle_test;
using engine::Vec3;

namespace {

class VehicleBaseTest : public ::testing::Test {
 protected:
  VehicleBaseTest() {
    engine::Log::SetConsole(false);
    RegisterVehicleTypes();
  }
  // A member, so it exists before the constructor body registers the types and before a test calls
  // MakeVehicle, which is given no world. gtest builds a new fixture per test, so time and objects
  // start afresh.
  engine::World world;
};

// Copies the reservation list in its order as raw pointers, so that one comparison checks both who
// is in it and where.
std::vector<MoveComponent*> Riders(const BaseVehicleMono& v) {
  std::vector<MoveComponent*> out;
  for (auto& r : v._components) out.push_back(r.get());
  return out;
}

// ---- reservation list ----

TEST_F(VehicleBaseTest, SpecialPassengersAreReservedInFrontOfNormalOnes) {
  TestVehicle* bus = MakeVehicle({}, 4);
  bus->Init(2);
  MoveComponent* n1 = MakePassenger(SkinType::Red, false);
  MoveComponent* s1 = MakePassenger(SkinType::Red, true);
  MoveComponent* n2 = MakePassenger(SkinType::Red, false);
  MoveComponent* s2 = MakePassenger(SkinType::Red, true);

  // A special goes behind the specials already reserved, not to the very front. The list grows as
  // n1; s1 n1; s1 n1 n2; s1 s2 n1 n2.
  bus->AddPeopleToCar(n1);
  bus->AddPeopleToCar(s1);
  bus->AddPeopleToCar(n2);
  bus->AddPeopleToCar(s2);

  EXPECT_EQ(Riders(*bus), (std::vector<MoveComponent*>{s1, s2, n1, n2}));
  EXPECT_EQ(bus->curInCarSpecialCount(), 2);
  EXPECT_TRUE(bus->IsFilled());
}

TEST_F(VehicleBaseTest, ReservingTwiceOrBeyondCapacityChangesNothing) {
  TestVehicle* bus = MakeVehicle();
  MoveComponent* a = MakePassenger(SkinType::Blue, false);
  MoveComponent* b = MakePassenger(SkinType::Blue, false);
  MoveComponent* c = MakePassenger(SkinType::Blue, false);
  MoveComponent* late = MakePassenger(SkinType::Blue, true);

  bus->AddPeopleToCar(a);
  // The repeated call must not use up a place, or c would no longer fit below.
  bus->AddPeopleToCar(a);
  EXPECT_EQ(bus->PeopleCount(), 1);
  bus->AddPeopleToCar(b);
  bus->AddPeopleToCar(c);
  // All three places are reserved by now. Being special gives no right to push out a normal
  // passenger, so the special count stays 0 too.
  bus->AddPeopleToCar(late);

  EXPECT_EQ(Riders(*bus), (std::vector<MoveComponent*>{a, b, c}));
  EXPECT_EQ(bus->curInCarSpecialCount(), 0);
}

TEST_F(VehicleBaseTest, InitSetsTheSpecialPlacesAndLeavesTheListAlone) {
  TestVehicle* bus = MakeVehicle();
  bus->AddPeopleToCar(MakePassenger(SkinType::Blue, true));
  ASSERT_EQ(bus->curInCarSpecialCount(), 1);

  // Init zeroes the count of reserved specials but keeps the list, so afterwards the count says 0
  // while one special is still listed. The other tests call Init before the first reservation,
  // which keeps the two in step.
  bus->Init(2);

  EXPECT_EQ(bus->specialCount, 2);
  EXPECT_EQ(bus->curInCarSpecialCount(), 0);
  EXPECT_EQ(bus->PeopleCount(), 1);
}

// ---- need tests ----

struct NeedCase {
  // Also the suffix of the generated test name, so it must be unique and made of letters and
  // digits.
  const char* name;
  int specialCount;
  std::string reserved;  // N normal, S special, in reservation order
  bool needSpecial;
  bool needNormal;
};

class NeedTest : public VehicleBaseTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(NeedTest, AnswersWhatTheVehicleStillTakes) {
  const NeedCase& c = GetParam();
  TestVehicle* bus = MakeVehicle();
  bus->Init(c.specialCount);
  // One passenger per letter, all of one colour, because the answers depend on the kinds and their
  // number.
  for (char k : c.reserved) bus->AddPeopleToCar(MakePassenger(SkinType::Green, k == 'S'));

  EXPECT_EQ(bus->IsNeedSpecialPeople(), c.needSpecial);
  EXPECT_EQ(bus->IsNeedNomralPeople(), c.needNormal);
}

// Two rules give the expected values. A special is wanted while fewer specials are reserved than
// there are special places. A normal is wanted while reserved specials + capacity - all reserved -
// special places is above 0, which is the number of normal places still open. With two special
// places, "NS" gives 1 + 3 - 2 - 2 = 0, so no normal, though one seat is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeedTest,
    ::testing::Values(NeedCase{"NoSpecialPlacesEmpty", 0, "", false, true},
                      NeedCase{"NoSpecialPlacesTwoNormals", 0, "NN", false, true},
                      NeedCase{"NoSpecialPlacesFull", 0, "NNN", false, false},
                      NeedCase{"TwoSpecialPlacesEmpty", 2, "", true, true},  // 0 + 3 - 0 - 2 = 1
                      NeedCase{"TwoSpecialPlacesOneNormal", 2, "N", true, false},
                      NeedCase{"TwoSpecialPlacesNormalThenSpecial", 2, "NS", true, false},
                      NeedCase{"TwoSpecialPlacesOneSpecial", 2, "S", true, true},
                      NeedCase{"TwoSpecialPlacesFull", 2, "NSS", false, false},
                      NeedCase{"OneSpecialPlaceOneNormal", 1, "N", true, true},
                      NeedCase{"OneSpecialPlaceTwoNormals", 1, "NN", true, false},
                      NeedCase{"OneSpecialPlaceTaken", 1, "SN", false, true},
                      NeedCase{"OneSpecialPlaceFull", 1, "NNS", false, false},
                      NeedCase{"AllPlacesSpecial", 3, "", true, false}),
    [](const ::testing::TestParamInfo<NeedCase>& i) { return std::string(i.param.name); });

// ---- seat index rule and the walk-in ----

TEST_F(VehicleBaseTest, OneSpecialPlaceSeatsNormalSpecialNormalAtOneZeroTwo) {
  TestVehicle* bus = MakeVehicle({0, 0, 10});
  bus->Init(1);
  const Vec3 door{0, 0, 9};
  auto walkIn = [&](bool special) {
    MoveComponent* p = MakePassenger(SkinType::Yellow, special, {0, 0, 5});
    bus->AddPeopleToCar(p);
    EXPECT_TRUE(bus->PeopleMoveToCar(p, door, nullptr));
    // Waits for the passenger to be hidden, so the next one starts with this one seated. RunUntil
    // gives a negative time when its limit passes first, which fails the check.
    EXPECT_GT(RunUntil(world, 1.0f, [&] { return !p->gameObject().activeSelf(); }), 0);
  };

  walkIn(false);
  walkIn(true);
  walkIn(false);

  // The seat is the place in the list, plus, for a normal, the special places not yet reserved.
  // The first normal gets 0 + 1 = 1, the special 0, and the second normal 2 + 0 = 2.
  EXPECT_EQ(bus->seated, (std::vector<Seated>{{1, false, false}, {0, true, false}, {2, false, false}}));
}

TEST_F(VehicleBaseTest, NormalSeatIsTakenOnArrivalAndKeptWhenASpecialIsReservedOnTheWay) {
  TestVehicle* bus = MakeVehicle({0, 0, 10});
  bus->Init(1);
  MoveComponent* normal = MakePassenger(SkinType::Pink, false, {0, 0, 1});
  MoveComponent* special = MakePassenger(SkinType::Pink, true, {0, 0, 5});
  bus->AddPeopleToCar(normal);
  bus->PeopleMoveToCar(normal, {0, 0, 9}, nullptr);  // 8 units: 1 s
  RunFor(world, 0.25f);
  bus->AddPeopleToCar(special);  // goes in front of the walking normal passenger
  bus->PeopleMoveToCar(special, {0, 0, 9}, nullptr);  // 4 units: 0.5 s

  RunUntil(world, 1.5f, [&] { return bus->seated.size() == 2; });

  // The special arrives at 0.25 + 0.5 = 0.75 s, before the normal at 1 s, so it is recorded first.
  // The normal slips from list place 0 to 1, but the special place it had to skip is now reserved:
  // 0 + 1 and 1 + 0 are the same seat.
  EXPECT_EQ(bus->seated, (std::vector<Seated>{{0, true, false}, {1, false, false}}));
}

TEST_F(VehicleBaseTest, WalkInTurnsReparentsCallsBackFirstAndWalksAtEightUnitsASecond) {
  engine::GameObject* station = engine::GameObject::Create("Station");
  station->transform().SetPosition({3, 0, 0});
  TestVehicle* bus = MakeVehicle({3, 0, 10}, 3, station);
  MoveComponent* p = MakePassenger(SkinType::Blue, false, {3, 0, 1});
  bus->AddPeopleToCar(p);
  bool calledBeforeWalk = false;

  // The flag turns true only if the callback runs while the passenger still stands at its start,
  // so a callback on arrival would fail the test.
  bool ok = bus->PeopleMoveToCar(p, {3, 0, 5}, [&] { calledBeforeWalk = p->transform().position() == Vec3{3, 0, 1}; });

  EXPECT_TRUE(ok);
  EXPECT_TRUE(calledBeforeWalk);
  EXPECT_EQ(p->transform().parent(), &bus->transform());
  EXPECT_LT(Distance(p->transform().position(), {3, 0, 1}), 1e-4f);  // world position kept
  // Facing the vehicle (straight ahead along +z).
  EXPECT_GT(engine::Vec3::Dot(p->transform().forward(), {0, 0, 1}), 0.99f);

  // 4 units at 8 per second, linear: half way after 0.25 s.
  RunFor(world, 0.25f);
  EXPECT_NEAR(p->transform().position().z, 3.0f, 0.15f);
  EXPECT_TRUE(p->gameObject().activeSelf());
  float arrived = RunUntil(world, 1.0f, [&] { return !bus->seated.empty(); });
  // RunUntil counts from its own call, so the 0.25 s already run is added to get the whole walk.
  EXPECT_NEAR(arrived + 0.25f, 0.5f, 0.05f);
  EXPECT_FALSE(p->gameObject().activeSelf());
  // The passenger is hidden at the door point it walked to; it is not moved on to the seat.
  EXPECT_LT(Distance(p->transform().position(), {3, 0, 5}), 1e-4f);
  EXPECT_EQ(bus->seated, (std::vector<Seated>{{0, false, false}}));
  EXPECT_EQ(bus->PeopleCount(), 1);  // hidden, still reserved
}

TEST_F(VehicleBaseTest, WalkInWithoutReservationIsRefusedWithTheColourName) {
  engine::LogCapture log;
  TestVehicle* bus = MakeVehicle({0, 0, 10});
  MoveComponent* p = MakePassenger(SkinType::Purple, false, {0, 0, 1});
  bool called = false;

  // The refusal has to come before any effect: no callback, no new parent and no walk.
  EXPECT_FALSE(bus->PeopleMoveToCar(p, {0, 0, 9}, [&] { called = true; }));

  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "该对象无法上车Purple"));
  EXPECT_FALSE(called);
  EXPECT_EQ(p->transform().parent(), nullptr);
  // The 8 units would take 1 s, so a walk started in spite of the refusal would have ended by now.
  RunFor(world, 1.5f);
  EXPECT_TRUE(bus->seated.empty());
  EXPECT_TRUE(p->gameObject().activeSelf());
}

// ---- fly-in ----

TEST_F(VehicleBaseTest, FlyPathHasThirtyPointsOnTheSegmentEndingShortOfTheSeat) {
  const Vec3 from{0, 0, 0}, to{3, 6, 30};
  std::vector<Vec3> path = BaseVehicleMono::FlyPath(from, to);

  ASSERT_EQ(path.size(), 30u);
  EXPECT_EQ(path.front(), from);
  for (size_t i = 0; i < path.size(); ++i) {
    // Divided by the 30 points, not by the 29 gaps between them, so the last point lies at 29/30
    // of the way.
    Vec3 expected = from + (to - from) * (static_cast<float>(i) / 30.0f);
    EXPECT_LT(Distance(path[i], expected), 1e-4f) << "point " << i;
  }
  EXPECT_LT(Distance(path.back(), {2.9f, 5.8f, 29.0f}), 1e-4f);
}

TEST_F(VehicleBaseTest, QuadraticBezierBendsTowardsItsControlPoint) {
  // At 0.5 the weights are 0.25, 0.5 and 0.25, so the control point's height of 2 lifts the curve
  // to 1. At 0 and 1 the curve meets its end points.
  EXPECT_EQ(BezierUtil::EvaluateQuadratic({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), (Vec3{1, 1, 0}));
  EXPECT_EQ(BezierUtil::EvaluateQuadratic({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.0f), (Vec3{0, 0, 0}));
  EXPECT_EQ(BezierUtil::EvaluateQuadratic({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.0f), (Vec3{2, 0, 0}));
}

TEST_F(VehicleBaseTest, FlyInGoesToTheNormalSeatUnderItsPointInOneAndAHalfSeconds) {
  TestVehicle* bus = MakeVehicle({0, 0, 10});
  bus->Init(1);  // no special reserved yet: a normal passenger takes seat 1
  MoveComponent* p = MakePassenger(SkinType::Red, false, {1, 1, -20});
  // Without this turn the identity check below would pass even if FlyToTarget left the rotation
  // alone.
  p->transform().SetEulerAngles({0, 45, 0});
  bus->AddPeopleToCar(p);
  engine::Transform* seat = bus->GetSeatPoint(1);
  const Vec3 start = p->transform().position();
  // The last point of FlyPath, where the passenger is hidden, is a thirtieth of the way short of
  // the seat.
  const Vec3 end = start + (seat->position() - start) * (29.0f / 30.0f);

  bus->FlyToTarget(p, nullptr);

  EXPECT_EQ(p->transform().parent(), seat);
  EXPECT_LT(Distance(p->transform().position(), start), 1e-4f);
  EXPECT_LT(std::abs(p->transform().localRotation().w), 1.0001f);
  // A quaternion and its negative are the same rotation, so w may be 1 or -1.
  EXPECT_NEAR(std::abs(p->transform().localRotation().w), 1.0f, 1e-5f);  // identity
  RunFor(world, 1.4f);
  EXPECT_TRUE(bus->seated.empty());
  EXPECT_TRUE(p->gameObject().activeSelf());
  float done = RunUntil(world, 0.5f, [&] { return !bus->seated.empty(); });
  EXPECT_GT(done, 0);
  EXPECT_NEAR(1.4f + done, 1.5f, 0.05f);
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_LT(Distance(p->transform().position(), end), 1e-3f);
  EXPECT_EQ(bus->seated, (std::vector<Seated>{{1, false, false}}));
}

// ---- moves and recycling ----

TEST_F(VehicleBaseTest, DriveMoveTweensTheWorldPositionAndCallsBack) {
  TestVehicle* bus = MakeVehicle({0, 0, 0});
  // Below zero means that the callback has not run yet.
  float arrivedAt = -1;
  bus->DriveMove({10, 0, 0}, 0.5f, [&] { arrivedAt = world.time().time(); });

  RunFor(world, 0.4f);
  EXPECT_LT(arrivedAt, 0);
  // A linear drive would be at 8 by now; asking for more than 5 leaves room for easing.
  EXPECT_GT(bus->transform().position().x, 5.0f);
  RunFor(world, 0.2f);
  EXPECT_NEAR(arrivedAt, 0.5f, 0.02f);
  EXPECT_EQ(bus->transform().position(), (Vec3{10, 0, 0}));
}

TEST_F(VehicleBaseTest, ResycleSelfRecyclesRidersStopsMovesAndPoolsTheVehicle) {
  engine::GameObject* point = engine::GameObject::Create("Point");
  TestVehicle* bus = MakeVehicle({0, 0, 0}, 3, point);
  MoveComponent* a = MakePassenger(SkinType::Blue, false);
  MoveComponent* b = MakePassenger(SkinType::Blue, true);
  bus->AddPeopleToCar(a);
  bus->AddPeopleToCar(b);
  bool arrived = false;
  bus->DriveMove({10, 0, 0}, 0.5f, [&] { arrived = true; });
  RunFor(world, 0.1f);

  bus->ResycleSelf();

  EXPECT_EQ(bus->PeopleCount(), 0);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_FALSE(bus->gameObject().activeSelf());
  EXPECT_EQ(point->childCount(), 0);
  // Read after the recycling. A drive that lived on would reach x = 10 and call back 0.4 s later,
  // well within the second run below.
  const Vec3 stoppedAt = bus->transform().position();
  RunFor(world, 1.0f);
  EXPECT_FALSE(arrived);
  EXPECT_EQ(bus->transform().position(), stoppedAt);
}

TEST_F(VehicleBaseTest, RecycledDuringTheWalkNobodyIsSeated) {
  TestVehicle* bus = MakeVehicle({0, 0, 10});
  MoveComponent* p = MakePassenger(SkinType::Blue, false, {0, 0, 1});
  bus->AddPeopleToCar(p);
  bus->PeopleMoveToCar(p, {0, 0, 9}, nullptr);
  // Only 0.2 s of the 1 s walk, so the recycling meets a passenger on the way; the 1.5 s
  // afterwards would be ample for an arrival.
  RunFor(world, 0.2f);

  bus->ResycleSelf();
  RunFor(world, 1.5f);

  EXPECT_TRUE(bus->seated.empty());
}

}  // namespace
