// The bus queue: building from the colour counts and from the plan, the
// vehicle change with its timings, the win, a vehicle that arrives full,
// the prop buttons, the fill-bus routine and the level reset.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "passengers/seat_row_scene.h"

namespace seat_test {
namespace {

using vehicle_test::QueueVehicle;
using vehicle_test::RunUntil;

// Gives each test a scene of its own, already run for 40 frames, with the game state at Start and
// an empty plan. Tests build the queue with Plan, or park a single vehicle, and then step the
// scene's world.
class BusQueueTest : public ::testing::Test {
 protected:
  BusQueueTest() {
    s.world.Run(40, kDt);
    // The state is global to the process, so a Pass reached by an earlier test would otherwise
    // still stand.
    GameState::SetStart();
  }
  // BusComponents holds the vehicles behind the current and the next one, so Queued(0) is the
  // third in line. The index must be below the list's size; a vehicle of another type gives null.
  QueueVehicle* Queued(size_t i) const { return dynamic_cast<QueueVehicle*>(s.queue->BusComponents[i].get()); }
  // Lists the colours in the order of departure: current, next, then the waiting ones. An empty
  // current or next place is left out.
  std::vector<SkinType> QueueColours() const {
    std::vector<SkinType> out;
    for (BaseVehicleMono* v : {s.queue->CurrentBus.get(), s.queue->NextBus.get()})
      if (v) out.push_back(v->skinType);
    for (auto& r : s.queue->BusComponents) out.push_back(r->skinType);
    return out;
  }
  // Three reservations, then the three seated figures: the last asks for the drive-off.
  // Pool figures: the vehicle's recycling hands its riders to the pool.
  static void FillAndSeat(BaseVehicleMono& bus, SeatRowScene& scene) {
    for (int i = 0; i < bus.Capacity(); ++i) bus.AddPeopleToCar(scene.Make(bus.skinType));
    // The drive-off starts inside the last of these calls, so its effects can be checked as soon
    // as FillAndSeat returns.
    for (int i = 0; i < bus.Capacity(); ++i) bus.AddCustomer(i, false, false);
  }
  // Creates the vehicles first and then calls Init, which makes the first one current and the
  // second one next. With Init first there would be nothing to hand out.
  void Plan(std::initializer_list<std::pair<SkinType, int>> vehicles) {
    for (auto [colour, special] : vehicles) s.queue->TrombleCreateBus(colour, special);
    s.queue->Init([this] { ++driveOffs; });
  }

  // Declared before the scene, so it exists while the scene is built and until after it is
  // destroyed.
  engine::LogCapture log;
  SeatRowScene s;
  int driveOffs = 0;
};

// ---- building ----

TEST_F(BusQueueTest, ColourCountsBuildOneVehiclePerColourAndPassInColourOrder) {
  // Clears all six colours, so that only the counts set below can build vehicles.
  for (int c = 0; c < 6; ++c) s.skins->SkinCount[static_cast<SkinType>(c)] = 0;
  s.skins->SkinCount[SkinType::Red] = 4;
  s.skins->SkinCount[SkinType::Blue] = 6;
  s.skins->SkinCount[SkinType::Yellow] = 3;

  s.queue->TrombleInitFindAllBus();

  // Three passengers make one vehicle, and a pass takes at most one vehicle from a colour. The
  // first pass builds Blue, Yellow and Red, the second only Blue from its remaining three: 6/3 +
  // 3/3 + 4/3 gives 2 + 1 + 1 = 4.
  EXPECT_EQ(QueueColours(), (std::vector<SkinType>{SkinType::Blue, SkinType::Yellow, SkinType::Red, SkinType::Blue}));
  EXPECT_EQ(log.Count("8898:找到了一辆"), 4);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "8898:找到了一辆Yellow的车"));
  EXPECT_EQ(s.skins->SkinCount[SkinType::Red], 1) << "a remainder builds no vehicle";
  EXPECT_EQ(s.skins->SkinCount[SkinType::Blue], 0);
  for (BaseVehicleMono* v : {s.queue->CurrentBus.get(), s.queue->NextBus.get()}) {
    EXPECT_EQ(v->specialCount, 0);
    EXPECT_EQ(static_cast<QueueVehicle*>(v)->paintedColour, v->skinType);
  }
  // Parked: the current one standing at the boarding place, the next at its waiting place.
  EXPECT_EQ(s.queue->CurrentBus->transform().parent(), s.station->GetCurrentTran());
  EXPECT_FALSE(s.queue->CurrentBus->IsBusMoving);
  EXPECT_EQ(s.queue->NextBus->transform().parent(), s.station->GetNextTran());
  EXPECT_EQ(Queued(0)->transform().parent(), s.station->GetLastTran());
  EXPECT_EQ(Queued(0)->transform().localPosition(), engine::Vec3{});

