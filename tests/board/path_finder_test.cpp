#include <gtest/gtest.h>

#include "board/path_search.h"
#include "board/standalone_path_finder.h"
#include "test_board.h"

using namespace engine;
using board_test::TestBoard;
using Brask::BestFirstSearch;
using Brask::PathStack;

namespace {

std::vector<Vec2Int> Drain(PathStack s) {
  std::vector<Vec2Int> out;
  for (; !s.empty(); s.pop()) out.push_back(s.top());
  return out;
}

std::string Show(const std::vector<Vec2Int>& path) {
  std::string s;
  for (Vec2Int p : path) s += p.ToString();
  return s;
}

// Sorts entries tagged by their original index and reports the tags in order.
std::vector<int> SortedTags(std::vector<int> priorities) {
  std::vector<BestFirstSearch::Entry> open;
  for (size_t i = 0; i < priorities.size(); ++i) open.push_back({{static_cast<int32_t>(i), 0}, priorities[i]});
  BestFirstSearch::SortOpenList(open);
  std::vector<int> tags;
  for (auto& e : open) tags.push_back(e.pos.x);
  return tags;
}

TEST(OpenListSortTest, EqualPrioritiesFollowTheFixedScheme) {
  struct Case {
    std::vector<int> priorities;
    std::vector<int> order;  // original indices after the sort
  } cases[] = {
      {{5, 5}, {0, 1}},
      {{6, 5}, {1, 0}},
      {{1, 1, 0}, {2, 1, 0}},  // three entries: the two 1s come out reversed
      {{4, 4, 2}, {2, 1, 0}},
      {{2, 1, 1}, {1, 2, 0}},
      {{1, 1, 1}, {0, 1, 2}},
      {{3, 1, 3, 1}, {1, 3, 0, 2}},  // four and more: equal entries keep their order
      {{2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (auto& c : cases) EXPECT_EQ(SortedTags(c.priorities), c.order) << c.priorities.size() << " entries";
}

TEST(PathFinderTest, ManhattanDistance) {
  EXPECT_EQ(Brask::PathFinder::Manhattan({0, 0}, {3, -4}), 7);
  EXPECT_EQ(Brask::PathFinder::Manhattan({2, 5}, {2, 5}), 0);
}

// The exit-row search a tapped passenger's walk follows: from S to any open
// cell of the exit row, the target given as the exit row's first cell.
TEST(ExitRowSearchTest, FindsThePathCellByCell) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    std::vector<Vec2Int> path;  // empty: no path
  } cases[] = {
      {"straight down the opened cells", {"PSP", "PoP", "ooo"}, {{0, 1}, {1, 1}, {2, 1}}},
      {"blocked below: the next column comes first", {"...", "oSo", "oPo"}, {{1, 1}, {1, 2}, {2, 2}}},
      {"only way out over the row above", {"....", "PSP.", "oPPo"},
       {{1, 1}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}}},
      {"any open exit cell, whatever its column", {"PPPS", "PPP.", "oPPo"}, {{0, 3}, {1, 3}, {2, 3}}},
      {"free cells the flood has not reached are entered", {"PS.", "PP.", "PPo"},
       {{0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"cells still on the frontier are refused even when free", {"oSf", "oPo"}, {{0, 1}, {0, 0}, {1, 0}}},
      {"no way but through the frontier", {"PSf", "PPo"}, {}},
      {"an exit cell the flood has not opened is no goal", {"PSP", "P.P"}, {}},
      {"an exit cell on the frontier is no goal", {"PSP", "PfP"}, {}},
      {"door queues and obstacles are not passed", {"PSP", "D#P", "ooo"}, {}},
      {"already on an open exit cell", {"PPP", "PoP"}, {{1, 1}}},
  };
  for (auto& c : cases) {
    TestBoard b(c.board);
    Vec2Int start{-1, -1};
    for (int r = 0; r < b.rows(); ++r)
      for (int col = 0; col < b.cols(); ++col)
        if (c.board[static_cast<size_t>(r)][static_cast<size_t>(col)] == 'S') start = {r, col};
    if (start.x < 0) start = {1, 1};  // the "already on the exit row" case
    Vec2Int end{b.rows() - 1, 0};

    std::optional<PathStack> stack;
    bool found = b.finder->TryFindPath(b.grid(), start, end, stack);
    EXPECT_EQ(found, !c.path.empty()) << c.what;
    EXPECT_EQ(stack.has_value(), found) << c.what;
    if (!found) continue;
    std::vector<Vec2Int> walk = Drain(*stack);
    EXPECT_EQ(walk, c.path) << c.what << ": got " << Show(walk);
    // The recorded path lists the same cells from the goal back.
    std::vector<Vec2Int> back(c.path.rbegin(), c.path.rend());
    EXPECT_EQ(b.finder->GetPath(), back) << c.what;
  }
}

TEST(ReachabilityTest, ReachesTheTargetThroughPassableCellsOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    Vec2Int start, end;
    std::vector<Vec2Int> path;  // the list variant's answer; empty: unreachable
  } cases[] = {
      {"start equal to end", {"P.", ".."}, {0, 0}, {0, 0}, {{0, 0}}},
      {"round a passenger", {"S.", "P."}, {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {1, 1}}},
      {"an occupied target", {"S.", ".P"}, {0, 0}, {1, 1}, {}},
      {"a door's queue cell", {"S.", ".D"}, {0, 0}, {1, 1}, {}},
      {"an obstacle", {"S.", ".#"}, {0, 0}, {1, 1}, {}},
      {"walled off", {"S#.", "#.."}, {0, 0}, {1, 2}, {}},
      {"the frontier mark does not matter here", {"Sf", "ff"}, {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
  };
  for (auto& c : cases) {
    TestBoard b(c.board);
    EXPECT_EQ(b.finder->TryFindPath(nullptr, b.grid(), c.start, c.end, nullptr), !c.path.empty()) << c.what;
    auto list = b.finder->TryFindPath(nullptr, b.grid(), c.start, c.end);
    EXPECT_EQ(list.has_value(), !c.path.empty()) << c.what;
    if (list) {
      EXPECT_EQ(*list, c.path) << c.what << ": got " << Show(*list);
    }
  }
}

TEST(ReachabilityTest, RecordsEveryMeetingWithABlockedNeighbour) {
  TestBoard b({"S..", ".P."});
  ASSERT_TRUE(b.finder->TryFindPath(nullptr, b.grid(), {0, 0}, {1, 2}, nullptr));
  // Met from (1,0) and again from (0,1).
  EXPECT_EQ(b.finder->GetObstacles(), (std::vector<Vec2Int>{{1, 1}, {1, 1}}));

  // Each search starts a fresh record.
  ASSERT_TRUE(b.finder->TryFindPath(nullptr, b.grid(), {0, 0}, {1, 0}));
  EXPECT_TRUE(b.finder->GetObstacles().empty());
}

TEST(WalkingSearchTest, ThreeEqualEntriesComeOutReversedAndChangeThePath) {
  // Priority is the distance from the start only; when (0,0) joins the open
  // list behind (1,3) and (0,2), the three-entry sort puts (0,2) before (1,3),
  // so the target is reached over (0,2) rather than along the bottom row.
  TestBoard b({"....", "P...", "S..."});
  ASSERT_TRUE(b.finder->TryAstar(nullptr, b.grid(), {2, 0}, {0, 3}, nullptr));
  std::vector<Vec2Int> expected{{0, 3}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
  EXPECT_EQ(b.finder->GetPath(), expected) << Show(b.finder->GetPath());
}

TEST(WalkingSearchTest, LogsWhenNoPathIsFound) {
  TestBoard b({"SP", "P."});
  LogCapture log;
  EXPECT_FALSE(b.finder->TryAstar(nullptr, b.grid(), {0, 0}, {1, 1}, nullptr));
  EXPECT_TRUE(log.Has(LogLevel::Info, "未找到路径,Start = (0, 0),End = (1, 1)"));

  // Start equal to end is found at once.
  EXPECT_TRUE(b.finder->TryAstar(nullptr, b.grid(), {0, 0}, {0, 0}, nullptr));
  EXPECT_EQ(b.finder->GetPath(), (std::vector<Vec2Int>{{0, 0}}));
}

TEST(WalkingSearchTest, TheRoutineFormLeavesTheRecordedPathAlone) {
  TestBoard b({"S.", ".."});
  ASSERT_TRUE(b.finder->TryAstar(nullptr, b.grid(), {0, 0}, {0, 1}, nullptr));
  auto before = b.finder->GetPath();
  b.finder->AStar(nullptr, b.grid(), {0, 0}, {1, 1}, nullptr);
  EXPECT_EQ(b.finder->GetPath(), before);
}

TEST(StandalonePathFinderTest, SearchesTheGridUnlessToldEverythingIsBlocked) {
  World world;
  Log::SetConsole(false);
  auto* finder = GameObject::Create("Finder")->AddComponent<StandalonePathFinder>();
  std::vector<std::vector<Vec2Int>> grid(3, std::vector<Vec2Int>(3));
  ASSERT_TRUE(finder->TryIAStar(grid, {0, 0}, {2, 2}));
  EXPECT_EQ(finder->GetPath().front(), Vec2Int(2, 2));
  EXPECT_EQ(finder->GetPath().back(), Vec2Int(0, 0));
  EXPECT_EQ(finder->GetPath().size(), 5u);

  finder->isObstacle = true;
  LogCapture log;
  EXPECT_FALSE(finder->TryIAStar(grid, {0, 0}, {2, 2}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "未找到路径,Start = (0, 0),End = (2, 2)"));
  EXPECT_TRUE(finder->TryIAStar(grid, {1, 1}, {1, 1}));
}

}  // namespace
