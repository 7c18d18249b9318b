// The waiting-seat row: routing of tapped passengers, seating, boarding from
// the seats, the seats-full rule with its offers and the revive, the seat
// looks and the level reset. Taps go through the real input path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "passengers/seat_row_scene.h"

namespace seat_test {
namespace {

using vehicle_test::QueueVehicle;

// Every test gets its own scene with the game started and 40 frames run, about 0.67 s, because a
// tap that ends in a shake is ignored in the first half second. Tests that go through a table
// build a further scene for each case, so that flags and seats from one case cannot reach the
// next.
class SeatRowTest : public ::testing::Test {
 protected:
  SeatRowTest() {
    s.world.Run(40, kDt);  // past the refusal shake's first half second
    GameState::SetStart();
  }
  void Settle(float seconds = 2.0f) { s.Seconds(seconds); }
  // Taps passengers of the colours into the exit row's first columns and lets them sit.
  std::vector<MoveComponent*> SeatAll(std::initializer_list<SkinType> colours) {
    // The passengers are tapped one after another with no frames awaited for a seat, and seats are
    // given out at the tap, so colour i lands in seat i. This holds only for colours that cannot
    // board the current vehicle. A fifth passenger fills the row, so the settling time may also
    // bring up the offer and stop the game clock.
    std::vector<MoveComponent*> out;
    int c = 0;
    for (SkinType colour : colours) out.push_back(s.PlaceAndTap(c++, colour));
    Settle();
    return out;
  }
  // Fills the current vehicle with reservations (no figures seated yet); pool
  // figures, since recycling the vehicle hands its riders to the pool.
  static void Reserve(SeatRowScene& scene, BaseVehicleMono& bus, int n) {
    // The riders take the vehicle's own colour. Reserving three fills the scene's three-seat
    // vehicle although nobody is seated in it yet.
    for (int i = 0; i < n; ++i) bus.AddPeopleToCar(scene.Make(bus.skinType));
  }

