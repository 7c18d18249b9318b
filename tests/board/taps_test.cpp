// Taps through the real input path: a press at a passenger's screen point,
// the interface check, the camera ray, and what the board does with it.
#include <gtest/gtest.h>

#include "vehicles/test_vehicle.h"
#include "board/test_board.h"
#include "board/sound_recorder.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "foundation/game_state.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"

namespace board_test {
namespace {

using engine::LogLevel;

constexpr float kDt = 1.0f / 60.0f;

// Each test calls Build itself because each needs its own drawing. The recorder is an object in
// the board's World, so it is made after the board, and efx is valid only as long as b holds that
// board.
class TapTest : public ::testing::Test {
 public:
  void Build(std::vector<std::string> drawing) {
    b = std::make_unique<TestBoard>(std::move(drawing));
    efx = ListenToEffects();
    // Past the first half second: the shake gate counts from game time 0.
    b->world.Run(40, kDt);
    GameState::SetStart();
  }
  // The game state is shared by the whole program and outlives the board, so it is put back for
  // the next test.
  void TearDown() override { GameState::SetNone(); }

  // The screen point is worked out at the moment of the tap, so a passenger that is already
  // walking is hit where it stands now.
  void TapOn(MoveComponent* mc) { ::Tap(b->world, b->ScreenPointOf(mc)); }
  // Lets the walks finish.
  void Settle() { b->world.Run(120, kDt); }
  int Sounds() const { return static_cast<int>(efx->played.size()); }

  engine::LogCapture log;
  std::unique_ptr<TestBoard> b;
  SoundRecorder* efx = nullptr;
};

// The tap itself empties the cell, closes the passenger to further taps, plays the sound and takes
// a seat; the walk only follows. That is why most checks come before Settle, and only position,
// cell and idle pose after it.
TEST_F(TapTest, OutlinedPassengerIsSentAlongThePathItWasTappedWith) {
  Build({".P.",
         "...",
         "..."});
  b->flood()->UpdateGridState();  // opens the free cells and outlines P
  MoveComponent* p = b->At(0, 1);
  ASSERT_TRUE(p->CanMove);
  std::vector<std::pair<int, int>> reported;
  b->board->onPeopleMoveAction = [&](int X, int Y) { reported.push_back({X, Y}); };
  log.Clear();

  TapOn(p);

  EXPECT_EQ(b->At(0, 1), nullptr);
  EXPECT_FALSE(p->IsCanOperable);
  EXPECT_TRUE(p->HasGoAway);
  ASSERT_EQ(Sounds(), 1);
  EXPECT_EQ(efx->played[0].id, 1);
  EXPECT_FALSE(efx->played[0].isLoop);
  EXPECT_TRUE(log.Has(LogLevel::Info, "震动Selection"));
  EXPECT_EQ(p->MovePos, (std::vector<Vec2Int>{{0, 1}, {1, 1}, {2, 1}}));
  // One search: the walk reuses the path the tap found.
  EXPECT_EQ(log.Count("路径查找成功===》True"), 1);
  // Board positions are (row, column), but the callback gets the column first: cell (0, 1) is
  // reported as X = 1, Y = 0.
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 0}}));
  ASSERT_EQ(b->seats->_moveComponents.size(), 1u);

  Settle();
  EXPECT_EQ(p->MapPos, Vec2Int(2, 1));
  engine::Vec3 exit = b->Node(2, 1).GridTransform->position();
  EXPECT_NEAR(p->transform().position().x, exit.x, 1e-4);
  EXPECT_NEAR(p->transform().position().z, exit.z, 1e-4);
  EXPECT_EQ(p->animState, PlayerAnimState::Idle);
}

// A passenger on the exit row is already at its goal, so its path is its own cell. The text
// counted here begins both the success and the failure line, so zero rules out either kind of
// search.
TEST_F(TapTest, ExitRowPassengerWalksItsOwnCellAndLogsNoSearch) {
  Build({"...",
         ".P."});
  MoveComponent* p = b->At(1, 1);
  log.Clear();
  TapOn(p);
  EXPECT_EQ(p->MovePos, (std::vector<Vec2Int>{{1, 1}}));
  EXPECT_EQ(log.Count("路径查找"), 0);
  Settle();
  EXPECT_EQ(p->MapPos, Vec2Int(1, 1));
}

