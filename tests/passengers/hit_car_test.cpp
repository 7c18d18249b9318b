// The hit car on the seat row and the waiting area: the knock-off, the car's
// runs and use count, and the boarding of later vehicles.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "passengers/hit_component.h"
#include "passengers/seat_row_scene.h"

namespace seat_test {
namespace {

using vehicle_test::QueueVehicle;

// Every test starts with the scene settled by 40 frames and the game state set to started. The
// scene is a member, so it is fully built before the constructor body runs.
class HitCarTest : public ::testing::Test {
 protected:
  HitCarTest() {
    s.world.Run(40, kDt);
    GameState::SetStart();
  }
  // Copies the area's references into raw pointers in waiting order, so that tests can compare
  // both the members and their sequence.
  std::vector<MoveComponent*> Waiting() const {
    std::vector<MoveComponent*> out;
    for (auto& r : s.area->WaitPeoples()) out.push_back(r.get());
    return out;
  }
  std::vector<MoveComponent*> Reserved(const BaseVehicleMono& v) const {
    std::vector<MoveComponent*> out;
    for (auto& r : v._components) out.push_back(r.get());
    return out;
  }
  // A knocked-off passenger as the row hands it over.
  MoveComponent* Waiter(SkinType colour, bool special = false) {
    MoveComponent* p = s.Make(colour, nullptr, special);
    s.area->AddPeople(p);
    return p;
  }

