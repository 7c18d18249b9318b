/*
 * Checks when a board cell lets a passenger through and how it answers those who leave or reach
 * it. Small boards are drawn as text, one character per cell, and changed through the cell
 * behaviour or the passenger on it. The map node gives the same answer as its cell, because it
 * finds the behaviour on the cell object and keeps it until that is destroyed.
 */
#include <gtest/gtest.h>

#include "test_board.h"

using namespace engine;
using board_test::TestBoard;

namespace {

TEST(InterComponentTest, PassabilityFollowsOccupantDoorQueueAndObstacle) {
  // Each row changes only cell (0,0) of a fresh open board, so the result depends on that one
  // change. A destroyed passenger frees its cell, while a pooled one still exists and goes on
  // blocking it.
  struct Case {
    const char* what;
    void (*arrange)(TestBoard&);
    bool passable;
  } cases[] = {
      {"free cell", [](TestBoard&) {}, true},
      {"a passenger stands on it", [](TestBoard& b) { b.Place(0, 0); }, false},
      {"its passenger was destroyed", [](TestBoard& b) { DestroyImmediate(&b.Place(0, 0)->gameObject()); }, true},
      {"its passenger only went back to the pool", [](TestBoard& b) { b.Place(0, 0)->ResycleSelf(); }, false},
      {"a door queue waits at it", [](TestBoard& b) { b.Cell(0, 0)->IsTroop = true; }, false},
      {"its door queue ran out", [](TestBoard& b) { b.Cell(0, 0)->IsTroop = false; }, true},
      {"it is an obstacle", [](TestBoard& b) { b.Cell(0, 0)->isObstacle = true; }, false},
  };
  for (const Case& c : cases) {
    TestBoard b({"..", ".."});
    c.arrange(b);
    EXPECT_EQ(b.Cell(0, 0)->IsCanPass(), c.passable) << c.what;
    EXPECT_EQ(b.Node(0, 0).IsCanPass(), c.passable) << c.what;
  }
}

TEST(InterComponentTest, LeavingTheCellMakesItPassableAgain) {
  TestBoard b({"P", "."});
  MoveComponent* mc = b.At(0, 0);
  ASSERT_NE(mc, nullptr);
  EXPECT_EQ(mc->interPoint(), b.Cell(0, 0));
  // Leaving clears both sides of the link: the cell's occupant and the passenger's cell.
  mc->LeaveInterPoint();
  EXPECT_TRUE(b.Cell(0, 0)->IsCanPass());
  EXPECT_EQ(mc->interPoint(), nullptr);
}

TEST(MapNodeTest, LooksTheCellBehaviourUpAgainOnceTheCachedOneIsGone) {
  TestBoard b({".", "x"});
  MapNode& node = b.Node(0, 0);
  Brask::InterComponent* first = node.GetInterComponent();
  ASSERT_NE(first, nullptr);
  GameObject& cellObj = first->gameObject();
  // The node has already cached this behaviour, so the next lookup must notice that it is gone and
  // search the same object again.
  DestroyImmediate(first);
  auto* second = cellObj.AddComponent<Brask::InterComponent>();
  EXPECT_EQ(node.GetInterComponent(), second);

  // A cell without a behaviour has none and is never passable.
  EXPECT_EQ(b.Node(1, 0).GetInterComponent(), nullptr);
  EXPECT_FALSE(b.Node(1, 0).IsCanPass());
}

TEST(InterComponentTest, OnReachRunsTheWalksCallbackWhenThereIsOne) {
  TestBoard b({"P"});
  int calls = 0;
  b.Cell(0, 0)->OnReach(b.At(0, 0), [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  b.Cell(0, 0)->OnReach(b.At(0, 0), nullptr);  // nothing to run, nothing happens
  EXPECT_EQ(calls, 1);
}

TEST(InterComponentTest, KeepsItsForwardDirectionBeforeItsFirstFrame) {
  TestBoard b({"."});
  // Turned before the first step, since the cell takes its direction by then. A quarter turn about
  // Y carries forward (0,0,1) to (1,0,0).
  b.Cell(0, 0)->transform().SetLocalEulerAngles({0, 90, 0});
  b.world.Step(1.0f / 60);
  Vec3 f = b.Cell(0, 0)->forword;
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
}

}  // namespace