// The gate counts from the last shake, not from the last tap. The tap at 0.3 s is ignored and must
// not restart the half second; otherwise the one at 0.6 s, only 0.3 s later, would be ignored as
// well.
TEST_F(TapTest, BlockedPassengerShakesAtMostTwicePerSecond) {
  Build({"PPP",
         "PPP",
         "PPP"});
  MoveComponent* p = b->At(0, 1);
  ASSERT_FALSE(p->CanMove);
  log.Clear();

  TapOn(p);
  EXPECT_EQ(p->shakeCount, 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "震动HeavyImpact"));
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(b->At(0, 1), p);
  EXPECT_TRUE(p->IsCanOperable);

  b->world.Run(15, kDt);  // 0.3 s after the first
  TapOn(p);
  EXPECT_EQ(p->shakeCount, 1);

  b->world.Run(15, kDt);  // 0.6 s after the first
  TapOn(p);
  EXPECT_EQ(p->shakeCount, 2);
}

// An outline is only as fresh as the last flood. The three cells next to (0, 1) are closed without
// a new pass, so CanMove stays true while the search finds nothing; the tap must then end in a
// shake, with the passenger still on the board and open to taps.
TEST_F(TapTest, OutlinedPassengerWithoutAPathStaysAndIsRefused) {
  Build({".P.",
         "...",
         "..."});
  b->flood()->UpdateGridState();
  MoveComponent* p = b->At(0, 1);
  ASSERT_TRUE(p->CanMove);
  // Door queues close every way out after the outline was given.
  for (auto [r, c] : {std::pair{0, 0}, {0, 2}, {1, 1}}) b->Cell(r, c)->IsTroop = true;
  // A marker value that no path on this board could hold, to show that a failed search leaves the
  // old path in place.
  p->MovePos = {{9, 9}};
  log.Clear();

  TapOn(p);

  EXPECT_TRUE(log.Has(LogLevel::Error, "路径查找失败===》False"));
  EXPECT_EQ(p->shakeCount, 1);
  EXPECT_EQ(b->At(0, 1), p);
  EXPECT_TRUE(p->IsCanOperable);
  EXPECT_FALSE(p->HasGoAway);
  EXPECT_EQ(p->MovePos, (std::vector<Vec2Int>{{9, 9}}));
  EXPECT_EQ(Sounds(), 0);
  EXPECT_TRUE(b->seats->_moveComponents.empty());
}

// Six columns and five seats leave one outlined passenger, at (1, 5), and one blocked behind it,
// at (0, 5). With the row full neither a walk nor even a shake may start.
TEST_F(TapTest, FullSeatRowClosesInputAndIgnoresEveryTap) {
  Build({"PPPPPP",
         "PPPPPP"});
  for (int c = 0; c < 5; ++c) {
    TapOn(b->At(1, c));
  }
  EXPECT_EQ(Sounds(), 5);
  EXPECT_TRUE(b->seats->IsFilled());
  EXPECT_FALSE(b->board->CanMovePlayer);  // closed by the fifth seat

  MoveComponent* outlined = b->At(1, 5);
  MoveComponent* blocked = b->At(0, 5);
  ASSERT_TRUE(outlined->CanMove);
  ASSERT_FALSE(blocked->CanMove);
  b->board->CanMovePlayer = true;  // only the full row stands in the way now
  TapOn(outlined);
  TapOn(blocked);
  EXPECT_EQ(Sounds(), 5);
  EXPECT_EQ(blocked->shakeCount, 0);
  EXPECT_EQ(b->At(1, 5), outlined);
}

TEST_F(TapTest, SecondTapOnAWalkingPassengerDoesNothing) {
  Build({".P.",
         "...",
         "..."});
  b->flood()->UpdateGridState();
  MoveComponent* p = b->At(0, 1);
  TapOn(p);
  b->world.Run(3, kDt);
  TapOn(p);
  EXPECT_EQ(Sounds(), 1);
  EXPECT_EQ(b->seats->_moveComponents.size(), 1u);
  EXPECT_EQ(p->shakeCount, 0);
}

