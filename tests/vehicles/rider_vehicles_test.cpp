// The magic carpet and the flying sword: riders seated in sight by the seat
// index rule, their pose and scale, bandages, the drive-off request 0.4 s
// after the last arrival, and the sword's tail.
#include "vehicles/rider_vehicles.h"

#include <gtest/gtest.h>

#include <vector>

#include "rider_scene.h"

using namespace rider_test;

namespace {

// Builds a carpet or a sword in a stepped scene, brings riders in on foot, by flight or from the
// waiting area, and checks the figures that appear on the seat points. The tests share one
// timeline: a rider is reserved, arrives, gets a seated figure that grows for 0.4 s, and counts as
// seated once the growth ends. Init and ResycleSelf have to cope with being called in the middle
// of it, so some tests stop a pop-in or a drive halfway.
constexpr int kCarpetSet = 8;
constexpr int kSwordSet = 9;

// ---- seating by the seat index rule, in arrival order ----

template <class V>
void ReservedABCArrivingCABSitOn201(int set, const char* pose) {
  RiderScene scene(set);
  engine::LogCapture log;
  V* v = scene.Build<V>();
  ASSERT_NE(v, nullptr);
  // Distances 4, 6 and 2 at 8 units a second give the arrival order c, a, b, while the
  // reservations below are made in the order a, b, c. The two orders must differ, or the test
  // could not tell which of them decides the seats.
  MoveComponent* a = scene.Walker(SkinType::Red, 4);  // arrives after 0.5 s
  MoveComponent* b = scene.Walker(SkinType::Red, 6);  // 0.75 s
  MoveComponent* c = scene.Walker(SkinType::Red, 2);  // 0.25 s
  for (MoveComponent* p : {a, b, c}) v->AddPeopleToCar(p);
  for (MoveComponent* p : {a, b, c}) scene.Walk(*v, p);

  const float bArrives = scene.Until([&] { return !b->gameObject().activeSelf(); });
  ASSERT_GT(bArrives, 0);
  // The last walker has just been hidden, but its figure is still growing. A full set of arrivals
  // is not enough: both the request and IsPass wait for the pop-in to end.
  EXPECT_EQ(DriveOffRequests(log), 0);
  EXPECT_FALSE(v->IsPass());
  const float left = scene.Until([&] { return DriveOffRequests(log) > 0; });
  EXPECT_NEAR(left, 0.4f, 2.5f * kDt);
  EXPECT_TRUE(v->IsPass());

  ASSERT_EQ(v->_peoples.size(), 3u);
  std::vector<int> seats;
  for (auto& f : v->_peoples) seats.push_back(SeatOf(*v, *f));
  // _peoples is filled as riders arrive, so it holds c, a, b, whose reservations gave them seats
  // 2, 0 and 1. Seating by arrival would read 0, 1, 2 here.
  EXPECT_EQ(seats, (std::vector<int>{2, 0, 1}));
  for (auto& f : v->_peoples) {
    EXPECT_EQ(StateOf(*f), pose);
    EXPECT_EQ(Bandages(*f), "");
    EXPECT_NEAR(f->transform().localScale().x, 0.4f, 1e-4f);
  }
  EXPECT_EQ(log.Count("震动Selection"), 3);
  EXPECT_EQ(DriveOffRequests(log), 1);
}

TEST(MagicCarpet, SeatsByReservationAndLeavesAfterTheThirdPopIn) {
  ReservedABCArrivingCABSitOn201<MagicCarpetVehicleComponent>(kCarpetSet, "SeatMagicCarpet");
}

TEST(FlySword, SeatsByReservationAndLeavesAfterTheThirdPopIn) {
  ReservedABCArrivingCABSitOn201<FlySwordVehicleComponent>(kSwordSet, "FlySword");
}

// ---- kind, capacity, scale per model ----

struct ScaleCase {
  int set;
  int savedSkin;  // 0: the first model (isFirst); 3: a larger model
  VehicleType type;
  float scale;
};

class RiderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RiderScale, KindCapacityAndSeatedScale) {
  const ScaleCase& k = GetParam();
  RiderScene scene(k.set, k.savedSkin);
  auto* v = scene.Build<BaseVehicleWithPeople>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetVehicleType(), k.type);
  EXPECT_EQ(v->Capacity(), 3);
  // The seat scale is 0.4 for both models. The larger model's figure is divided by 1.89 on top of
  // that, so with savedSkin 3 the figure ends at about 0.212 while this value stays the same.
  EXPECT_FLOAT_EQ(v->GetSeatScale(), 0.4f);

  // The first argument is the seat index. This call places a figure directly, with no walker and
  // no reservation, so only the growth has to be waited for.
  v->AddCustomer(1, false, false);
  ASSERT_EQ(v->GetSeatPoint(1)->gameObject().children().size(), 1u);
  engine::GameObject& figure = *v->GetSeatPoint(1)->gameObject().children()[0];
  EXPECT_EQ(figure.transform().localScale().x, 0.0f);  // pops in from nothing
  // 0.45 s just outlasts the 0.4 s growth, so both the final scale and the seated count can be
  // read afterwards.
  scene.Seconds(0.45f);
  EXPECT_NEAR(figure.transform().localScale().x, k.scale, 1e-4f);
  EXPECT_EQ(v->SeatedCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RiderScale,
                         ::testing::Values(ScaleCase{kCarpetSet, 0, VehicleType::MagicCarpet, 0.4f},
                                           ScaleCase{kCarpetSet, 3, VehicleType::MagicCarpet, 0.4f / 1.89f},
                                           ScaleCase{kSwordSet, 0, VehicleType::FlySword, 0.4f},
                                           ScaleCase{kSwordSet, 3, VehicleType::FlySword, 0.4f / 1.89f}));

