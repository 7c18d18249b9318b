// Seating on the seated vehicles: the pop-in of the seated figure, the seat
// marks, the drive-off request, boarding from the waiting area and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "passengers/tromble_equip_component.h"
#include "seated_scene.h"
#include "vehicles/bus_component.h"

using namespace engine;
using seated_test::SeatedScene;

namespace {

// Boards passengers on the bus sets 1 and 11 and follows them from reservation to a counted,
// seated figure, then through a reset or a recycle into the next ride. SeatedScene hands out a
// pooled vehicle that is already painted and initialised; Board reserves and starts the walk, and
// UntilSeated steps past the walk and the pop-in. Nothing moves until time is stepped, so each
// check depends on how many seconds ran before it. Drive-off requests are counted partly from log
// lines, so a LogCapture has to exist before the boarding it observes.
TEST(SeatedVehicleTest, AnArrivingPassengerPopsInOnItsSeatAtTheSeatedScale) {
  struct Case {
    int savedSkin;
    bool special;
    float scale;
    const char* what;
  } cases[] = {
      {0, false, 0.35f, "first model"},
      {3, false, 0.35f / 1.89f, "another model"},
      {0, true, 0.35f / 1.89f, "special figure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The special figure is tried on set 11 with one place kept for it by Init. It shrinks by 1.89
    // even with the first model saved, to about 0.185 instead of 0.35.
    SeatedScene s(c.special ? 11 : 1, c.savedSkin);
    auto* bus = s.Vehicle(SkinType::Green, c.special ? 1 : 0);
    ASSERT_NE(bus, nullptr);
    MoveComponent* p = s.Walker(SkinType::Green, c.special);
    LogCapture log;
    s.Board(*bus, *p);
    s.Seconds(0.5f);  // 3.1 units at 8 a second: arrived, the pop-in under way

    EXPECT_FALSE(p->gameObject().activeSelf()) << "the walker is hidden on arrival";
    GameObject* figure = seated_test::SeatedFigureOn(bus->GetSeatPoint(0));
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->activeInHierarchy());
    // The walk took about 0.39 s of the 0.5 s, so the figure is roughly 0.11 s into its 0.4 s
    // growth. The seat material, the log line and the sparkle must already be there, since they
    // belong to the arrival and not to the end of the growth.
    EXPECT_LT(figure->transform().localScale().x, c.scale) << "still popping in";
    EXPECT_EQ(SeatedScene::MaterialName(bus->GetSeat(0)), "seat taken") << "seat material 1";
    EXPECT_TRUE(log.Has(LogLevel::Info, "震动Selection"));
    ASSERT_GE(StackObjectsManager::Instance()->objectCount(), 1) << "the seat sparkle";
    // Each case builds its own scene, so object 0 is the sparkle of this arrival. It appears half
    // a unit above the seat point.
    Vec3 sparkle = StackObjectsManager::Instance()->objects()[0]->transform().position();
    EXPECT_NEAR(sparkle.y, bus->GetSeatPoint(0)->position().y + 0.5f, 1e-3f);

    s.Seconds(0.45f);
    EXPECT_NEAR(figure->transform().localScale().x, c.scale, 1e-4f);
    EXPECT_EQ(figure->transform().localPosition(), Vec3{});
    EXPECT_EQ(bus->SeatedCount(), 1);
    auto* skin = figure->GetComponentInChildren<PlayerSkin>(true);
    EXPECT_EQ(skin->isSpecial, c.special);
    if (c.special) {
      auto* animator = figure->GetComponentInChildren<Animator>(true);
      ASSERT_NE(animator, nullptr);
      EXPECT_TRUE(animator->IsInState("specialSeat"));
    }
    auto* equip = figure->GetComponentInChildren<TrombleEquipComponent>(true);
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->headBengdai->activeSelf()) << "a walked-in passenger has no bandages";
  }
}

