// Paths out of the board, movability, the refill re-check and the board walk.
#include <gtest/gtest.h>

#include "board/test_board.h"

namespace board_test {
namespace {

using engine::LogLevel;

TEST(MovablePos, PathsFromTheCellToAnOpenExitCell) {
  struct Case {
    const char* name;
    std::vector<std::string> drawing;
    Vec2Int from;
    std::vector<Vec2Int> path;
  };
  const Case cases[] = {
      {"exit row: its own cell", {"...", "..P"}, {1, 2}, {{1, 2}}},
      {"two rows up, free below", {".P.", "ooo", "ooo"}, {0, 1}, {{0, 1}, {1, 1}, {2, 1}}},
      {"around a blocked cell", {"P..", "Poo", "ooo"}, {0, 0}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBoard b(c.drawing);
    engine::LogCapture log;
    MoveComponent* p = b.At(c.from.x, c.from.y);
    b.board->GetMovablePos(p);
    EXPECT_EQ(p->MovePos, c.path);
    EXPECT_EQ(log.Count("路径查找成功===》True"), c.path.size() > 1 ? 1 : 0);
  }
}

TEST(MovablePos, FailedSearchLogsAndKeepsTheOldPath) {
  // The exit row has not been opened by the flood: no goal.
  TestBoard b({".P.",
               "...",
               "..."});
  engine::LogCapture log;
  MoveComponent* p = b.At(0, 1);
  p->MovePos = {{7, 7}};
  b.board->GetMovablePos(p);
  EXPECT_TRUE(log.Has(LogLevel::Error, "路径查找失败===》False"));
  EXPECT_EQ(p->MovePos, (std::vector<Vec2Int>{{7, 7}}));
}

TEST(IsMovable, AnEmptyBoardHasNoPathAnywhere) {
  TestBoard b({"P.",
               ".."});
  MoveComponent* p = b.At(0, 0);
  p->MovePos = {{7, 7}};
  b.board->map->clear();  // a board without rows
  EXPECT_FALSE(b.board->IsMovable(p));
  b.board->GetMovablePos(p);
  EXPECT_EQ(p->MovePos, (std::vector<Vec2Int>{{7, 7}}));
  b.board->UpdatePlayerBackState({0, 0});
  std::optional<Brask::PathStack> path;
  EXPECT_FALSE(b.finder->TryFindPath(b.grid(), {0, 0}, {1, 0}, path));
  EXPECT_FALSE(path.has_value());
  EXPECT_FALSE(b.finder->TryFindPath(nullptr, b.grid(), {0, 0}, {1, 0}, nullptr));
  EXPECT_FALSE(b.finder->TryFindPath(nullptr, b.grid(), {0, 0}, {1, 0}).has_value());
}

TEST(IsMovable, NeedsAFreeExitCellWithNoFigureInIt) {
  TestBoard b({"P..",
               "P..",
               "PPP"});
  EXPECT_TRUE(b.board->IsMovable(b.At(2, 0)));   // the exit row itself
  EXPECT_FALSE(b.board->IsMovable(b.At(0, 0)));  // every exit cell taken
  MoveComponent* gone = b.At(2, 2);
  gone->LeaveInterPoint();
  // Free of an occupant but the figure still stands in the cell.
  EXPECT_FALSE(b.board->IsMovable(b.At(1, 0)));
  gone->gameObject().SetParent(nullptr);
  EXPECT_TRUE(b.board->IsMovable(b.At(1, 0)));
}

TEST(CheckPlayerCount, TrueFromTwoPassengers) {
  EXPECT_FALSE(TestBoard({"..", ".P"}).board->CheckPlayerCount());
  EXPECT_TRUE(TestBoard({"P.", ".P"}).board->CheckPlayerCount());
}

TEST(UpdatePlayerBackState, OutlinedNeighbourLosesItsOutlineOnlyWhenItCanNoLongerLeave) {
  // The door cell (1,1) is about to be refilled; its neighbours are tested.
  TestBoard b({"PPP",
               "P.P",
               "PP."});
  MoveComponent* stuck = b.At(1, 0);   // exit cell below it is taken
  MoveComponent* free = b.At(1, 2);    // the exit cell below it is free
  MoveComponent* top = b.At(0, 1);
  for (MoveComponent* mc : {stuck, free, top}) mc->ShowOutline();
  b.Cell(1, 1)->IsTroop = true;  // the door's queue

  b.board->UpdatePlayerBackState({1, 1});

  EXPECT_FALSE(stuck->CanMove);
  EXPECT_EQ(stuck->look, FigureLook::Plain);
  EXPECT_EQ(stuck->lookColour, stuck->skinType);
  EXPECT_TRUE(free->CanMove);
  EXPECT_EQ(free->look, FigureLook::Outline);
  EXPECT_FALSE(top->CanMove);
  // The exit-row passenger below is not outlined and is left alone.
  EXPECT_EQ(b.At(2, 1)->look, FigureLook::Outline);
}

TEST(UpdatePlayerBackState, ClearsAChainOfTakenCellsAndLooksAtNoRowAbove) {
  TestBoard b({"D...",
               "....",
               "...."});
  for (auto [r, c] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 2}}) b.Cell(r, c)->mark = 1;
  b.Cell(2, 0)->mark = 1;  // behind (1,0), whose mark is 0: not part of the chain