// ---- passengers from the waiting area ----

struct BandageCase {
  int set;
  const char* bandages;
};

class RiderBandages : public ::testing::TestWithParam<BandageCase> {};

TEST_P(RiderBandages, OnlyTheWaitingAreaPassengerWearsThem) {
  RiderScene scene(GetParam().set);
  auto* v = scene.Build<BaseVehicleWithPeople>(SkinType::Blue, 1);
  ASSERT_NE(v, nullptr);
  MoveComponent* hurt = scene.Walker(SkinType::Blue, 3);
  hurt->gameObject().SetActive(false);  // the waiting area keeps it out of sight
  MoveComponent* special = scene.Walker(SkinType::Blue, 3, true);

  v->AddHurtPlayer(hurt);        // a normal one, with a place kept for a special passenger
  v->AddPeopleToCar(special);    // reserved after it, still takes seat 0
  v->FlyToTarget(special, {});
  scene.Seconds(2.0f);

  ASSERT_EQ(v->_peoples.size(), 2u);
  // _peoples follows the order of seating, not the seat numbers: the waiting-area passenger sits
  // down while the special one is still in the air, so index 0 is the figure on seat 1.
  engine::GameObject& hurtFigure = *v->_peoples[0];
  engine::GameObject& specialFigure = *v->_peoples[1];
  EXPECT_EQ(SeatOf(*v, hurtFigure), 1);
  EXPECT_EQ(SeatOf(*v, specialFigure), 0);
  EXPECT_EQ(Bandages(hurtFigure), GetParam().bandages);
  EXPECT_EQ(Bandages(specialFigure), "");
  EXPECT_TRUE(specialFigure.GetComponent<PlayerSkin>()->isSpecial);
  EXPECT_FALSE(hurt->gameObject().activeSelf());

  // The figure goes back to the pool with its bandages; the next rider that
  // takes it from there shows none.
  v->Init(0);
  EXPECT_EQ(v->SeatedCount(), 0);
  // Seat 2 was empty during the first ride, so the figure found on it can only come from this
  // call.
  v->AddCustomer(2, false, false);
  ASSERT_EQ(v->GetSeatPoint(2)->gameObject().children().size(), 1u);
  EXPECT_EQ(Bandages(*v->GetSeatPoint(2)->gameObject().children()[0]), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RiderBandages,
                         ::testing::Values(BandageCase{kCarpetSet, "head"}, BandageCase{kSwordSet, "head+hand"}));

// ---- leaving and the pools ----

TEST(MagicCarpet, FilledWhileMovingLeavesItToTheQueue) {
  RiderScene scene(kCarpetSet);
  engine::LogCapture log;
  auto* v = scene.Build<MagicCarpetVehicleComponent>();
  // Set before any rider is added, so the flag is already up when the third pop-in ends. The
  // vehicle then counts as passed but makes no request of its own.
  v->IsBusMoving = true;
  for (int i = 0; i < 3; ++i) v->AddHurtPlayer(scene.Walker(SkinType::Red, 1));
  scene.Seconds(0.5f);
  EXPECT_TRUE(v->IsPass());
  EXPECT_EQ(DriveOffRequests(log), 0);
}

TEST(MagicCarpet, RecyclingReturnsRidersAndWalkersToThePools) {
  RiderScene scene(kCarpetSet);
  auto* v = scene.Build<MagicCarpetVehicleComponent>();
  for (int i = 0; i < 3; ++i) v->AddHurtPlayer(scene.Walker(SkinType::Red, 1));
  scene.Seconds(0.5f);
  // Both free counts are taken after seating, so the three riders and their three figures are
  // already out of the pools and the return must add exactly 3 to each.
  const int seatedFree = scene.pool->SeatPeopleCount(false);
  const int walkersFree = scene.pool->PeopleCount(false);

  v->ResycleSelf();

  EXPECT_EQ(v->SeatedCount(), 0);
  EXPECT_EQ(v->PeopleCount(), 0);
  EXPECT_EQ(scene.pool->SeatPeopleCount(false), seatedFree + 3);
  EXPECT_EQ(scene.pool->PeopleCount(false), walkersFree + 3);
  EXPECT_FALSE(v->gameObject().activeSelf());
}

TEST(MagicCarpet, APopInCutShortByANewRideIsNotCounted) {
  RiderScene scene(kCarpetSet);
  auto* v = scene.Build<MagicCarpetVehicleComponent>();
  v->AddCustomer(0, false, false);
  scene.Seconds(0.2f);
  // Init breaks in at 0.2 s of a 0.4 s pop-in. The next 0.4 s run past the moment it would have
  // ended, so an end step that was still pending would show up as a seated count of 1.
  v->Init(0);
  scene.Seconds(0.4f);
  EXPECT_EQ(v->SeatedCount(), 0);
  EXPECT_TRUE(v->GetSeatPoint(0)->gameObject().children().empty());
}

TEST(MagicCarpet, ChangeColorPaintsTheCarpet) {
  RiderScene scene(kCarpetSet);
  auto* v = scene.Build<MagicCarpetVehicleComponent>(SkinType::Green);
  // The size and null checks come first because the colour is used as an index, and because two
  // null pointers would compare equal in the last line.
  ASSERT_GE(scene.skins->Buses().size(), 6u);
  ASSERT_NE(scene.skins->Buses()[static_cast<size_t>(SkinType::Green)], nullptr);
  EXPECT_EQ(Slot(v->bodyRender.get()), scene.skins->Buses()[static_cast<size_t>(SkinType::Green)].get());
}

// ---- the sword's tail ----

TEST(FlySword, TailShowsFromTheStartOfADriveToItsArrival) {
  RiderScene scene(kSwordSet);
  auto* v = scene.Build<FlySwordVehicleComponent>();
  engine::ParticleSystem* tail = v->tailEffect.get();
  ASSERT_NE(tail, nullptr);
  EXPECT_FALSE(tail->isPlaying());

  bool arrived = false;
  v->DriveMove(v->transform().position() + engine::Vec3{5, 0, 0}, 0.6f, [&] { arrived = true; });
  // No time has passed since DriveMove, so the tail has to be started by the call itself and not
  // by the first step of the move.
  EXPECT_TRUE(tail->isPlaying());
  scene.Seconds(0.3f);
  EXPECT_TRUE(tail->isPlaying());
  const float t = scene.Until([&] { return arrived; });
  EXPECT_GT(t, 0);
  EXPECT_FALSE(tail->isPlaying());
}

TEST(FlySword, InitStopsATailThatACutShortDriveLeftOn) {
  RiderScene scene(kSwordSet);
  auto* v = scene.Build<FlySwordVehicleComponent>();
  v->DriveMove({20, 0, 8}, 0.6f, {});
  scene.Seconds(0.2f);
  v->ResycleSelf();  // the move's end step never comes
  v->gameObject().SetActive(true);
  // Started by hand so that the tail is surely playing when Init runs; the result then does not
  // depend on what recycling did to it.
  v->tailEffect->Play();
  v->Init(0);
  EXPECT_FALSE(v->tailEffect->isPlaying());
}

}  // namespace
