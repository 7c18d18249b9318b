// The fill-bus search and the swap booster.
#include <gtest/gtest.h>

#include <algorithm>

#include "vehicles/test_vehicle.h"
#include "board/sound_recorder.h"
#include "board/test_board.h"
#include "foundation/game_state.h"
#include "passengers/base_door_behaviour.h"
#include "props/tromble_item_manager.h"
#include "support/input_helpers.h"

namespace board_test {
namespace {

using engine::LogLevel;

// A door whose queue is a list of colour codes; a given-away passenger
// appears on the door's exit cell, as the plain door makes it.
class QueueDoor : public BaseDoorBehaviour {
 public:
  engine::Ref<Brask::MapComponent> board;
  Vec2Int TP;  // (X column, Y row)
  std::vector<int> people;
  // Counts every request, also those that find nobody, so a test can tell a door that was not
  // asked from one that had no match.
  int asked = 0;

  // Gives away the first passenger of the colour and removes just that one entry; without a match
  // the queue stays as it was. TP is already column first, the order CreatePeople expects. The
  // figure is handed over with its collider off.
  MoveComponent* GetFlyPeople(int code) override {
    ++asked;
    auto it = std::find(people.begin(), people.end(), code);
    if (it == people.end()) return nullptr;
    people.erase(it);
    engine::Transform* t = board->CreatePeople(code, TP.x, TP.y);
    auto* mc = t->GetComponent<MoveComponent>();
    mc->GetCollider()->SetEnabled(false);
    return mc;
  }
};

// Doors are searched in the order they are added here. The board must already exist, as the door
// creates its passengers on it.
QueueDoor* AddDoor(TestBoard& b, Vec2Int tp, std::vector<int> people) {
  auto* door = engine::GameObject::Create("Door")->AddComponent<QueueDoor>();
  door->board = b.board;
  door->TP = tp;
  door->people = std::move(people);
  b.board->doors.emplace_back(door);
  return door;
}

// The state shared by everyone the search hands out, from the board or from a door: bound for the
// vehicle, sitting, without outline, no longer tappable as movable and tied to no cell.
void ExpectTaken(const MoveComponent* q) {
  EXPECT_TRUE(q->MoveToCar);
  EXPECT_TRUE(q->HasGoAway);
  EXPECT_FALSE(q->CanMove);
  EXPECT_EQ(q->animState, PlayerAnimState::Sit);
  EXPECT_EQ(q->look, FigureLook::Plain);
  EXPECT_EQ(q->interPoint(), nullptr);
}

TEST(FindOnePlayer, TakesTheFirstBoardPassengerOfTheColourAndKind) {
  TestBoard b({"....",
               "...."});
  engine::LogCapture log;
  // The cells are searched row by row, so blue fails on colour, specialRed on kind, and red1 is
  // met before red2.
  MoveComponent* blue = b.PlaceAs(0, 0, SkinType::Blue);
  MoveComponent* specialRed = b.PlaceAs(0, 1, SkinType::Red, true);
  MoveComponent* red1 = b.PlaceAs(0, 2, SkinType::Red);
  MoveComponent* red2 = b.PlaceAs(1, 3, SkinType::Red);
  (void)blue;
  (void)red2;

  MoveComponent* q = b.board->FindOnePlayer(SkinType::Red, false);
  EXPECT_TRUE(log.Has(LogLevel::Info, "skinType = Red"));
  ASSERT_EQ(q, red1);  // the special one earlier in the list is passed over
  ExpectTaken(q);
  EXPECT_EQ(b.At(0, 2), nullptr);
  // The vacated cell is marked as reached, so its neighbours can now count it as a way out.
  EXPECT_EQ(b.Cell(0, 2)->mark, 1);

  EXPECT_EQ(b.board->FindOnePlayer(SkinType::Red, true), specialRed);
  EXPECT_EQ(b.Cell(0, 1)->mark, 1);
}

TEST(FindOnePlayer, OrdinaryPlaceFallsBackToTheDoorsInOrder) {
  TestBoard b({"D.D",
               "..."});
  engine::LogCapture log;
  b.PlaceAs(1, 1, SkinType::Red, true);  // special: not for an ordinary place
  // Holds codes 1 and 2 but no 3 (Red), so it is asked, gives nothing, and the search moves on to
  // the second door.
  QueueDoor* first = AddDoor(b, {0, 0}, {1, 2});
  QueueDoor* second = AddDoor(b, {2, 0}, {5, 3, 3});

  MoveComponent* q = b.board->FindOnePlayer(SkinType::Red, false);
  EXPECT_TRUE(log.Has(LogLevel::Info, "GetFlyPeopleRed"));
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 1);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->skinType, SkinType::Red);
  ExpectTaken(q);
  // Only one of the two 3s is gone: {5, 3, 3} has become {5, 3}.
  EXPECT_EQ(second->people, (std::vector<int>{5, 3}));
  // The passenger came from a queue, so no board cell was vacated and no mark may change.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(b.Cell(r, c)->mark, 0);
}