  SeatRowScene s;
};

// Covers the whole knock-off: who waits and in what order, the count, the emptied seats, what the
// row must keep, and when the board opens again.
TEST_F(HitCarTest, KnocksEverySeatedAndWalkingPassengerIntoTheWaitingArea) {
  std::vector<MoveComponent*> p;
  // These three get two seconds to sit down, while the red one tapped later gets only 0.1 seconds
  // and is still on its way when the car comes.
  for (int c = 0; c < 3; ++c) p.push_back(s.PlaceAndTap(c, SkinType::Blue));
  s.Seconds(2.0f);
  MoveComponent* walking = s.PlaceAndTap(3, SkinType::Red);
  s.Seconds(0.1f);
  const engine::Vec3 cutAt = walking->transform().position();
  // Both values are set by hand so that a knock-off that resets the row like a new level would be
  // noticed below.
  s.row->MaxGridCount = 7;
  s.row->hasRevived = true;
  const int count = s.game->peopleCount;

  s.row->TrombleDoHitCar();

  // Seated passengers come first in seat order, then the walking one.
  EXPECT_EQ(Waiting(), (std::vector<MoveComponent*>{p[0], p[1], p[2], walking}));
  for (MoveComponent* m : Waiting()) EXPECT_FALSE(m->gameObject().activeSelf());
  // Each of the four waiting passengers is taken off the count once, the walking one included.
  EXPECT_EQ(s.game->peopleCount, count - 4);
  EXPECT_TRUE(s.row->_moveComponents.empty());
  for (TrombleGrisComponent* seat : s.seats) {
    EXPECT_FALSE(seat->moveComp);
    EXPECT_FALSE(seat->hasPlayerEnter);
  }
  EXPECT_EQ(s.row->MaxGridCount, 7);
  EXPECT_TRUE(s.row->hasRevived);
  // A knocked-down figure lies on each of the four seats.
  for (int i = 0; i < 4; ++i) EXPECT_NE(s.seats[i]->GetComponentInChildren<HitComponent>(), nullptr) << i;
  EXPECT_FALSE(s.BoardOpen());
  EXPECT_EQ(s.car->currentLevelCount, 1);

  // 14 units at 10 per second.
  s.Seconds(1.3f);
  EXPECT_FALSE(s.BoardOpen()) << "closed until the car is back";
  // 14 / 10 gives 1.4 seconds of travel: after 1.3 the board must still be closed, and after 1.5
  // it must be open.
  s.Seconds(0.2f);
  EXPECT_TRUE(s.BoardOpen());
  EXPECT_EQ(s.car->transform().position(), s.car->StartPos->position());
  EXPECT_TRUE(s.car->gameObject().activeSelf());

  // The cut walk never reaches a seat.
  EXPECT_EQ(walking->transform().position(), cutAt);
  // More time has passed than the knock-off needs, so a walk that was merely paused could still
  // have arrived and filled this seat again.
  EXPECT_FALSE(s.seats[3]->moveComp);
  EXPECT_TRUE(s.row->_moveComponents.empty());
}

TEST_F(HitCarTest, CarHidesAfterItsSecondRunUnlessInDevelopModeAndShowsAgainOnReset) {
  struct Case {
    bool develop;
    bool visibleAfterSecond;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.develop ? "develop mode" : "released game");
    GameManager::IsDevelopMode = c.develop;
    // Sets the run count back to 0 and shows the car, so the second case does not inherit the two
    // runs of the first.
    s.car->Refresh();
    int done = 0;
    s.car->HitPeople([&] { ++done; });
    // Longer than the 1.4 seconds of one run, so the callback has fired and the car is back at its
    // start.
    s.Seconds(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(s.car->gameObject().activeSelf());
    s.car->HitPeople([&] { ++done; });
    s.Seconds(1.5f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(s.car->currentLevelCount, 2);
    // The second run still finishes and calls back; only the visibility afterwards depends on the
    // mode.
    EXPECT_EQ(s.car->gameObject().activeSelf(), c.visibleAfterSecond);
    EXPECT_EQ(s.car->transform().position(), s.car->StartPos->position());
  }
  s.car->Refresh();
  EXPECT_EQ(s.car->currentLevelCount, 0);
  EXPECT_TRUE(s.car->gameObject().activeSelf());
}

TEST_F(HitCarTest, AWaitingPassengerIsCountedOffOnceAndNotAgainWhenItBoards) {
  const int count = s.game->peopleCount;
  MoveComponent* p = Waiter(SkinType::Blue);
  // Waiter has already added p. Adding it again must change neither the list nor the count.
  s.area->AddPeople(p);
  EXPECT_EQ(s.game->peopleCount, count - 1);
  EXPECT_EQ(Waiting().size(), 1u);

  vehicle_test::TestVehicle* bus = vehicle_test::MakeVehicle();
  bus->skinType = SkinType::Blue;
  s.area->CheakBus(bus);
  EXPECT_EQ(Reserved(*bus), (std::vector<MoveComponent*>{p}));
  EXPECT_EQ(bus->seated, (std::vector<vehicle_test::Seated>{{0, false, true}}));
  // The passenger left the count on entering the area, so boarding must not subtract it a second
  // time.
  EXPECT_EQ(s.game->peopleCount, count - 1);
  EXPECT_TRUE(Waiting().empty());
}

// Each row lists who waits and which of them board. In the first case the special passenger 0
// comes first in line, yet ordinary passengers 1 and 2 board while 0 and 3 stay.
TEST_F(HitCarTest, AVehicleLooksAtMostItsCapacityOfItsColourOrdinaryFirst) {
  struct Case {
    const char* name;
    int specialPlaces;
    std::vector<std::pair<SkinType, bool>> waiting;  // colour, special
    std::vector<int> boards;                         // indices into waiting, in boarding order
  };
  const Case cases[] = {
      {"one special place, three ordinary and a special",
       1,
       {{SkinType::Blue, true}, {SkinType::Blue, false}, {SkinType::Blue, false}, {SkinType::Blue, false}},
       {1, 2}},
      {"no special place, an ordinary and a special", 0, {{SkinType::Blue, true}, {SkinType::Blue, false}}, {1}},
      {"other colours keep waiting",
       0,
       {{SkinType::Red, false}, {SkinType::Blue, false}, {SkinType::Green, false}, {SkinType::Blue, false}},
       {1, 3}},
      {"none of its colour", 0, {{SkinType::Red, false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MoveComponent*> all;
    // Keeps the order of c.waiting, so the indices in c.boards can be used on this list directly.
    for (auto [colour, special] : c.waiting) all.push_back(Waiter(colour, special));
    vehicle_test::TestVehicle* bus = vehicle_test::MakeVehicle();
    bus->skinType = SkinType::Blue;
    bus->Init(c.specialPlaces);

    s.area->CheakBus(bus);

    std::vector<MoveComponent*> boarded, left;
    for (int i : c.boards) boarded.push_back(all[static_cast<size_t>(i)]);
    for (MoveComponent* m : all)
      if (std::find(boarded.begin(), boarded.end(), m) == boarded.end()) left.push_back(m);
    // Compared as a sequence, so boarding the right passengers in the wrong order fails too.
    std::vector<MoveComponent*> reserved = Reserved(*bus);
    EXPECT_EQ(reserved, boarded);
    EXPECT_EQ(Waiting(), left) << "in their order";
    // Empties the area, since passengers left over from one case would be offered to the next
    // case's vehicle.
    s.area->Clean();
  }
}

TEST_F(HitCarTest, WaitingPassengersBoardOnlyAVehicleCalledUpLater) {
  s.queue->TrombleCreateBus(SkinType::Blue, 0);
  s.queue->TrombleCreateBus(SkinType::Blue, 0);
  s.queue->Init(nullptr);
  // Both pointers are taken before DriveBus, which moves the queue on and would make Current and
  // Next return other vehicles.
  QueueVehicle* current = s.Current();
  QueueVehicle* next = s.Next();
  EXPECT_TRUE(s.area->WaitPeoples().empty()) << "none at the start of a level";
  for (int c = 0; c < 2; ++c) s.PlaceAndTap(c, SkinType::Red);
  s.Seconds(2.0f);
  s.row->TrombleDoHitCar();
  // Blue passengers knocked off now as well.
  MoveComponent* b1 = Waiter(SkinType::Blue);
  MoveComponent* b2 = Waiter(SkinType::Blue);
  // Both vehicles are blue, so colour cannot be the reason: joining the waiting area does not
  // offer a passenger to a vehicle already in place.
  EXPECT_EQ(current->PeopleCount(), 0) << "the vehicle standing now takes none of them";

  s.queue->DriveBus();
  // No frame runs between DriveBus and this check, so the boarding happens inside the call itself.
  EXPECT_EQ(Reserved(*next), (std::vector<MoveComponent*>{b1, b2})) << "aboard before it moves in";
  EXPECT_EQ(next->seated.size(), 2u);
  EXPECT_EQ(Waiting().size(), 2u) << "the red ones wait";
}

TEST_F(HitCarTest, LevelResetReturnsEveryWaitingPassengerToThePool) {
  MoveComponent* a = Waiter(SkinType::Blue);
  MoveComponent* b = Waiter(SkinType::Red, true);
  // Read after both waiters were made, so the counts no longer include them and each must rise by
  // exactly one.
  const int normal = s.pool->PeopleCount(false), special = s.pool->PeopleCount(true);
  // The reset is called on the row but clears the waiting area as well. Ordinary and special
  // passengers go back to separate pool counts.
  s.row->ClearAllGrisTromble();
  EXPECT_TRUE(Waiting().empty());
  EXPECT_EQ(s.pool->PeopleCount(false), normal + 1);
  EXPECT_EQ(s.pool->PeopleCount(true), special + 1);
  // Being counted is not enough: the returned figures must also hang under the pool again instead
  // of staying in the waiting area.
  EXPECT_EQ(a->transform().parent(), &s.pool->transform());
  EXPECT_EQ(b->transform().parent(), &s.pool->transform());
}

}  // namespace
}  // namespace seat_test
