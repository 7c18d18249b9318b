// The bus-colour plan: counting order, both bus modes, doors in the layers,
// the final count and passengers leaving the board.
#include <gtest/gtest.h>

#include "level_support.h"

using engine::LogCapture;
using engine::LogLevel;
using level_test::CodeLevel;
using Orlen::GridMap;

namespace {

std::vector<Vec2Int> AllBut(std::vector<Vec2Int> open) {
  std::vector<Vec2Int> out;
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X)
      if (std::find(open.begin(), open.end(), Vec2Int{X, Y}) == open.end()) out.push_back({X, Y});
  return out;
}

TEST(BusPlanTest, ExitRowAloneCanPlanTheFirstBus) {
  engine::World world;
  auto* gen = engine::GameObject::Create("g")->AddComponent<Orlen::LevelDataMap>();
  gen->gridMap = std::make_unique<GridMap>();
  const int exitRow[8] = {2, 1, 2, 3, 2, 4, 5, 6};
  for (int X = 0; X < 8; ++X) {
    gen->gridMap->GetCell(X, 7).C = exitRow[X];
    gen->gridMap->AddCanMoveCell(X, 7);
  }
  gen->InitBus(3);
  EXPECT_EQ(gen->bus, std::vector<int32_t>({2}));
  EXPECT_EQ(gen->arry, (std::array<int32_t, 6>{1, 0, 1, 1, 1, 1}));
  for (int X = 0; X < 8; ++X) EXPECT_EQ(gen->gridMap->GetCell(X, 7).mark, 1);
}

TEST(BusPlanTest, StandardModeGivesEachBusItsOwnFlags) {
  engine::World world;
  auto* gen = engine::GameObject::Create("g")->AddComponent<Orlen::LevelDataMap>();
  for (int flag : {1, 0, 1, 0, 0, 0}) gen->AddPassengerToPlan(5, flag);
  EXPECT_EQ(gen->bus, std::vector<int32_t>({5, 5}));
  EXPECT_EQ(gen->GetSpecialNums(5), 2);
  EXPECT_EQ(gen->GetSpecialNums(5), 0);
  EXPECT_TRUE(gen->GetBusDict(5).empty());
}

TEST(BusPlanTest, EarlyBusModePlansOnePassengerAheadAndTheNextFillsTheLastSeat) {
  engine::World world;
  auto* gen = engine::GameObject::Create("g")->AddComponent<Orlen::LevelDataMap>();
  gen->busCapacity = 4;
  gen->isCacheArry = true;
  const int flags[7] = {1, 0, 0, 1, 0, 1, 0};
  struct Step {
    size_t buses;
    int arry;
    int cache;
  };
  const Step after[7] = {{0, 1, 0}, {0, 2, 0}, {1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {2, 0, 1}};
  for (int k = 0; k < 7; ++k) {
    gen->AddPassengerToPlan(1, flags[k]);
    EXPECT_EQ(gen->bus.size(), after[k].buses) << "passenger " << k + 1;
    EXPECT_EQ(gen->arry[0], after[k].arry) << "passenger " << k + 1;
    EXPECT_EQ(gen->cacheArry[0], after[k].cache) << "passenger " << k + 1;
  }
  // Bus 1 took the flags of passengers 1-3, bus 2 those of 4-6; 7's waits.
  EXPECT_EQ(gen->GetSpecialNums(1), 1);
  EXPECT_EQ(gen->GetSpecialNums(1), 2);
  EXPECT_EQ(gen->arryQueue[0], std::deque<int32_t>({0}));
}

// One column open from the exit row to the top, with a door's queue cell in it.
struct Corridor : CodeLevel {
  Corridor() {
    std::vector<Vec2Int> open = {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}};
    for (int X = 0; X < 8; ++X) open.push_back({X, 7});
    Obstacles(AllBut(open));
    Queues({{3, 5}});
    door = AddDoor(3, 5, 2);
    item->busCapacity = 20;  // no bus is planned from these few
    Bag({16});
    Generate();
  }
  BaseDoorBehaviour* door = nullptr;
};

TEST(BusPlanTest, ALayerCountsABusyDoorCellButGrowsNoFurtherThroughIt) {
  Corridor l;
  EXPECT_EQ(l.Cell(3, 6).mark, 1);
  EXPECT_EQ(l.Cell(3, 5).mark, 1);  // the door's head, counted with its cell
  EXPECT_EQ(l.Cell(3, 4).mark, 0);
  EXPECT_EQ(l.gen->arry[0], 10);

  l.door->people.clear();
  l.gen->GetBus();
  for (int Y = 0; Y <= 4; ++Y) EXPECT_EQ(l.Cell(3, Y).mark, 1) << Y;
}

TEST(BusPlanTest, FinalCountTakesTheDoorsInTurnsThenTheBoard) {
  CodeLevel l;
  l.item->busCapacity = 1;  // every counted passenger is a bus: the plan shows the counting order
  l.Bag({0});
  l.Queues({{0, 0}, {7, 0}});
  auto* a = l.AddDoor(0, 0, 0);
  auto* b = l.AddDoor(7, 0, 0);
  l.Generate();
  a->people = {1, 2, 3};
  b->people = {4};
  a->_isFirst = b->_isFirst = false;  // both have let someone out already
  l.Cell(5, 2).C = 6;                 // one passenger the layers cannot reach first
  LogCapture log;
  l.gen->bus.clear();
  l.gen->GetBus();
  EXPECT_EQ(l.gen->bus, std::vector<int32_t>({6, 1, 4, 2, 3}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "清点人数2"));
  EXPECT_EQ(a->mark, 3);
  EXPECT_EQ(b->mark, 1);
  EXPECT_TRUE(l.gen->_isReadListAll);
}