TEST(FindOnePlayer, NoneOfTheNeededKindIsNone) {
  struct Case {
    const char* name;
    SkinType colour;
    bool special;
    bool withDoor;
    int doorAsks;
  };
  const Case cases[] = {
      {"first level board, no doors", SkinType::Green, false, false, 0},
      {"no door holds the colour", SkinType::Green, false, true, 1},
      // A door queues ordinary passengers: a special place is never filled from one.
      {"special place, only a door has the colour", SkinType::Red, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBoard b({"D..",
                 "..."});
    // The board has an ordinary Red and a special Blue. Asking for a special Red therefore matches
    // colour with one and kind with the other, and neither will do.
    b.PlaceAs(1, 0, SkinType::Red);
    b.PlaceAs(1, 1, SkinType::Blue, true);
    QueueDoor* door = c.withDoor ? AddDoor(b, {0, 0}, {3, 3}) : nullptr;
    engine::LogCapture log;
    EXPECT_EQ(b.board->FindOnePlayer(c.colour, c.special), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "没有找到合适的人"));
    if (door) {
      // A count of 0 shows that the door was left out altogether, although it holds two Reds.
      EXPECT_EQ(door->asked, c.doorAsks);
    }
  }
}

TEST(FindOnePlayer, NeighboursThatCanNowLeaveAreOutlinedOthersWait) {
  // Taking (2,1) opens the way for (1,1) through (2,1) to the free (2,0);
  // (2,2) is in the exit row already, (1,2)'s way stays closed.
  TestBoard b({"PPPP",
               "PPPP",
               ".PPP"});
  MoveComponent* above = b.At(1, 1);
  MoveComponent* right = b.At(2, 2);
  // Cleared by hand so that the later true can only come from the search updating its neighbours.
  right->CanMove = false;
  ASSERT_FALSE(above->CanMove);
  MoveComponent* taken = b.At(2, 1);
  // A colour nobody else on the board has, so the search must pick exactly this passenger.
  taken->skinType = SkinType::Pink;

  EXPECT_EQ(b.board->FindOnePlayer(SkinType::Pink, false), taken);
  EXPECT_TRUE(above->CanMove);
  EXPECT_EQ(above->look, FigureLook::Outline);
  EXPECT_TRUE(right->CanMove);
  EXPECT_TRUE(b.board->FlyWaitList.empty());

  MoveComponent* inner = b.At(1, 2);
  inner->skinType = SkinType::Yellow;
  MoveComponent* wall = b.At(0, 2);
  EXPECT_EQ(b.board->FindOnePlayer(SkinType::Yellow, false), inner);
  // (0,2) above it: past (1,2) every cell is occupied.
  EXPECT_FALSE(wall->CanMove);
  // With its way still closed, (0,2) is not dropped but kept on the waiting list, so it can be
  // looked at again later.
  EXPECT_NE(std::find(b.board->FlyWaitList.begin(), b.board->FlyWaitList.end(), engine::Ref<MoveComponent>(wall)),
            b.board->FlyWaitList.end());
}

TEST(CheckFlyerCount, MatchesOnlyTheCurrentVehicleColour) {
  TestBoard b({"...",
               "..."});
  auto* bus = engine::GameObject::Create("Bus")->AddComponent<vehicle_test::TestVehicle>();
  // Red has code 3 and Green code 4, so a comparison that mixed codes with colour values could
  // wrongly accept Green. Blue is no match either, and the answer only changes once a Red is
  // placed.
  bus->skinType = SkinType::Red;
  b.buses->CurrentBus = bus;
  b.PlaceAs(0, 0, SkinType::Green);  // the colour whose code is one above Red's
  b.PlaceAs(0, 1, SkinType::Blue);
  EXPECT_FALSE(b.board->CheckFlyerCount());
  b.PlaceAs(1, 2, SkinType::Red);
  EXPECT_TRUE(b.board->CheckFlyerCount());
}

class SwapTest : public ::testing::Test {
 public:
  // Builds a board with two passengers in one row and a free cell between them, lets it run for 40
  // frames, then starts play and turns swap mode on. The pointers a and c belong to this board and
  // are renewed with it.
  void SetUp() override {
    b = std::make_unique<TestBoard>(std::vector<std::string>{"P.P",
                                                             "..."});
    efx = ListenToEffects();
    tip = engine::GameObject::Create("UITip");
    engine::GameObject::Create("Items")->AddComponent<TrombleItemManager>()->UITip = tip;
    b->world.Run(40, 1.0f / 60);
    GameState::SetStart();
    b->board->CanBeDrive = true;
    a = b->At(0, 0);
    c = b->At(0, 2);
    size = a->transform().localScale().x;  // the figures' size on the board
  }
  // The game state is shared by all tests in the process, so it must not stay started.
  void TearDown() override { GameState::SetNone(); }

