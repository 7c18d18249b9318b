/*
 * Taps passengers on small drawn boards and checks how the flood from the exit row opens cells,
 * outlines passengers and decides whether the props stay usable. A tap frees a cell, and the pass
 * then spreads from the frontier list through free cells until passengers, door queues or
 * obstacles stop it. In the printed marks 2 is an opened cell, 1 a passenger the flood has
 * reached, - an obstacle it has reached and 0 a cell it has not marked. Exit-row cells are on the
 * frontier from loading on, so a blocked one can still show 0. Marks and frontier last from pass
 * to pass, which is why the order of taps matters.
 */
#include <gtest/gtest.h>

#include "foundation/game_manager.h"
#include "test_board.h"

using namespace engine;
using board_test::MakeSet;
using board_test::TestBoard;

namespace {

// An empty list counts as not disabled. Tests clear the list first, so a true result must come
// from the pass they run.
bool PropsDisabled() {
  auto& buttons = GameManager::Instance()->propBtnInteractable;
  return buttons.size() == 3 && !buttons[0] && !buttons[1] && !buttons[2];
}

TEST(FloodTest, EachTapOutlinesThePassengersThatCanNowLeave) {
  TestBoard b({"PPP", "PPP", "PPP"});
  // Level loading outlines the exit row itself.
  EXPECT_EQ(b.Outlined(), MakeSet({{2, 0}, {2, 1}, {2, 2}}));

  LogCapture log;
  b.Tap(2, 1);
  EXPECT_EQ(b.Outlined(), MakeSet({{2, 0}, {2, 2}, {1, 1}}));
  EXPECT_EQ(log.Count("解锁玩家"), 1);
  EXPECT_EQ(b.Marks(), "000\n010\n020\n");

  b.Tap(1, 1);
  EXPECT_EQ(b.Outlined(), MakeSet({{2, 0}, {2, 2}, {0, 1}, {1, 0}, {1, 2}}));
  // The count runs on from the first tap: one passenger then, three more now.
  EXPECT_EQ(log.Count("解锁玩家"), 4);
  EXPECT_EQ(b.Marks(), "010\n121\n020\n");

  // The frontier now holds exactly the blocked cells around the opened ones.
  std::vector<Vec2Int> frontier;
  for (auto& n : b.flood()->list) frontier.push_back(n->mapPos);
  EXPECT_EQ(frontier, (std::vector<Vec2Int>{{2, 0}, {2, 2}, {0, 1}, {1, 0}, {1, 2}}));
  EXPECT_TRUE(b.flood()->preList.empty());
}

TEST(FloodTest, AnEmptiedChainOpensInOnePassAndOutlinesWhatBordersIt) {
  TestBoard b({"PPP", "P.P", "P.P"});
  LogCapture log;
  b.Tap(2, 0);
  // The empty exit cell was on the frontier from the start: this pass floods
  // from it too, up through the empty cell above it.
  EXPECT_EQ(b.Marks(), "010\n121\n220\n");
  EXPECT_EQ(b.Outlined(), MakeSet({{2, 2}, {1, 0}, {0, 1}, {1, 2}}));
  // The passenger at (1,0) borders two opened cells, (2,0) and (1,1), yet is unlocked once. The
  // one at (2,2) was outlined at loading and adds no line.
  EXPECT_EQ(log.Count("解锁玩家"), 3);
}

TEST(FloodTest, TappingAnExitRowPassengerOpensItsCellOnly) {
  TestBoard b({"PPP", "PPP"});
  b.Tap(1, 0);
  // Its exit-row neighbours were on the frontier already and are not entered.
  EXPECT_EQ(b.Marks(), "100\n200\n");
  EXPECT_EQ(b.Outlined(), MakeSet({{1, 1}, {1, 2}, {0, 0}}));
}

// The outline is given when a cell is first marked. The second tap reaches (0,1) for the first
// time, but (0,0) already has its mark and so does not get its outline back.
TEST(FloodTest, APassengerIsOutlinedByTheFloodOnlyTheFirstTimeItIsReached) {
  TestBoard b({"PP", "PP"});
  b.Tap(1, 0);
  ASSERT_TRUE(b.At(0, 0)->CanMove);
  b.At(0, 0)->CanMove = false;  // outline taken away by someone else
  b.Tap(1, 1);
  EXPECT_FALSE(b.At(0, 0)->CanMove);
  EXPECT_TRUE(b.At(0, 1)->CanMove);
}

TEST(FloodTest, PropsStayWhileAPassengerOrDoorQueueIsAtTheFrontier) {
  struct Case {
    const char* what;
    std::vector<std::string> board;
    Vec2Int tap;
    bool propsDisabled;
  } cases[] = {
      {"passengers still at the frontier", {"PP", "PP"}, {1, 0}, false},
      {"a door queue with nobody on it", {"..", "D."}, {-1, -1}, false},
      {"the last passenger left", {"..", ".P"}, {1, 1}, true},
      {"only exit-row obstacles are left", {"..", "#P"}, {1, 1}, true},
      {"a passenger walled in by obstacles never counts", {"P#", "#."}, {-1, -1}, true},
  };
  for (auto& c : cases) {
    TestBoard b(c.board);
    GameManager::Instance()->propBtnInteractable.clear();
    // A tap of (-1, -1) stands for no tap: the pass is run directly on the board as drawn.
    if (c.tap.x >= 0)
      b.Tap(c.tap.x, c.tap.y);
    else
      b.flood()->UpdateGridState();
    EXPECT_EQ(PropsDisabled(), c.propsDisabled) << c.what;
    EXPECT_EQ(b.propPanel->isShowIng, !c.propsDisabled) << c.what;
  }
}

TEST(FloodTest, AWalledInPassengerIsNeverReached) {
  TestBoard b({"P#.", "#..", "..."});
  b.flood()->UpdateGridState();
  EXPECT_FALSE(b.At(0, 0)->CanMove);
  EXPECT_EQ(b.Node(0, 0).mark, 0);
  EXPECT_EQ(b.Marks(), "0-2\n-22\n222\n");
}

// Two passes must leave one entry, neither dropping the obstacle nor adding it again.
TEST(FloodTest, AnExitRowObstacleStaysOnTheFrontierForTheWholeLevel) {
  TestBoard b({"..", "#."});
  b.flood()->UpdateGridState();
  b.flood()->UpdateGridState();
  ASSERT_EQ(b.flood()->list.size(), 1u);
  EXPECT_EQ(b.flood()->list[0]->mapPos, Vec2Int(1, 0));
  EXPECT_EQ(b.Node(1, 0).mark, -1);
}

TEST(FloodTest, ASecondPassWithNothingChangedOnlyRepeatsTheTest) {
  TestBoard b({"..", ".P"});
  b.Tap(1, 1);
  std::string marks = b.Marks();
  // Both results of the first pass are undone by hand, so the checks below can pass only if the
  // second pass sets them again.
  b.propPanel->isShowIng = true;
  GameManager::Instance()->propBtnInteractable.clear();
  LogCapture log;
  b.flood()->UpdateGridState();
  EXPECT_EQ(b.Marks(), marks);
  EXPECT_EQ(log.Count("解锁玩家"), 0);
  EXPECT_FALSE(b.propPanel->isShowIng);  // hidden again
  EXPECT_TRUE(PropsDisabled());
}

TEST(FloodTest, InitTargetsTheBoardBuiltLast) {
  TestBoard b({"P", "P"});
  std::shared_ptr<MapGrid> first = b.board->map;
  EXPECT_EQ(b.flood()->map, first);
  EXPECT_EQ(b.flood()->row, 2);
  EXPECT_EQ(b.flood()->col, 1);
  EXPECT_TRUE(b.flood()->isInit);

  LogCapture log;
  b.flood()->Init(std::make_shared<MapGrid>());  // a broken board: a log line, no crash
  EXPECT_TRUE(log.Contains("no cells"));
  // Nothing is checked after this call; the test passes if a pass on the rejected board returns.
  b.flood()->UpdateGridState();
}

}  // namespace