  // Until the reset, a second call builds nothing.
  s.skins->SkinCount[SkinType::Green] = 3;
  s.queue->TrombleInitFindAllBus();
  EXPECT_EQ(log.Count("8898:找到了一辆"), 4);
}

TEST_F(BusQueueTest, PlanBuildsEachVehicleWithItsColourAndSpecialPlaces) {
  Plan({{SkinType::Red, 0}, {SkinType::Green, 1}, {SkinType::Blue, 2}});
  EXPECT_EQ(QueueColours(), (std::vector<SkinType>{SkinType::Red, SkinType::Green, SkinType::Blue}));
  EXPECT_EQ(s.queue->NextBus->specialCount, 1);
  EXPECT_EQ(Queued(0)->specialCount, 2);
  EXPECT_EQ(Queued(0)->paintedColour, SkinType::Blue);
  EXPECT_TRUE(s.queue->CurrentBus->gameObject().activeInHierarchy());
  EXPECT_EQ(s.queue->CurrentBus->transform().position(), s.station->GetCurrentTran()->position());
}

TEST_F(BusQueueTest, ALevelWithFewerThanTwoVehiclesReadsNoMissingOne) {
  s.queue->Init(nullptr);  // nothing built
  EXPECT_FALSE(s.queue->CurrentBus);
  // None matches no passenger, so the blue one tapped below goes to the waiting area's first seat.
  EXPECT_EQ(s.queue->TrombleGetCurrentBusSkinType(), SkinType::None);
  // With no current vehicle this has to return without touching one.
  s.queue->DriveBus();
  MoveComponent* p = s.PlaceAndTap(0, SkinType::Blue);
  EXPECT_EQ(s.Seated()[0], p);

  // A lone vehicle becomes current with no next behind it, so its drive-off is also the last and
  // leads to the win.
  s.queue->TrombleCreateBus(SkinType::Blue, 0);
  s.queue->Init(nullptr);
  EXPECT_FALSE(s.queue->NextBus);
  FillAndSeat(*s.Current(), s);
  float t = RunUntil(s.world, 1.0f, [] { return GameState::CurrentState == GameStateType::Pass; });
  EXPECT_NEAR(t, 0.5f, 0.02f);
}

// ---- the vehicle change ----

TEST_F(BusQueueTest, DriveOffPromotesAfterHalfASecondAndTheArrivalAfterSixTenths) {
  // At 0 s red leaves and green sets off. At 0.5 s red goes to the pool and green becomes current
  // while still moving. At 0.6 s green stands at the boarding place and blue starts towards the
  // waiting place.
  Plan({{SkinType::Red, 0}, {SkinType::Green, 0}, {SkinType::Blue, 0}});
  QueueVehicle* red = s.Current();
  QueueVehicle* green = s.Next();
  QueueVehicle* blue = Queued(0);
  s.game->propBtnInteractable = {{1, true}, {2, true}};
  // Counted after Plan has taken its vehicles, so the only change to expect is red coming back.
  const int pooled = s.pool->BusCount();

  FillAndSeat(*red, s);
  EXPECT_EQ(driveOffs, 1) << "the board's callback runs with the drive-off";
  EXPECT_FALSE(s.game->propBtnInteractable[1]);
  EXPECT_FALSE(s.game->propBtnInteractable[2]);
  EXPECT_TRUE(red->IsBusMoving);
  EXPECT_TRUE(green->IsBusMoving);

  float promoted = RunUntil(s.world, 1.0f, [&] { return s.queue->CurrentBus.get() == green; });
  EXPECT_NEAR(promoted, 0.5f, 0.02f);
  // The next place stays empty for the last tenth of a second, until green has arrived and blue
  // moves up.
  EXPECT_FALSE(s.queue->NextBus);
  EXPECT_TRUE(green->IsBusMoving) << "nobody boards it yet";
  EXPECT_EQ(s.pool->BusCount(), pooled + 1);
  EXPECT_FALSE(red->gameObject().activeSelf());

  float arrived = RunUntil(s.world, 1.0f, [&] { return !green->IsBusMoving; });
  EXPECT_NEAR(promoted + arrived, 0.6f, 0.02f);
  EXPECT_EQ(green->transform().position(), s.station->GetCurrentTran()->position());
  EXPECT_EQ(s.queue->NextBus.get(), blue);
  EXPECT_TRUE(blue->IsBusMoving) << "on its way to the waiting place";
  EXPECT_TRUE(s.game->propBtnInteractable[1]);
  EXPECT_TRUE(s.game->propBtnInteractable[2]);
  s.Seconds(0.2f);
  EXPECT_EQ(blue->transform().position(), s.station->GetNextTran()->position());
  EXPECT_TRUE(s.queue->BusComponents.empty());
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
}