  b.board->UpdatePlayerBackState({0, 0});

  for (auto [r, c] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 2}}) EXPECT_EQ(b.Cell(r, c)->mark, 0) << r << "," << c;
  EXPECT_EQ(b.Cell(2, 0)->mark, 1);  // reached only through cells whose mark was 0
}

TEST(BoardWalk, WalksTheStackAndCallsBackOnTheLastCell) {
  TestBoard b({"P..",
               "...",
               "..."});
  MoveComponent* p = b.At(0, 0);
  int reached = 0;
  Brask::PathStack path;
  for (Vec2Int c : {Vec2Int{2, 1}, Vec2Int{1, 1}, Vec2Int{1, 0}, Vec2Int{0, 0}}) path.push(c);
  b.board->Move(p, path, [&] { ++reached; });
  b.world.Run(10, 1.0f / 60);
  EXPECT_EQ(reached, 0);
  b.world.Run(60, 1.0f / 60);  // three cells at 8 units per second
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(p->MapPos, Vec2Int(2, 1));
  EXPECT_NEAR(p->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(p->transform().position().z, -2, 1e-4);
}

TEST(BoardWalk, TheFigureForwardsItsMovesToTheMapManager) {
  TestBoard b({"P..",
               "...",
               "..."});
  MoveComponent* p = b.At(0, 0);
  p->LeaveInterPoint();  // as a tapped passenger does
  int reached = 0;
  p->MoveToTarget(b.Cell(2, 1), [&] { ++reached; });
  b.world.Run(90, 1.0f / 60);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(p->MapPos, Vec2Int(2, 1));

  p->MoveToTarget(b.Cell(0, 2)->transform().position() + engine::Vec3{0.2f, 0, 0.1f}, [&] { ++reached; });
  b.world.Run(90, 1.0f / 60);
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(p->MapPos, Vec2Int(0, 2));

  EXPECT_TRUE(p->TryMoveToTarget(b.Cell(0, 0), [&] { ++reached; }));
  b.world.Run(90, 1.0f / 60);
  EXPECT_EQ(reached, 3);
  EXPECT_EQ(p->MapPos, Vec2Int(0, 0));

  b.flood()->UpdateGridState();  // the path search ends on an open exit cell
  std::optional<Brask::PathStack> path;
  EXPECT_TRUE(p->TryMoveToTarget(Vec2Int{2, 2}, path)) << b.Marks();
  ASSERT_TRUE(path);
  EXPECT_EQ(path->top(), Vec2Int(0, 0)) << "the start on top";
  EXPECT_EQ(p->MapPos, Vec2Int(0, 0)) << "only looked for";
}

TEST(BoardWalk, StackWithOnlyTheOwnCellDoesNothing) {
  TestBoard b({"P.",
               ".."});
  MoveComponent* p = b.At(0, 0);
  int reached = 0;
  Brask::PathStack path;
  path.push({0, 0});
  b.board->Move(p, path, [&] { ++reached; });
  b.world.Run(30, 1.0f / 60);
  EXPECT_EQ(reached, 0);
  EXPECT_EQ(p->MapPos, Vec2Int(0, 0));
}

}  // namespace
}  // namespace board_test