// The first case changes nothing and must send the passenger; it shows that the press does land,
// so the refusals after it are due to their own arrangement. Every other case leaves sent at
// false.
TEST_F(TapTest, PressesThatReachNoPassengerChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(TapTest&, MoveComponent*)> arrange;
    bool sent = false;
  };
  const Case cases[] = {
      {"nothing in the way", [](TapTest&, MoveComponent*) {}, true},
      {"state None", [](TapTest&, MoveComponent*) { GameState::SetNone(); }},
      {"state Init", [](TapTest&, MoveComponent*) { GameState::SetInit(); }},
      {"state Pass", [](TapTest&, MoveComponent*) { GameState::SetPass(); }},
      {"state Over", [](TapTest&, MoveComponent*) { GameState::SetOver(); }},
      {"input switched off", [](TapTest& t, MoveComponent*) { t.b->board->CanMovePlayer = false; }},
      {"passenger takes no taps", [](TapTest&, MoveComponent* p) { p->IsCanOperable = false; }},
      {"not tagged Player", [](TapTest&, MoveComponent* p) { p->gameObject().SetTag("Untagged"); }},
      {"collider off", [](TapTest&, MoveComponent* p) { p->GetCollider()->SetEnabled(false); }},
      {"over an interface element",
       [](TapTest&, MoveComponent*) {
         // The panel is stretched from {0, 0} to {1, 1}, so its image lies over the passenger's
         // screen point and the interface check takes the press.
         engine::Canvas* canvas = MakeCanvas();
         engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->gameObject());
         PlaceRect(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
         panel->AddComponent<engine::Image>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build({"...",
           ".P."});
    MoveComponent* p = b->At(1, 1);
    // This has to come after Build, which ends by setting the started state and would overwrite
    // the states set here.
    c.arrange(*this, p);
    TapOn(p);
    EXPECT_EQ(b->At(1, 1) == nullptr, c.sent);
    EXPECT_EQ(Sounds(), c.sent ? 1 : 0);
    EXPECT_EQ(p->shakeCount, 0);
    EXPECT_EQ(b->seats->_moveComponents.size(), c.sent ? 1u : 0u);
    GameState::SetNone();
    // Build constructs the new board before the assignment frees the old one, so without this
    // reset two Worlds would exist at once.
    b.reset();
  }
}

TEST_F(TapTest, PressBesideThePassengerHitsNothingAndOnItSendsIt) {
  Build({"...",
         "P.."});
  MoveComponent* p = b->At(1, 0);
  // Two cells to the right, where no one stands.
  engine::Vec2 empty = b->ScreenPointOf(p);
  // One world unit along x is measured in screen points by projecting x = 0 and x = 1. Twice that
  // moves the press from column 0 to the free column 2 of the same row.
  empty.x += 2 * (b->camera->WorldToScreenPoint({1, 0, 0}).x - b->camera->WorldToScreenPoint({0, 0, 0}).x);
  ::Tap(b->world, empty);
  EXPECT_EQ(b->At(1, 0), p);
  EXPECT_EQ(Sounds(), 0);
  TapOn(p);
  EXPECT_EQ(b->At(1, 0), nullptr);
}

TEST_F(TapTest, PassengerOfTheCurrentBusColourBoardsItOthersTakeASeat) {
  Build({"...",
         "PP."});
  MoveComponent* blue = b->At(1, 0);
  MoveComponent* red = b->PlaceAs(1, 2, SkinType::Red);
  auto* bus = engine::GameObject::Create("Bus")->AddComponent<vehicle_test::TestVehicle>();
  bus->skinType = SkinType::Red;
  // The bus is in place before the taps because a passenger's destination is settled by the tap,
  // not on arrival.
  b->buses->CurrentBus = bus;

  TapOn(red);
  TapOn(blue);
  Settle();
  // The bus must hold a place for red alone, and the single seat taken must be blue's, so neither
  // passenger is booked twice.
  EXPECT_TRUE(bus->HasReserved(*red));
  EXPECT_EQ(red->transform().parent(), &bus->transform());
  EXPECT_FALSE(bus->HasReserved(*blue));
  ASSERT_EQ(b->seats->_moveComponents.size(), 1u);
  EXPECT_EQ(b->seats->_moveComponents[0].get(), blue);
}

}  // namespace
}  // namespace board_test