TEST_F(BusQueueTest, APassengerTappedWhileThePromotedVehicleMovesInTakesASeatAndBoardsOnArrival) {
  Plan({{SkinType::Red, 0}, {SkinType::Blue, 0}});
  QueueVehicle* blue = s.Next();
  FillAndSeat(*s.Current(), s);
  // Falls between the promotion at 0.5 s and the arrival at 0.6 s; the two asserts stop the test
  // if that gap is missed.
  s.Seconds(0.52f);
  ASSERT_EQ(s.queue->CurrentBus.get(), blue);
  ASSERT_TRUE(blue->IsBusMoving);

  MoveComponent* p = s.PlaceAndTap(0, SkinType::Blue);
  EXPECT_EQ(s.At(1, 0), nullptr);
  EXPECT_EQ(s.Seated()[0], p);
  // The colour matches, but a moving vehicle takes no reservation; the passenger gets one from the
  // waiting area once the vehicle stands.
  EXPECT_FALSE(blue->HasReserved(*p));
  s.Seconds(2.0f);
  EXPECT_TRUE(blue->HasReserved(*p));
  EXPECT_EQ(s.Seated()[0], nullptr);
}

TEST_F(BusQueueTest, TheLastVehicleLeavingWinsHalfASecondLaterUnlessTheLevelIsLost) {
  for (bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "already lost" : "playing");
    auto scene = std::make_unique<SeatRowScene>();
    // The first round ends in Pass. Without this the second would find Pass at once and look like
    // a win.
    GameState::SetStart();
    scene->levels->isGameOver = lost;
    log.Clear();
    QueueVehicle* bus = scene->ParkCurrent(SkinType::Red);
    scene->game->propBtnInteractable = {{1, true}, {2, true}};
    FillAndSeat(*bus, *scene);

    float t = RunUntil(scene->world, 1.0f, [] { return GameState::CurrentState == GameStateType::Pass; });
    if (lost) {
      // Negative because the limit of 1 s passed without a win.
      EXPECT_LT(t, 0.0f);
      EXPECT_FALSE(log.Contains("游戏胜利"));
    } else {
      EXPECT_NEAR(t, 0.5f, 0.02f);
      EXPECT_EQ(log.Count("游戏胜利"), 1);
    }
    EXPECT_FALSE(scene->queue->CurrentBus);
    EXPECT_FALSE(scene->game->propBtnInteractable[1]) << "off for good after the last drive-off";
    EXPECT_FALSE(scene->game->propBtnInteractable[2]);
    scene.reset();
  }
}

TEST_F(BusQueueTest, AVehicleFilledByTheWaitingAreaLeavesAgainAFifthOfASecondAfterArriving) {
  Plan({{SkinType::Red, 0}, {SkinType::Blue, 0}, {SkinType::Green, 0}});
  QueueVehicle* blue = s.Next();
  // These three fill blue from the waiting area when red drives off, while blue is still the next
  // vehicle.
  for (int i = 0; i < 3; ++i) s.area->AddPeople(s.Make(SkinType::Blue));

  FillAndSeat(*s.Current(), s);
  EXPECT_TRUE(blue->IsPass()) << "seated from the waiting area before it moved in";
  // Both conditions are needed: blue is current from the promotion on, but has arrived only when
  // it stops moving.
  float arrived = RunUntil(s.world, 1.0f, [&] { return s.queue->CurrentBus.get() == blue && !blue->IsBusMoving; });
  ASSERT_GT(arrived, 0.0f);
  EXPECT_FALSE(s.game->propBtnInteractable[1]) << "on and at once off again";
  float left = RunUntil(s.world, 1.0f, [&] { return blue->IsBusMoving; });
  EXPECT_NEAR(left, 0.2f, 0.02f);
  // One call for red and one for blue.
  EXPECT_EQ(driveOffs, 2);
}