  SeatRowScene s;
};

// ---- routing ----

TEST_F(SeatRowTest, TappedPassengerBoardsTheCurrentVehicleOnlyWhenItCanTakeItNow) {
  // The second row is the plain boarding case. The rows after it change the colour, the movement,
  // the free places or the special places, so a wrong result points at the condition that was
  // misjudged.
  struct Case {
    const char* name;
    SkinType vehicle;  // None: no vehicle
    int specialPlaces;
    bool passengerSpecial;
    std::function<void(SeatRowScene&, BaseVehicleMono&)> arrange;
    bool boards;
  };
  const Case cases[] = {
      {"no vehicle", SkinType::None, 0, false, nullptr, false},
      {"same colour, standing, a place free", SkinType::Blue, 0, false, nullptr, true},
      {"other colour", SkinType::Red, 0, false, nullptr, false},
      {"moving", SkinType::Blue, 0, false, [](SeatRowScene&, BaseVehicleMono& b) { b.IsBusMoving = true; }, false},
      {"every place reserved", SkinType::Blue, 0, false,
       [](SeatRowScene& sc, BaseVehicleMono& b) { Reserve(sc, b, 3); }, false},
      {"special passenger, no special place", SkinType::Blue, 0, true, nullptr, false},
      {"special passenger, a special place", SkinType::Blue, 1, true, nullptr, true},
      {"ordinary passenger, every place kept for specials", SkinType::Blue, 3, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<SeatRowScene>();
    scene->world.Run(40, kDt);
    GameState::SetStart();
    // With no vehicle there is nothing to arrange, and bus stays null for the checks below.
    QueueVehicle* bus = c.vehicle == SkinType::None ? nullptr : scene->ParkCurrent(c.vehicle, c.specialPlaces);
    if (bus && c.arrange) c.arrange(*scene, *bus);

    MoveComponent* p = scene->PlaceAndTap(3, SkinType::Blue, c.passengerSpecial);
    // An accepted tap empties the cell at once, before the walk. Checking it here tells a missed
    // tap apart from a wrong choice of destination.
    ASSERT_EQ(scene->At(1, 3), nullptr) << "the tap was not taken";
    scene->Seconds(2.0f);

    // Evaluates to false without a vehicle, so the same line covers that row as well.
    EXPECT_EQ(bus && bus->HasReserved(*p), c.boards);
    if (c.boards) {
      EXPECT_EQ(p->transform().parent(), &bus->transform());
      EXPECT_FALSE(p->gameObject().activeSelf()) << "hidden on arrival at the boarding point";
      ASSERT_EQ(bus->seated.size(), 1u);
      // A passenger who boards directly is not registered with the row, so it cannot count towards
      // a full one.
      EXPECT_TRUE(scene->row->_moveComponents.empty());
    } else {
      // The row was empty, so a passenger turned away by the vehicle must be in the first seat.
      EXPECT_EQ(scene->seats[0]->moveComp.get(), p);
      EXPECT_TRUE(scene->seats[0]->IsArrived());
      EXPECT_EQ(p->transform().parent(), &scene->seats[0]->transform());
      engine::Vec3 at = p->transform().position(), seat = scene->seats[0]->transform().position();
      EXPECT_NEAR(at.x, seat.x, 1e-3);
      EXPECT_NEAR(at.z, seat.z, 1e-3);
      // A seated figure is raised above the seat's own position by this constant, while x and z
      // match the seat.
      EXPECT_NEAR(at.y, seat.y + TrombleGrisComponent::kSeatRaise, 1e-3);
      EXPECT_EQ(p->animState, PlayerAnimState::Idle);
    }
    GameState::SetNone();
  }
}

TEST_F(SeatRowTest, PassengersTakeTheFirstFreeUsableSeat) {
  std::vector<MoveComponent*> p = SeatAll({SkinType::Blue, SkinType::Red, SkinType::Yellow});
  EXPECT_EQ(s.Seated()[0], p[0]);
  EXPECT_EQ(s.Seated()[1], p[1]);
  EXPECT_EQ(s.Seated()[2], p[2]);
  // A freed middle seat is the first free one again.
  s.seats[1]->LeavePlayerTromble();
  // Seats 3 and 4 are free as well, so getting seat 1 shows the search starts from the front
  // again. The seat is held from the tap on, which is why no settling is needed before the check.
  MoveComponent* q = s.PlaceAndTap(5, SkinType::Green);
  EXPECT_EQ(s.Seated()[1], q);
  // Leaving the seat also took that passenger off the register: three, less one, plus the new one.
  EXPECT_EQ(s.row->_moveComponents.size(), 3u);
}

// ---- seats full ----

TEST_F(SeatRowTest, FifthPassengerClosesInputAtOnceAndItsArrivalOffersTheRevive) {
  // A red vehicle with places free is needed for an offer, and with no red passengers in the test
  // nobody boards it.
  s.ParkCurrent(SkinType::Red);
  SeatAll({SkinType::Blue, SkinType::Blue, SkinType::Yellow, SkinType::Green});
  ASSERT_TRUE(s.BoardOpen());

  MoveComponent* fifth = s.PlaceAndTap(4, SkinType::Pink);
  // The fifth seat is assigned at the tap, and that alone makes the row full. Input has to close
  // now, or a sixth passenger could be tapped while this one walks. The offer waits for the
  // arrival.
  EXPECT_EQ(s.Seated()[4], fifth);
  EXPECT_FALSE(s.BoardOpen()) << "closed while the fifth is still on its way";
  EXPECT_EQ(s.OfferedProp(), -1);

  Settle();
  EXPECT_EQ(s.OfferedProp(), 4);
  EXPECT_TRUE(std::any_cast<bool>(s.panel->Args[1]));
  EXPECT_TRUE(s.row->hasRevived);
  // The game clock stands still while the offer is up, so walks and drives pause until the scale
  // is set back to 1.
  EXPECT_EQ(s.TimeScale(), 0.0f);
  EXPECT_FALSE(s.BoardOpen());
}

TEST_F(SeatRowTest, ReviveMovesSeatsZeroAndOneToTheFirstTwoExtraSeats) {
  s.ParkCurrent(SkinType::Red);
  std::vector<MoveComponent*> p =
      SeatAll({SkinType::Blue, SkinType::Yellow, SkinType::Green, SkinType::Pink, SkinType::Purple});
  // The offer stops the clock and marks the row as revived, which is the state the steps below
  // continue from.
  ASSERT_EQ(s.OfferedProp(), 4);

  // The dialog closes on the reward, then the prop handler's revive: time
  // back on, the revive, two more seats.
  s.panel->Hide({});
  // The clock has to run again for the two moved passengers to reach their new seats.
  s.world.time().SetTimeScale(1);
  // The revive moves passengers into seats 5 and 6 while the seat count is still 5, and the count
  // is raised to 7 only afterwards. It therefore cannot rely on the count to find those seats.
  s.row->TrombleReVivePlayer();
  s.row->MaxGridCount += 2;

  EXPECT_EQ(s.Seated()[0], nullptr);
  EXPECT_EQ(s.Seated()[1], nullptr);
  EXPECT_EQ(s.Seated()[5], p[0]);
  EXPECT_EQ(s.Seated()[6], p[1]);
  EXPECT_TRUE(s.seats[5]->hasPlayerEnter);
  EXPECT_EQ(p[0]->transform().parent(), &s.seats[5]->transform());
  for (int i : {5, 6}) {
    // An extra seat shows its child object and not its own renderer. Both are right as soon as the
    // revive has run, without a separate refresh by the test.
    EXPECT_FALSE(s.seats[i]->GetComponent<engine::Renderer>()->enabled());
    EXPECT_TRUE(s.seats[i]->gameObject().GetChild(0)->activeSelf());
  }
  // Moving to another seat is not leaving the row. Five registered passengers against seven seats
  // is what makes the row no longer full.
  EXPECT_EQ(s.row->_moveComponents.size(), 5u) << "both stay registered";
  EXPECT_FALSE(s.row->IsFilled());
  EXPECT_FALSE(s.BoardOpen()) << "opens when the first of the two arrives";

  s.Seconds(0.9f);  // five units at 5 units per second
  EXPECT_FALSE(s.BoardOpen());
  // The walk from seat 0 to seat 5 takes 1 s. At 0.9 s the board must still be closed, and at 1.1
  // s open.
  s.Seconds(0.2f);
  EXPECT_TRUE(s.BoardOpen());
  Settle();
  EXPECT_TRUE(s.seats[5]->IsArrived());
  EXPECT_TRUE(s.seats[6]->IsArrived());
  EXPECT_NEAR(p[1]->transform().position().x, s.seats[6]->transform().position().x, 1e-3);

  // The freed front seats take the next passengers.
  MoveComponent* q = s.PlaceAndTap(6, SkinType::Blue);
  EXPECT_EQ(s.Seated()[0], q);
}

TEST_F(SeatRowTest, AFullRowWaitsForAWalkingPassengerBeforeAnyOffer) {
  s.ParkCurrent(SkinType::Red);
  SeatAll({SkinType::Blue, SkinType::Blue, SkinType::Blue, SkinType::Blue});
  s.PlaceAndTap(4, SkinType::Blue);
  // All five seats are assigned here but the fifth passenger is still walking, so the check must
  // hold back. It must not mark the row as revived either, because that would use up the first
  // offer before it was shown.
  s.row->TrombleCheckGris();  // as a vehicle arriving meanwhile would
  EXPECT_EQ(s.OfferedProp(), -1);
  EXPECT_FALSE(s.row->hasRevived);
  Settle();
  EXPECT_EQ(s.OfferedProp(), 4);
}

TEST_F(SeatRowTest, AFullRowMakesNoOfferWithoutAVehicleOrWhileItIsFullOrMoving) {
  struct Case {
    const char* name;
    std::function<void(SeatRowScene&)> arrange;
  };
  const Case cases[] = {
      {"no vehicle", [](SeatRowScene&) {}},
      {"vehicle full", [](SeatRowScene& sc) { Reserve(sc, *sc.ParkCurrent(SkinType::Red), 3); }},
      {"vehicle moving", [](SeatRowScene& sc) { sc.ParkCurrent(SkinType::Red)->IsBusMoving = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<SeatRowScene>();
    scene->world.Run(40, kDt);
    GameState::SetStart();
    c.arrange(*scene);
    // The passengers are blue and any vehicle here is red, so all five go to the seats.
    for (int col = 0; col < 5; ++col) scene->PlaceAndTap(col, SkinType::Blue);
    scene->Seconds(2.0f);
    EXPECT_TRUE(scene->row->IsFilled());
    EXPECT_EQ(scene->OfferedProp(), -1);
    EXPECT_FALSE(scene->row->hasRevived);
    // Besides making no offer, the full row must not stop the clock or lose the level. It simply
    // waits for the vehicle to change.
    EXPECT_EQ(scene->TimeScale(), 1.0f);
    EXPECT_FALSE(scene->levels->isGameOver);
    GameState::SetNone();
  }
}

// The first full row offers prop 4 in the modes and boss state listed. Once revived, prop 5 is
// offered while the seat count is below the cap, 11 normally and 9 in the A/B variant. A boss
// level or BossComing loses at once: 7 seats bring an offer in normal play but not there.
TEST_F(SeatRowTest, LaterFullRowsOfferSeatsOrLoseByCapBossAndMode) {
  struct Case {
    const char* name;
    bool revived;
    int seatCount;
    bool abTest;
    bool boss;
    GameMode mode;
    bool started;
    int offered;  // -1: lost
  };
  const Case cases[] = {
      {"first full row", false, 5, false, false, GameMode::Normal, true, 4},
      {"first full row, boss level", false, 5, false, true, GameMode::Normal, true, 4},
      {"first full row, BossComing", false, 5, false, false, GameMode::BossComing, true, 4},
      {"second, 7 seats", true, 7, false, false, GameMode::Normal, true, 5},
      {"second, 9 seats", true, 9, false, false, GameMode::Normal, true, 5},
      {"11 seats", true, 11, false, false, GameMode::Normal, true, -1},
      {"A/B, 7 seats", true, 7, true, false, GameMode::Normal, true, 5},
      {"A/B, 9 seats", true, 9, true, false, GameMode::Normal, true, -1},
      {"boss level", true, 7, false, true, GameMode::Normal, true, -1},
      {"BossComing", true, 7, false, false, GameMode::BossComing, true, -1},
      {"lost before play started", true, 11, false, false, GameMode::Normal, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scene = std::make_unique<SeatRowScene>();
    // The state is set by hand and the offer called directly, so no passengers are needed and the
    // checks for walking figures and vehicles play no part.
    scene->row->hasRevived = c.revived;
    scene->row->MaxGridCount = c.seatCount;
    GameManager::isAbTest = c.abTest;
    scene->levels->isBossChange = c.boss;
    scene->game->_gameMode = c.mode;
    if (c.started) GameState::SetStart();
    else GameState::SetInit();

    scene->row->ShowSeatsFullOffer();

    EXPECT_EQ(scene->OfferedProp(), c.offered);
    // True in every row: the first offer sets it, and later outcomes leave it set.
    EXPECT_TRUE(scene->row->hasRevived);
    if (c.offered >= 0) {
      EXPECT_EQ(scene->TimeScale(), 0.0f);
      EXPECT_EQ(GameState::CurrentState, c.started ? GameStateType::Start : GameStateType::Init);
      EXPECT_FALSE(scene->levels->isGameOver);
    } else {
      EXPECT_EQ(scene->TimeScale(), 1.0f);
      // Losing moves the game to Over only from Start. In Init the state stays as it was, although
      // the level is still marked as over.
      EXPECT_EQ(GameState::CurrentState, c.started ? GameStateType::Over : GameStateType::Init);
      EXPECT_TRUE(scene->levels->isGameOver);
    }
    scene.reset();  // its destructor resets the shared flags
  }
}

// ---- boarding from the seats ----

TEST_F(SeatRowTest, SeatedPassengersOfTheArrivingColourBoardFromTheLowestSeat) {
  s.queue->TrombleCreateBus(SkinType::Red, 0);
  s.queue->TrombleCreateBus(SkinType::Blue, 0);
  // Red becomes the current vehicle and blue the next one. Blue passengers tapped now still go to
  // the seats, as only the current vehicle is considered.
  s.queue->Init(nullptr);
  QueueVehicle* red = s.Current();
  QueueVehicle* blue = s.Next();
  std::vector<MoveComponent*> p = SeatAll({SkinType::Blue, SkinType::Yellow, SkinType::Blue, SkinType::Blue});
  // With red's three places reserved, the row can fill up below without an offer.
  Reserve(s, *red, 3);  // full while its figures are still to appear
  MoveComponent* last = s.PlaceAndTap(4, SkinType::Blue);
  Settle();
  EXPECT_TRUE(s.row->IsFilled());
  EXPECT_EQ(s.OfferedProp(), -1) << "the full vehicle will be replaced";

  for (int i = 0; i < 3; ++i) red->AddCustomer(i, false, false);  // the last one asks for the drive-off
  s.Seconds(0.5f + 0.6f + kDt);
  ASSERT_EQ(s.queue->CurrentBus.get(), blue);
  ASSERT_FALSE(blue->IsBusMoving);

  std::vector<MoveComponent*> reserved;
  for (auto& r : blue->_components) reserved.push_back(r.get());
  // Four blue passengers wait in seats 0, 2, 3 and 4 for three places. They are taken from the
  // lowest seat up, passing over yellow in seat 1, so the one in seat 4 stays behind.
  EXPECT_EQ(reserved, (std::vector<MoveComponent*>{p[0], p[2], p[3]}));
  EXPECT_EQ(s.Seated(), (std::vector<MoveComponent*>{nullptr, p[1], nullptr, nullptr, last, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr}));
  EXPECT_TRUE(s.BoardOpen()) << "the row is no longer full";
  EXPECT_EQ(s.OfferedProp(), -1);
  // The places were reserved as soon as the vehicle stood. The figures still have to walk over, so
  // seated is checked only after this.
  Settle();
  EXPECT_EQ(blue->seated.size(), 3u) << "walked from their seats into the vehicle";
}

// ---- seat looks and level reset ----

TEST_F(SeatRowTest, SeatLooksFollowTheSeatCount) {
  // One letter per seat: B when its own renderer is on, E when only its child object shows, a dot
  // when neither does. A seat showing both would read as B.
  auto looks = [&] {
    std::string out;
    for (TrombleGrisComponent* seat : s.seats) {
      bool base = seat->GetComponent<engine::Renderer>()->enabled();
      bool extra = seat->gameObject().GetChild(0)->activeSelf();
      out += base ? 'B' : extra ? 'E' : '.';
    }
    return out;
  };
  EXPECT_EQ(looks(), "BBBBB......");
  s.row->MaxGridCount = 9;
  s.row->ReTromblefreshGridStatus();
  EXPECT_EQ(looks(), "BBBBBEEEE..");
  s.row->MaxGridCount = 11;
  s.row->ReTromblefreshGridStatus();
  EXPECT_EQ(looks(), "BBBBBEEEEEE");
  // The count also has to work downwards: the extra seats lose their look again when it returns to
  // 5.
  s.row->MaxGridCount = 5;
  s.row->ReTromblefreshGridStatus();
  EXPECT_EQ(looks(), "BBBBB......");
}

TEST_F(SeatRowTest, LevelResetEmptiesTheRowAndTheCountersAndPoolsEveryPassenger) {
  s.ParkCurrent(SkinType::Red);
  std::vector<MoveComponent*> p = SeatAll({SkinType::Blue, SkinType::Yellow});
  // Not settled on purpose: this passenger holds seat 2 but is still walking when the reset comes.
  MoveComponent* walking = s.PlaceAndTap(2, SkinType::Green);
  // From here the revive mark, the seat count, the prop counters and the car are all moved off
  // their starting values, so each check after the reset can fail.
  s.row->hasRevived = true;
  s.row->MaxGridCount = 9;
  s.row->ReTromblefreshGridStatus();
  s.items->useItemCount = 2;
  s.items->AddGridCount = 1;
  s.car->currentLevelCount = 2;
  s.car->gameObject().SetActive(false);
  // A baseline, as the pool may already hold figures. The reset must add exactly three, the two
  // seated and the one still walking.
  const int pooled = s.pool->PeopleCount(false);

  s.row->ClearAllGrisTromble();

  EXPECT_EQ(s.row->MaxGridCount, 5);
  EXPECT_FALSE(s.row->hasRevived);
  EXPECT_TRUE(s.row->_moveComponents.empty());
  for (TrombleGrisComponent* seat : s.seats) {
    EXPECT_FALSE(seat->moveComp);
    EXPECT_FALSE(seat->hasPlayerEnter);
  }
  // The reset brings the looks back in line with five seats by itself, with no refresh call from
  // the test.
  for (int i = 5; i < kSeats; ++i) EXPECT_FALSE(s.seats[i]->gameObject().GetChild(0)->activeSelf());
  EXPECT_EQ(s.pool->PeopleCount(false), pooled + 3);
  for (MoveComponent* m : {p[0], p[1], walking}) EXPECT_FALSE(m->gameObject().activeSelf());
  EXPECT_EQ(s.items->useItemCount, 0);
  EXPECT_EQ(s.items->AddGridCount, 0);
  EXPECT_EQ(s.car->currentLevelCount, 0);
  EXPECT_TRUE(s.car->gameObject().activeSelf());

  Settle();  // the cut walk never reaches a seat
  EXPECT_TRUE(s.row->_moveComponents.empty());
  // If the walk had survived the reset, its end would mark seat 2 as arrived and leave an empty
  // seat looking taken.
  EXPECT_FALSE(s.seats[2]->IsArrived());
}

}  // namespace
}  // namespace seat_test