TEST(SeatedVehicleTest, TheBusAsksToDriveOffWhenItsThirdFigureHasPoppedIn) {
  SeatedScene s;
  auto* bus = s.Vehicle(SkinType::Blue);
  LogCapture log;
  std::vector<MoveComponent*> riders;
  // The start points lie at x = -1, 0 and 1. The outer two walk about 3.26 units, or 0.41 s, which
  // still fits in UntilSeated's 0.95 s together with the 0.4 s pop-in.
  for (int i = 0; i < 3; ++i) riders.push_back(s.Walker(SkinType::Blue, false, {static_cast<float>(i) - 1, 0, 3.5f}));
  for (MoveComponent* p : riders) bus->AddPeopleToCar(p);
  // Three reservations make the bus filled although nobody has moved yet. IsPass is the later
  // condition and needs three figures that have finished growing.
  EXPECT_TRUE(bus->IsFilled());
  EXPECT_FALSE(bus->IsPass());

  for (MoveComponent* p : riders) {
    bus->PeopleMoveToCar(p, seated_test::kBoardingPoint, {});
    // Riders come in one at a time, so the check below sees the bus with one and then two seated
    // and would catch a request made too early.
    s.UntilSeated();
    if (p != riders.back()) {
      EXPECT_EQ(SeatedScene::DriveOffRequests(log, "Bus"), 0) << bus->SeatedCount();
    }
  }
  EXPECT_TRUE(bus->IsPass());
  EXPECT_EQ(SeatedScene::DriveOffRequests(log, "Bus"), 1);
  for (int seat = 0; seat < 3; ++seat) {
    EXPECT_NE(seated_test::SeatedFigureOn(bus->GetSeatPoint(seat)), nullptr) << seat;
    EXPECT_EQ(SeatedScene::MaterialName(bus->GetSeat(seat)), "seat taken") << seat;
  }
}

TEST(SeatedVehicleTest, AVehicleFilledWhileAStationMovesItDoesNotAskToDriveOff) {
  SeatedScene s;
  auto* bus = s.Vehicle(SkinType::Red);
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    MoveComponent* p = s.Walker(SkinType::Red);
    bus->AddPeopleToCar(p);
    bus->FlyToTarget(p, {});
  }
  // The flights have been started, but no time has run yet, so the flag is up before the first
  // landing. The 2 s that follow cover the flights and the pop-ins.
  bus->IsBusMoving = true;
  s.Seconds(1.5f + 0.5f);
  EXPECT_TRUE(bus->IsPass());
  EXPECT_EQ(SeatedScene::DriveOffRequests(log, "Bus"), 0);
}

TEST(SeatedVehicleTest, AWaitingPassengerSitsBySeatRuleWithBandagesAndIsNotCountedAgain) {
  SeatedScene s(11);
  auto* bus = s.Vehicle(SkinType::Pink, 1);
  MoveComponent* p = s.Walker(SkinType::Pink);
  p->gameObject().SetActive(false);  // the waiting area keeps it hidden
  // No AddPeopleToCar comes before this: AddHurtPlayer makes the reservation itself, which is why
  // PeopleCount must end at 1. There is no walk either, so 0.45 s is enough for the figure to
  // finish.
  bus->AddHurtPlayer(p);
  s.Seconds(0.45f);

  EXPECT_EQ(seated_test::SeatedFigureOn(bus->GetSeatPoint(0)), nullptr) << "seat 0 stays kept for a special passenger";
  GameObject* figure = seated_test::SeatedFigureOn(bus->GetSeatPoint(1));
  ASSERT_NE(figure, nullptr);
  auto* equip = figure->GetComponentInChildren<TrombleEquipComponent>(true);
  EXPECT_TRUE(equip->headBengdai->activeSelf());
  EXPECT_TRUE(equip->rightHandBengdai->activeSelf());
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_EQ(bus->PeopleCount(), 1);
}

TEST(SeatedVehicleTest, InitReturnsTheSeatedFiguresAndFreesEverySeat) {
  SeatedScene s;
  auto* bus = s.Vehicle(SkinType::Yellow);
  for (int i = 0; i < 2; ++i) {
    MoveComponent* p = s.Walker(SkinType::Yellow);
    bus->AddPeopleToCar(p);
    bus->FlyToTarget(p, {});
  }
  s.Seconds(2.0f);
  ASSERT_EQ(bus->SeatedCount(), 2);
  // Read while both figures are out of the pool, so the rise of 2 after Init is exactly the two
  // riders.
  const int pooledBefore = s.pool->SeatPeopleCount(false);

  bus->Init(0);

  EXPECT_EQ(bus->SeatedCount(), 0);
  EXPECT_EQ(s.pool->SeatPeopleCount(false), pooledBefore + 2);
  for (int seat = 0; seat < 3; ++seat) {
    EXPECT_EQ(seated_test::SeatedFigureOn(bus->GetSeatPoint(seat)), nullptr) << seat;
    EXPECT_EQ(SeatedScene::MaterialName(bus->GetSeat(seat)), "seat free") << seat;
  }
}