TEST_F(BusQueueTest, TheDelayedDriveOffOfAFullArrivalDoesNotFireAfterAReset) {
  Plan({{SkinType::Red, 0}, {SkinType::Blue, 0}});
  QueueVehicle* blue = s.Next();
  for (int i = 0; i < 3; ++i) s.area->AddPeople(s.Make(SkinType::Blue));
  FillAndSeat(*s.Current(), s);
  // Stops at the arrival, so the reset below falls into the 0.2 s before the full vehicle would
  // leave again.
  ASSERT_GT(RunUntil(s.world, 1.0f, [&] { return s.queue->CurrentBus.get() == blue && !blue->IsBusMoving; }), 0.0f);

  s.queue->TrombleResycleAllBus();
  s.row->ClearAllGrisTromble();
  // Puts a new vehicle in the current place, where a drive-off left over from before the reset
  // would move it.
  QueueVehicle* fresh = s.ParkCurrent(SkinType::Yellow);
  log.Clear();
  // Longer than the 0.2 s delay and the 0.5 s to the win together, so either would show.
  s.Seconds(1.0f);
  EXPECT_EQ(s.queue->CurrentBus.get(), fresh);
  EXPECT_FALSE(fresh->IsBusMoving);
  EXPECT_FALSE(log.Contains("游戏胜利"));
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
}

TEST_F(BusQueueTest, ResetReturnsEveryVehicleOfTheQueueToThePool) {
  Plan({{SkinType::Red, 0}, {SkinType::Green, 0}, {SkinType::Blue, 0}, {SkinType::Pink, 0}});
  const int pooled = s.pool->BusCount();
  s.queue->TrombleResycleAllBus();
  EXPECT_FALSE(s.queue->CurrentBus);
  EXPECT_FALSE(s.queue->NextBus);
  EXPECT_TRUE(s.queue->BusComponents.empty());
  EXPECT_TRUE(s.queue->DeleteListBus.empty());
  // The current one, the next one and the two behind them.
  EXPECT_EQ(s.pool->BusCount(), pooled + 4);
  for (auto& point : s.station->points) EXPECT_EQ(point->childCount(), 0);

  // The pool gives them back for the next level.
  Plan({{SkinType::Yellow, 0}});
  // One of the four is taken out again, so the plan was served from the pool: 4 - 1 = 3.
  EXPECT_EQ(s.pool->BusCount(), pooled + 3);
  EXPECT_EQ(s.Current()->paintedColour, SkinType::Yellow);
  EXPECT_TRUE(s.Current()->seated.empty());
}

// ---- prop buttons ----