  // Plays the booster as a player would: the first tap picks a and enlarges it by 1.2, the second
  // picks c and starts the exchange. The 30 frames, half a second, let the movement finish before
  // anything is checked.
  void SwapByTaps() {
    engine::LogCapture log;
    ::Tap(b->world, b->ScreenPointOf(a));
    EXPECT_TRUE(log.Has(LogLevel::Info, "获取SelectA"));
    EXPECT_TRUE(b->board->hasSelected);
    EXPECT_NEAR(a->transform().localScale().x, 1.2f * size, 1e-5);
    ::Tap(b->world, b->ScreenPointOf(c));
    EXPECT_TRUE(log.Has(LogLevel::Info, "获取SelectB,开始合并"));
    b->world.Run(30, 1.0f / 60);
  }

  std::unique_ptr<TestBoard> b;
  SoundRecorder* efx = nullptr;
  engine::GameObject* tip = nullptr;
  MoveComponent* a = nullptr;
  MoveComponent* c = nullptr;
  float size = 1;
};

TEST_F(SwapTest, ExchangesCellsPathsAndPositionsAndEndsSwapMode) {
  // Each path begins at its owner's cell. After the swap a path must still begin where its
  // passenger stands, so the two are exchanged along with the cells.
  a->MovePos = {{0, 0}, {1, 0}};
  c->MovePos = {{0, 2}, {1, 2}};
  // Read before the swap, since both figures move during it.
  const engine::Vec3 worldA = a->transform().position(), worldC = c->transform().position();

  SwapByTaps();

  EXPECT_EQ(b->At(0, 0), c);
  EXPECT_EQ(b->At(0, 2), a);
  EXPECT_EQ(a->MapPos, Vec2Int(0, 2));
  EXPECT_EQ(a->MapPos_Old, Vec2Int(0, 2));
  EXPECT_EQ(c->MapPos, Vec2Int(0, 0));
  EXPECT_EQ(a->transform().parent(), b->Node(0, 2).GridTransform.get());
  EXPECT_NEAR(engine::Vec3::Distance(a->transform().position(), worldC), 0, 1e-4);
  EXPECT_NEAR(engine::Vec3::Distance(c->transform().position(), worldA), 0, 1e-4);
  EXPECT_EQ(a->MovePos, (std::vector<Vec2Int>{{0, 2}, {1, 2}}));
  EXPECT_EQ(c->MovePos, (std::vector<Vec2Int>{{0, 0}, {1, 0}}));
  EXPECT_NEAR(a->transform().localScale().x, size, 1e-4);
  EXPECT_NEAR(c->transform().localScale().x, size, 1e-4);
  EXPECT_FALSE(b->board->CanBeDrive);
  EXPECT_FALSE(b->board->hasSelected);
  EXPECT_TRUE(b->board->CanMovePlayer);
  EXPECT_FALSE(tip->activeSelf());
  EXPECT_EQ(efx->played.size(), 3u);  // both picks and the end of the exchange
  // The same taps could have sent a passenger to the seats; in swap mode they must not.
  EXPECT_EQ(b->seats->_moveComponents.size(), 0u);  // nobody was sent off
}

TEST_F(SwapTest, OutlineStaysWithThePosition) {
  struct Case {
    bool aOutlined, cOutlined;
  };
  for (Case k : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(::testing::Message() << k.aOutlined << k.cOutlined);
    // The old board has to go before SetUp builds the next one. Plain assignment would create the
    // new board first and have both alive for a moment. The board gtest's own SetUp made is
    // dropped unused.
    b.reset();
    SetUp();
    // Set after SetUp, so it replaces whatever the board worked out. For true and false, a must
    // end with false and c with true, because being able to leave depends on the cell and not on
    // the figure.
    a->CanMove = k.aOutlined;
    c->CanMove = k.cOutlined;
    SwapByTaps();
    // a now stands where c stood, and the other way round.
    EXPECT_EQ(a->CanMove, k.cOutlined);
    EXPECT_EQ(c->CanMove, k.aOutlined);
    // The looks are compared only when the two differ; otherwise there is no single outlined
    // figure to name.
    if (k.aOutlined != k.cOutlined) {
      MoveComponent* nowOutlined = k.aOutlined ? c : a;
      EXPECT_EQ(nowOutlined->look, FigureLook::Outline);
      EXPECT_EQ((k.aOutlined ? a : c)->look, FigureLook::Plain);
    }
    // Called by hand to end each round as a test would end; gtest calls it once more after the
    // last.
    TearDown();
  }
}

}  // namespace
}  // namespace board_test