TEST(SeatedVehicleTest, RecyclingReturnsFiguresPassengersAndTheVehicle) {
  SeatedScene s;
  auto* bus = s.Vehicle(SkinType::Purple);
  MoveComponent* p = s.Walker(SkinType::Purple);
  s.Board(*bus, *p);
  s.UntilSeated();
  ASSERT_EQ(bus->SeatedCount(), 1);

  bus->ResycleSelf();

  EXPECT_EQ(bus->SeatedCount(), 0);
  EXPECT_EQ(bus->PeopleCount(), 0);
  // The scene made one walker and one seated figure, so one free object in each pool accounts for
  // both of them.
  EXPECT_EQ(s.pool->SeatPeopleCount(false), 1);
  EXPECT_EQ(s.pool->PeopleCount(false), 1);
  EXPECT_FALSE(bus->gameObject().activeSelf());
}

TEST(SeatedVehicleTest, TheSeatedFiguresComeBackFromThePoolForTheNextRide) {
  SeatedScene s;
  auto* bus = s.Vehicle(SkinType::Blue);
  MoveComponent* first = s.Walker(SkinType::Blue);
  s.Board(*bus, *first);
  s.UntilSeated();
  // The pointer is kept so that the second ride can be compared with it. The colours differ on
  // purpose: a figure used on a blue bus must serve a red one too.
  GameObject* figure = seated_test::SeatedFigureOn(bus->GetSeatPoint(0));
  bus->ResycleSelf();
  s.pool->SetBus(bus);  // the vehicle pool's own hand-back; a bus already pooled stays once

  auto* again = s.Vehicle(SkinType::Red);
  EXPECT_EQ(again, bus) << "the pool hands the same bus back";
  MoveComponent* second = s.Walker(SkinType::Red);
  s.Board(*again, *second);
  s.UntilSeated();
  EXPECT_EQ(seated_test::SeatedFigureOn(again->GetSeatPoint(0)), figure);
  // The one figure in the pool was taken out again, so none is left free. A count of 1 would mean
  // a new figure had been built beside it.
  EXPECT_EQ(s.pool->SeatPeopleCount(false), 0);
}

TEST(SeatedVehicleTest, APopInCutShortByARecycleIsNotCountedInTheNextRide) {
  SeatedScene s;
  auto* bus = s.Vehicle(SkinType::Blue);
  MoveComponent* early = s.Walker(SkinType::Blue);
  s.Board(*bus, *early);
  s.Seconds(0.5f);  // arrived, the pop-in under way
  // The count rises only when a pop-in ends, so a figure that is already visible on its seat still
  // leaves it at 0.
  ASSERT_EQ(bus->SeatedCount(), 0);
  bus->ResycleSelf();
  s.pool->SetBus(bus);
  auto* again = s.Vehicle(SkinType::Red);
  ASSERT_EQ(again, bus);

  LogCapture log;
  std::vector<MoveComponent*> riders;
  for (int i = 0; i < 3; ++i) riders.push_back(s.Walker(SkinType::Red, false, {static_cast<float>(i) - 1, 0, 3.5f}));
  for (MoveComponent* p : riders) again->AddPeopleToCar(p);
  for (MoveComponent* p : riders) {
    again->PeopleMoveToCar(p, seated_test::kBoardingPoint, {});
    s.UntilSeated();
    if (p != riders.back()) {
      // If the cut-short pop-in were counted in this ride, the total would reach three with the
      // second rider and the request would come one passenger early. This check inside the loop
      // would catch that.
      EXPECT_EQ(SeatedScene::DriveOffRequests(log, "Bus"), 0) << again->SeatedCount();
    }
  }
  EXPECT_EQ(again->SeatedCount(), 3);
  EXPECT_EQ(SeatedScene::DriveOffRequests(log, "Bus"), 1) << "it leaves full, once";
}

}  // namespace