TEST_F(BusQueueTest, PropButtonsFollowTheLimitsTheDevelopSwitchAndTheBossChange) {
  struct Case {
    const char* name;
    bool isStay;
    bool boss;
    bool develop;
    // Decides button 2: one use leaves it on, two switch it off.
    int hitUses;
    // Decides button 1 in the same way, with its own count.
    int fillUses;
    bool hit;   // button 2 afterwards
    bool fill;  // button 1 afterwards
  };
  // Buttons start on for isStay false and off for isStay true.
  const Case cases[] = {
      {"moving: both off", false, false, false, 0, 0, false, false},
      {"stopped, within limits", true, false, false, 0, 1, true, true},
      {"stopped, hit car used up", true, false, false, 2, 0, false, true},
      {"stopped, fill-bus used up", true, false, false, 1, 2, true, false},
      {"develop mode ignores the limits", true, false, true, 2, 2, true, true},
      {"boss change, stopped: untouched", true, true, false, 0, 0, false, false},
      {"boss change, moving: untouched", false, true, false, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.levels->isBossChange = c.boss;
    // Static, so the value outlives the test. The last row sets it to false, which is what later
    // tests find; keep a row without develop mode at the end.
    GameManager::IsDevelopMode = c.develop;
    s.car->currentLevelCount = c.hitUses;
    s.items->useItemCount = c.fillUses;
    // Starts both buttons opposite to isStay, so a call that wrongly changes them during a boss
    // change is noticed.
    s.game->propBtnInteractable = {{0, false}, {1, !c.isStay}, {2, !c.isStay}};
    s.queue->UpdatePropButtons(c.isStay);
    EXPECT_EQ(s.game->propBtnInteractable[2], c.hit);
    EXPECT_EQ(s.game->propBtnInteractable[1], c.fill);
    EXPECT_FALSE(s.game->propBtnInteractable[0]) << "the add-seat button is never touched";
  }
}

// ---- fill-bus prop ----

TEST_F(BusQueueTest, FillBusTakesOnePassengerOfTheNeededKindPerFrameThenReoutlines) {
  QueueVehicle* bus = s.ParkCurrent(SkinType::Blue, 1);
  MoveComponent* already = vehicle_test::MakePassenger(SkinType::Blue, false);
  // Takes one of the two normal places, which leaves a special and a normal one and so two
  // attempts.
  bus->AddPeopleToCar(already);
  MoveComponent* ordinary = s.Place(0, 1, SkinType::Blue);
  MoveComponent* special = s.Place(0, 4, SkinType::Blue, true);
  s.Place(0, 2, SkinType::Blue);
  // Nothing has outlined this passenger yet, so its CanMove turning true marks the moment of the
  // re-outline.
  MoveComponent* watched = s.Place(0, 7, SkinType::Yellow);
  ASSERT_FALSE(watched->CanMove);
  log.Clear();

  s.queue->AddCurrentPTrombleeople();
  EXPECT_EQ(log.Count("skinType = Blue"), 1) << "the first attempt in the frame of the use";
  EXPECT_TRUE(bus->HasReserved(*special)) << "the special place first";
  s.world.Step(kDt);
  EXPECT_EQ(log.Count("skinType = Blue"), 2);
  EXPECT_TRUE(bus->HasReserved(*ordinary));
  s.world.Step(kDt);
  EXPECT_FALSE(watched->CanMove);
  s.world.Step(kDt);
  EXPECT_TRUE(watched->CanMove) << "re-outlined two frames after the last attempt";
  // No third attempt, although another blue passenger still stands in the row: the vehicle has no
  // free place left.
  EXPECT_EQ(log.Count("skinType = Blue"), 2);

  s.Seconds(1.6f);
  // The list is special, already, ordinary, which gives seats 0, 1 and 2. The passenger on seat 1
  // was only reserved and never walked in, so it is not recorded.
  EXPECT_EQ(bus->seated, (std::vector<vehicle_test::Seated>{{0, true, false}, {2, false, false}}));
}

TEST_F(BusQueueTest, FillBusCountsASearchThatFindsNoneOfTheNeededKindAsSpent) {
  QueueVehicle* bus = s.ParkCurrent(SkinType::Blue, 1);
  MoveComponent* ordinary = s.Place(0, 1, SkinType::Blue);
  log.Clear();

  s.queue->AddCurrentPTrombleeople();
  s.Seconds(0.2f);

  // The open special place is served first and stays open after a miss, so all three searches ask
  // for a special passenger and the normal places never get their turn.
  EXPECT_EQ(log.Count("skinType = Blue"), 3) << "one attempt per free place";
  EXPECT_EQ(log.Count("没有找到合适的人"), 3) << "the special place wants a special passenger";
  EXPECT_EQ(bus->PeopleCount(), 0);
  EXPECT_EQ(s.At(0, 1), ordinary) << "an ordinary passenger is not used up for it";
}

TEST_F(BusQueueTest, FillBusWithNoFreePlaceOnlyReoutlinesAFrameLater) {
  QueueVehicle* bus = s.ParkCurrent(SkinType::Blue);
  // Reserved but not seated: free places are counted from the reservations.
  for (int i = 0; i < 3; ++i) bus->AddPeopleToCar(vehicle_test::MakePassenger(SkinType::Blue, false));
  MoveComponent* watched = s.Place(0, 7, SkinType::Yellow);
  log.Clear();
  s.queue->AddCurrentPTrombleeople();
  EXPECT_FALSE(watched->CanMove);
  s.world.Step(kDt);
  EXPECT_TRUE(watched->CanMove);
  // The text stops before the colour, so an attempt for any colour would be counted.
  EXPECT_EQ(log.Count("skinType = "), 0);
}

}  // namespace
}  // namespace seat_test