// Two road cells at the exit and a door above the first, during the load:
// the plan cannot reach three buses, so the final count runs at once.
struct TinyLevel : CodeLevel {
  TinyLevel() {
    Obstacles(AllBut({{0, 6}, {0, 7}, {1, 7}}));
    Queues({{0, 6}});
    door = AddDoor(0, 6, 4);
    Bag({6});
  }
  BaseDoorBehaviour* door = nullptr;
};

TEST(BusPlanTest, FinalCountBeforeTheFirstReleaseCountsTheHeadOnlyWithItsCell) {
  TinyLevel l;
  LogCapture log;
  l.Generate();
  EXPECT_EQ(l.gen->GetBus(), std::vector<int32_t>({1, 1}));
  EXPECT_EQ(log.Count("人数核验不上"), 0);
  EXPECT_EQ(l.gen->arry[0], 0);
  EXPECT_EQ(l.door->mark, 4);  // the head too: each release lowers it by one
  EXPECT_TRUE(l.door->_isFirst);
}

TEST(BusPlanTest, FinalCountAfterTheFirstReleaseCountsTheRestOfTheQueue) {
  TinyLevel l;
  l.Generate();
  EXPECT_EQ(l.gen->bus, std::vector<int32_t>({1}));
  // The door lets its head out: the first release counts nothing.
  l.door->people.erase(l.door->people.begin());
  l.door->_isFirst = false;
  LogCapture log;
  EXPECT_EQ(l.gen->GetBus(), std::vector<int32_t>({1, 1}));
  EXPECT_EQ(log.Count("人数核验不上"), 0);
  EXPECT_EQ(l.door->mark, 3);
}

TEST(BusPlanTest, LeftoverPassengersAreReportedPerColour) {
  CodeLevel l;
  l.Obstacles(AllBut({{0, 7}, {1, 7}, {2, 7}, {3, 7}}));
  l.Bag({2, 0, 0, 2});
  LogCapture log;
  l.Generate();
  l.gen->GetBus();
  EXPECT_TRUE(log.Has(LogLevel::Error, "人数核验不上,颜色1剩余数量2"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "人数核验不上,颜色4剩余数量2"));
  EXPECT_TRUE(l.gen->bus.empty());
}

TEST(BusPlanTest, PassengersLeavingTheBoard) {
  Corridor l;
  // A cell already counted by a layer adds nothing but still opens.
  auto countedBefore = l.gen->arry;
  l.gen->OnMoveOutPeople(2, 7);
  EXPECT_EQ(l.gen->arry, countedBefore);
  EXPECT_EQ(l.Cell(2, 7).C, 0);
  auto& starts = l.gen->gridMap->canMoveCellList;
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[starts.size() - 2], &l.Cell(1, 7));  // (2, 6) above is an obstacle
  EXPECT_EQ(starts.back(), &l.Cell(3, 7));

  // A cell no layer reached counts its passenger and its special flag.
  l.Cell(3, 4).special = 1;
  l.gen->OnMoveOutPeople(3, 4);
  EXPECT_EQ(l.Cell(3, 4).mark, 1);
  EXPECT_EQ(l.Cell(3, 4).special, 0);
  EXPECT_EQ(l.gen->arry[0], countedBefore[0] + 1);
  EXPECT_EQ(l.gen->arryQueue[0].back(), 1);
  EXPECT_EQ(l.gen->gridMap->canMoveCellList.back(), &l.Cell(3, 3));

  // An obstacle changes nothing.
  size_t count = starts.size();
  l.gen->OnMoveOutPeople(0, 0);
  EXPECT_EQ(starts.size(), count);
}

TEST(BusPlanTest, AQueueCellLeftBeforeAnyLayerReachedItCountsTheHeadAndOpensNothing) {
  TinyLevel l;
  l.item->busCapacity = 20;
  l.Generate();
  l.Cell(0, 6).mark = 0;  // as if no run had reached it
  int before = l.gen->arry[0];
  size_t starts = l.gen->gridMap->canMoveCellList.size();
  l.gen->OnMoveOutPeople(0, 6);
  EXPECT_EQ(l.gen->arry[0], before + 1);
  EXPECT_EQ(l.Cell(0, 6).C, 0);
  EXPECT_EQ(l.gen->gridMap->canMoveCellList.size(), starts);
}

TEST(BusPlanTest, AfterTheFinalCountNothingMoreIsCounted) {
  TinyLevel l;
  l.Generate();
  l.gen->GetBus();
  auto counted = l.gen->arry;
  auto plan = l.gen->bus;
  l.gen->OnMoveOutPeople(0, 7);
  l.gen->OnMoveOutPeople(1, 7);
  EXPECT_EQ(l.gen->arry, counted);
  EXPECT_EQ(l.gen->GetBus(), plan);
}

}  // namespace
