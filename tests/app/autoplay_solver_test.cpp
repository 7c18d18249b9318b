#include "app/autoplay_solver.h"

#include <gtest/gtest.h>

namespace app {
namespace {

constexpr int A = 0, B = 1;
constexpr int W = SolverLevel::kWall, E = SolverLevel::kEmpty;

// Plays a line on the model's rules and tells whether every tap was of a
// passenger free to leave: the line must be one the game would take.
bool LineIsPlayable(const SolverLevel& level, const std::vector<SolverMove>& line) {
  std::vector<int> cells = level.cells;
  std::vector<size_t> next(level.doors.size(), 0);
  const auto at = [&](int i) {
    for (size_t d = 0; d < level.doors.size(); ++d)
      if (level.doors[d].cell == i) return next[d] < level.doors[d].passengers.size() ? level.doors[d].passengers[next[d]] : E;
    return cells[static_cast<size_t>(i)];
  };
  for (const SolverMove& m : line) {
    const int i = m.row * level.columns + m.column;
    if (at(i) < 0) return false;
    // Free: on the exit row, or next to an empty cell joined to it by empty cells.
    std::vector<bool> open(cells.size(), false);
    std::vector<int> todo;
    for (int c = 0; c < level.columns; ++c)
      if (int j = (level.rows - 1) * level.columns + c; at(j) == E) open[static_cast<size_t>(j)] = true, todo.push_back(j);
    while (!todo.empty()) {
      const int j = todo.back();
      todo.pop_back();
      for (int k : {j - level.columns, j + level.columns, j % level.columns ? j - 1 : -1,
                    (j + 1) % level.columns ? j + 1 : -1})
        if (k >= 0 && k < static_cast<int>(cells.size()) && !open[static_cast<size_t>(k)] && at(k) == E)
          open[static_cast<size_t>(k)] = true, todo.push_back(k);
    }
    bool free = m.row == level.rows - 1;
    for (int k : {i - level.columns, i + level.columns, m.column > 0 ? i - 1 : -1, m.column + 1 < level.columns ? i + 1 : -1})
      if (k >= 0 && k < static_cast<int>(cells.size()) && open[static_cast<size_t>(k)]) free = true;
    if (!free) return false;
    bool door = false;
    for (size_t d = 0; d < level.doors.size(); ++d)
      if (level.doors[d].cell == i) ++next[d], door = true;
    if (!door) cells[static_cast<size_t>(i)] = E;
  }
  return true;
}

TEST(TapSolver, TakesTheDoorTheFirstVehicleNeedsTwiceRatherThanInTurns) {
  // Two doors on the exit row: taking them in turns seats two B and loses.
  SolverLevel level;
  level.rows = 1;
  level.columns = 2;
  level.cells = {E, E};
  level.doors = {{0, {B, B}}, {1, {A, A}}};
  level.vehicles = {A, B};
  level.capacity = 2;
  level.seats = 2;
  TapSolver solver;
  const SolverAnswer answer = solver.Solve(level, 1000);
  ASSERT_TRUE(answer.wins);
  ASSERT_EQ(answer.line.size(), 4u);
  EXPECT_EQ(answer.line[0].column, 1);
  EXPECT_EQ(answer.line[1].column, 1);
  EXPECT_TRUE(LineIsPlayable(level, answer.line));
}

TEST(TapSolver, SeatsDecideWhetherABlockedColourCanBeDugOut) {
  // A column of two: B in front of A, the A vehicle first.
  struct Case {
    int seats;
    std::vector<int> seated;
    std::vector<SolverVehicle> vehicles;
    bool wins;
  };
  for (const Case& c : {Case{2, {}, {A, B}, true}, Case{1, {}, {A, B}, false}, Case{3, {B}, {A, B, B}, true},
                        Case{2, {B}, {A, B, B}, false}}) {
    SolverLevel level;
    level.rows = 2;
    level.columns = 1;
    level.cells = {A, B};  // row 0 behind, row 1 the exit row
    level.vehicles = c.vehicles;
    level.capacity = 1;
    level.seats = c.seats;
    level.seated = c.seated;
    TapSolver solver;
    const SolverAnswer answer = solver.Solve(level, 1000);
    EXPECT_EQ(answer.wins, c.wins) << "seats " << c.seats << ", seated " << c.seated.size();
    EXPECT_TRUE(LineIsPlayable(level, answer.line));
  }
}

TEST(TapSolver, WallsAndFullDoorsBlockTheWayOut) {
  // Row 1 is the exit row. The A behind the wall can only leave through the
  // door's cell, which opens once the door is empty.
  SolverLevel level;
  level.rows = 2;
  level.columns = 2;
  level.cells = {A, W,   // row 0
                 E, W};  // row 1: the door's cell, a wall
  level.doors = {{2, {B}}};
  level.vehicles = {A, B};
  level.capacity = 1;
  level.seats = 3;
  TapSolver solver;
  const SolverAnswer answer = solver.Solve(level, 1000);
  ASSERT_TRUE(answer.wins);
  ASSERT_EQ(answer.line.size(), 2u);
  EXPECT_EQ(answer.line[0].row, 1);  // the door's B first, to a seat
  EXPECT_TRUE(LineIsPlayable(level, answer.line));
}

TEST(TapSolver, ALostLevelGivesItsLongestLineAndIsNotSearchedAgain) {
  SolverLevel level;
  level.rows = 1;
  level.columns = 1;
  level.cells = {E};
  level.doors = {{0, {B, B, A, A}}};
  level.vehicles = {A, B};
  level.capacity = 2;
  level.seats = 2;
  TapSolver solver;
  const SolverAnswer first = solver.Solve(level, 1000);
  EXPECT_FALSE(first.wins);
  EXPECT_EQ(first.line.size(), 1u);  // one B seated; the second would fill the row
  EXPECT_GT(first.positions, 0);
  EXPECT_EQ(solver.Solve(level, 1000).positions, 0);
  solver.Forget();
  EXPECT_GT(solver.Solve(level, 1000).positions, 0);
}


// Lost: the A behind the walls needs seven passengers gone, five B
// vehicles come before it and there is one seat. Every way of sending five B off is a
// position shown lost, more than one small table holds.
SolverLevel WalledInLevel() {
  SolverLevel level;
  level.rows = 5;
  level.columns = 4;
  level.cells = {A, B, B, B,   // row 0
                 W, W, W, B,   // row 1
                 B, B, B, B,   // row 2
                 B, B, B, B,   // row 3
                 B, B, B, B};  // row 4, the exit row
  for (int i = 0; i < 5; ++i) level.vehicles.emplace_back(B);
  level.vehicles.emplace_back(A);
  for (int i = 0; i < 11; ++i) level.vehicles.emplace_back(B);
  level.capacity = 1;
  level.seats = 1;
  return level;
}

TEST(TapSolver, PositionsShownLostPastItsFirstTableGoOnInAFurtherOne) {
  const SolverLevel level = WalledInLevel();
  TapSolver roomy;
  const SolverAnswer first = roomy.Solve(level, 100000);
  ASSERT_FALSE(first.wins);
  ASSERT_GT(first.positions, 100);  // more than a small first table and a small further one hold
  EXPECT_EQ(roomy.Solve(level, 100000).positions, 0);
  // A first table of 48 positions: alone it keeps only those, so the search
  // meets positions again even within a call, and all of them in the next;
  // with a further table that holds the rest, none.
  TapSolver spilling(16, 4800);
  EXPECT_EQ(spilling.Solve(level, 100000).positions, first.positions);
  EXPECT_EQ(spilling.Solve(level, 100000).positions, 0);
  TapSolver single(16);
  EXPECT_GT(single.Solve(level, 100000).positions, first.positions);
  EXPECT_GT(single.Solve(level, 100000).positions, 0);
  // A further table too small: new positions take the places of old ones;
  // the search meets some again, and still finds no win where there is none.
  TapSolver crowded(16, 32);
  const SolverAnswer again = crowded.Solve(level, 100000);
  EXPECT_FALSE(again.wins);
  EXPECT_GT(again.positions, first.positions);
  EXPECT_FALSE(crowded.Solve(level, 100000).wins);
  spilling.Forget();
  EXPECT_EQ(spilling.Solve(level, 100000).positions, first.positions);
}

TEST(ProveLevel, TellsAWinALossAndAnUndecidedSearchApart) {
  SolverLevel doors;  // won by taking the right door twice
  doors.rows = 1;
  doors.columns = 2;
  doors.cells = {E, E};
  doors.doors = {{0, {B, B}}, {1, {A, A}}};
  doors.vehicles = {A, B};
  doors.capacity = 2;
  doors.seats = 2;
  const SolverLevel walled = WalledInLevel();
  const int all = TapSolver().Solve(walled, 100000).positions;
  struct Case {
    const SolverLevel& level;
    int limit;
    bool wins, whole;
  };
  for (const Case& c : {Case{doors, 1000, true, true}, Case{walled, 100000, false, true},
                        Case{walled, all - 1, false, false}}) {
    const SolverProof proof = ProveLevel(c.level, c.limit);
    EXPECT_TRUE(proof.seen);
    EXPECT_EQ(proof.wins, c.wins) << "limit " << c.limit;
    EXPECT_EQ(proof.whole, c.whole) << "limit " << c.limit;
    if (proof.wins) {
      EXPECT_TRUE(LineIsPlayable(c.level, proof.line));
    } else if (proof.whole) {
      EXPECT_EQ(proof.positions, all);
    }
  }
}

// A board whose plan has counted nothing but the given cells.
SolverPlan PlanOf(const std::vector<int>& codes, std::vector<bool> counted, std::vector<int> movable) {
  SolverPlan plan;
  plan.code = codes;
  plan.counted = std::move(counted);
  plan.flag.assign(codes.size(), false);
  plan.kind.assign(codes.size(), SolverPlan::kRoad);
  plan.movable = std::move(movable);
  return plan;
}

TEST(TapSolverModel, PlansTheNextVehiclesAsTheyAreCountedAndMakesTheListWholeWhenFewAreLeft) {
  // B B / A A (the exit row): the A vehicle was planned from the exit row.
  SolverLevel level;
  level.rows = 2;
  level.columns = 2;
  level.cells = {B, B, A, A};
  level.vehicles = {A};
  level.capacity = 2;
  level.seats = 2;
  level.plan = PlanOf({B + 1, B + 1, A + 1, A + 1}, {false, false, true, true}, {2, 3});
  const SolverTrace trace = PlayOnModel(level, {{1, 0}, {1, 1}, {0, 0}});
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0], (SolverStep{{A}, false, 1, 0}));
  // The full A vehicle leaves with none behind it: the plan counts outward
  // from the cells that can move (the B above the first A among them), then
  // everything.
  EXPECT_EQ(trace[1], (SolverStep{{B}, true, 0, 0}));
  EXPECT_EQ(trace[2], (SolverStep{{B}, true, 1, 0}));
}

TEST(TapSolverModel, AFourPlaceVehicleIsPlannedAPassengerEarlyWithTheSpecialPlacesItsPassengersNeed) {
  // A special A and three more; the waiting vehicle is B, so they take seats.
  SolverLevel level;
  level.rows = 1;
  level.columns = 5;
  level.cells = {A | kSpecial, A, A, A, B};
  level.vehicles = {B};
  level.capacity = 4;
  level.seats = 5;
  SolverPlan plan = PlanOf({A + 1, A + 1, A + 1, A + 1, B + 1}, std::vector<bool>(5, false), {});
  plan.flag[0] = true;
  plan.early = true;
  level.plan = plan;
  const SolverTrace trace = PlayOnModel(level, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[1].vehicles, (std::vector<SolverVehicle>{B}));
  // Three counted: a vehicle of A, its special place from the special one.
  EXPECT_EQ(trace[2], (SolverStep{{B, {A, 1}}, false, 0, 3}));
  // The fourth takes its last place: no vehicle more.
  EXPECT_EQ(trace[3], (SolverStep{{B, {A, 1}}, false, 0, 4}));
}

}  // namespace
}  // namespace app
