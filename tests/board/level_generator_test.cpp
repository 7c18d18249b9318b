// The level generator: the mirror's cell kinds, the fill from the colour bag,
// special passengers, the door queues and the generator's log lines.
#include <gtest/gtest.h>

#include <numeric>

#include "board/color_bag.h"
#include "board/grid_map.h"
#include "level_support.h"

using engine::LogCapture;
using engine::LogLevel;
using level_test::CodeLevel;
using Orlen::CellType;

namespace {

// Six queue cells along the top row, each in front of one door.
void SixDoorsOfTen(CodeLevel& l) {
  // Four obstacles and six queue cells leave 64 - 10 = 54 road cells for the fill. The queues must
  // be set before the loop, which reads their points back from the map.
  l.Obstacles({{2, 3}, {5, 3}, {3, 5}, {4, 5}});
  l.Queues({{0, 0}, {1, 0}, {2, 0}, {5, 0}, {6, 0}, {7, 0}});
  for (Vec2Int q : l.map->specialPoints) l.AddDoor(q.x, q.y, 10);
}

// The bag is shared out in order: 54 passengers to the roads, 6 times 10 to the doors, and 123 -
// 54 - 60 = 9 stay behind, which is logged as an error.
TEST(LevelGeneratorTest, DefaultBagFillsTheBoardThenTheDoorsAndReportsTheRest) {
  CodeLevel l;
  SixDoorsOfTen(l);
  LogCapture log;
  ASSERT_TRUE(l.Generate());
  EXPECT_EQ(l.PassengersOnRoads(), 54);
  int inDoors = 0;
  for (auto& d : l.gen->doors) inDoors += static_cast<int>(d->people.size());
  EXPECT_EQ(inDoors, 60);
  EXPECT_EQ(l.item->colorNum->RemainingCount(), 9);
  EXPECT_TRUE(log.Has(LogLevel::Error, "剩余人数9"));
  EXPECT_EQ(log.Count("值取完了"), 0);
  // Obstacles and queue cells take no colour from the fill; a queue cell
  // shows its door's head passenger.
  for (Vec2Int p : l.map->obstaclePoints) {
    EXPECT_EQ(l.Cell(p.x, p.y).cellType, CellType::Obstacle);
    EXPECT_EQ(l.Cell(p.x, p.y).C, 0);
  }
  for (size_t i = 0; i < l.gen->doors.size(); ++i) {
    Vec2Int q = l.map->specialPoints[i];
    // Doors, special cells and special points share one index, so door i serves the cell at point
    // i.
    EXPECT_EQ(l.gen->listSpecialCells[i], &l.Cell(q.x, q.y));
    EXPECT_EQ(l.Cell(q.x, q.y).cellType, CellType::Queue);
    EXPECT_EQ(l.Cell(q.x, q.y).C, l.gen->doors[i]->people[0]);
    EXPECT_EQ(l.gen->doors[i]->mark, -1);
  }
  // The bag draws down the template's own counts.
  EXPECT_EQ(std::accumulate(l.item->colorNums->begin(), l.item->colorNums->end(), 0), 9);
  // The exit row is where the plan starts.
  ASSERT_GE(l.gen->gridMap->canMoveCellList.size(), 8u);
  for (int X = 0; X < 8; ++X) EXPECT_EQ(l.gen->gridMap->canMoveCellList[static_cast<size_t>(X)], &l.Cell(X, 7));
}

// Four obstacles and ten queue cells leave 50 road cells. Of the 123 passengers 73 remain, nine
// doors take 72, and the tenth gets 1 of its 8, so 7 missing places are logged.
TEST(LevelGeneratorTest, DoorsThatFindTheBagEmptyLogEachMissingPlace) {
  CodeLevel l;
  l.Obstacles({{2, 3}, {5, 3}, {3, 5}, {4, 5}});
  std::vector<Vec2Int> queues;
  for (int X = 0; X < 8; ++X) queues.push_back({X, 0});
  queues.push_back({0, 2});
  queues.push_back({7, 2});
  l.Queues(queues);
  for (Vec2Int q : queues) l.AddDoor(q.x, q.y, 8);
  LogCapture log;
  ASSERT_TRUE(l.Generate());
  EXPECT_EQ(l.PassengersOnRoads(), 50);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(l.gen->doors[i]->people.size(), 8u) << i;
  EXPECT_EQ(l.gen->doors[9]->people.size(), 1u);
  EXPECT_EQ(log.Count("值取完了"), 7);
  EXPECT_TRUE(log.Has(LogLevel::Info, "剩余人数0")) << "none left over is no error";
  EXPECT_FALSE(log.Has(LogLevel::Error, "剩余人数0"));
}

TEST(LevelGeneratorTest, ADoorLeftWithAnEmptyQueueWritesNothingOnItsCell) {
  CodeLevel l;
  l.Queues({{0, 0}, {7, 0}});
  l.AddDoor(0, 0, 62);
  l.AddDoor(7, 0, 5);
  l.Bag({124});  // 62 road cells, 62 for the first door, none for the second
  LogCapture log;
  ASSERT_TRUE(l.Generate());
  // The second door wants 5 and gets none, so it logs 5 lines. The write to its cell has to be
  // skipped, since people[0] does not exist.
  EXPECT_TRUE(l.gen->doors[1]->people.empty());
  EXPECT_EQ(l.Cell(7, 0).C, 0);
  EXPECT_EQ(log.Count("值取完了"), 5);
  EXPECT_EQ(log.Count("数据添加错误"), 0);
}

TEST(LevelGeneratorTest, SameSeedSameLevel) {
  // Flattens the whole result into one list: the board row by row, then the door queues, then the
  // planned buses. Each call builds a level of its own, so the seed is the only thing that can
  // differ.
  auto colours = [](uint64_t seed) {
    CodeLevel l(seed);
    SixDoorsOfTen(l);
    l.Generate();
    std::vector<int> out;
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X) out.push_back(l.Cell(X, Y).C);
    for (auto& d : l.gen->doors) out.insert(out.end(), d->people.begin(), d->people.end());
    out.insert(out.end(), l.gen->bus.begin(), l.gen->bus.end());
    return out;
  };
  EXPECT_EQ(colours(11), colours(11));
  // Without this check a generator that ignored its seed would pass as well.
  EXPECT_NE(colours(11), colours(12));
}

TEST(LevelGeneratorTest, SpecialPassengersOnlyInSpecialLevelsAndAtMostTheQuota) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    for (int quota : {0, 6}) {
      CodeLevel l(seed);
      SixDoorsOfTen(l);
      l.Generate(quota);
      int specials = 0;
      for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X)
          if (l.Cell(X, Y).special) {
            ++specials;
            EXPECT_EQ(l.Cell(X, Y).cellType, CellType::Road);
          }
      EXPECT_LE(specials, quota);
      if (quota == 6) {
        // No special passenger in 54 draws has a chance of 0.8^54, roughly 6 in a million, and the
        // fixed seeds keep the outcome repeatable.
        EXPECT_GT(specials, 0) << seed;  // 54 chances of 1 in 5
      }
    }
  }
}

TEST(LevelGeneratorTest, EarlyBusModeReportsBusesPerColour) {
  CodeLevel l;
  l.item->busCapacity = 4;
  l.Bag({20, 20, 20, 20, 20, 20});
  // Set before Generate, which turns the mode on from these entries. Each colour has 20 passengers
  // and 20 / 4 gives the 5 buses in the line. The level has no doors, so only 64 of the 120 are
  // placed: the report follows the bag's counts, not the board. Its index starts at 0, while drawn
  // colour codes start at 1.
  l.gen->cacheArry = {1, 1, 1, 1, 1, 1};
  LogCapture log;
  l.Generate();
  EXPECT_TRUE(l.gen->isCacheArry);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(log.Has(LogLevel::Info, fmt::format("{} : 大巴生产 5辆", i))) << i;
  EXPECT_EQ(log.Count("大巴生产"), 6);
}

TEST(LevelGeneratorTest, ContentThatCannotBeBuiltIsRefusedWithALine) {
  struct Case {
    const char* what;
    std::function<void(CodeLevel&)> spoil;
    const char* line;
  };
  // The grid runs from 0 to 7 on both axes, so 8 is the first column past the end and -1 the row
  // before the start.
  const std::vector<Case> cases = {
      {"no map data", [](CodeLevel& l) { l.map = nullptr; }, "关卡地图数据缺失, 无法生成关卡: LevelData/InCode"},
      {"capacity 0", [](CodeLevel& l) { l.item->busCapacity = 0; }, "关卡InCode的busCapacity无效: 0"},
      {"no rows", [](CodeLevel& l) { l.map->mapSize = {8, 0}; }, "关卡InCode的地图没有行或列: 8,0"},
      {"obstacle off the grid", [](CodeLevel& l) { l.Obstacles({{8, 1}}); }, "关卡InCode的坐标超出地图: 8,1"},
      {"door off the grid", [](CodeLevel& l) { l.AddDoor(3, -1, 4); }, "关卡InCode的门坐标超出地图: 3,-1"},
  };
  for (const Case& c : cases) {
    CodeLevel l;
    c.spoil(l);
    LogCapture log;
    EXPECT_FALSE(l.Generate()) << c.what;
    EXPECT_TRUE(log.Has(LogLevel::Error, c.line)) << c.what;
    EXPECT_TRUE(l.gen->bus.empty()) << c.what;
    // GetBus is called here on a level that was refused, and has to answer with an empty list.
    EXPECT_EQ(l.gen->GetBus().size(), 0u) << c.what;
  }
}

TEST(LevelGeneratorTest, QueueColourOnACellThatIsNoQueueCellIsRefused) {
  CodeLevel l;
  l.Generate();
  int before = l.Cell(2, 5).C;
  LogCapture log;
  // The arguments are a colour, then x and y. Cell 2,5 is an ordinary road cell, so the call must
  // leave it alone and log its position.
  l.gen->AddOneToQueueGrid(3, 2, 5);
  EXPECT_EQ(l.Cell(2, 5).C, before);
  EXPECT_TRUE(log.Has(LogLevel::Error, "数据添加错误2,5"));
}

TEST(ColorBagTest, DrawsEveryColourStillInTheBagUntilItIsEmpty) {
  engine::World world(level_test::Seeded(3));
  auto counts = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0, 4, 0});
  Orlen::ColorBag bag(counts);
  // The bag answers with index + 1: the only count sits at index 2, so four draws give 3 and the
  // fifth gives -1. Draws also lower the shared vector, which is why its entry ends at 0.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bag.GetNum(), 3);
  EXPECT_EQ(bag.GetNum(), -1);
  EXPECT_EQ(bag.RemainingCount(), 0);
  EXPECT_EQ((*counts)[2], 0);
  EXPECT_TRUE(bag.numbers.empty());

  auto two = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{100, 1});
  Orlen::ColorBag uneven(two);
  int seenTwo = 0;
  // The one passenger of colour 2 may come at any point, but 101 draws empty the bag, so it turns
  // up exactly once.
  for (int i = 0; i < 101; ++i) seenTwo += uneven.GetNum() == 2;
  EXPECT_EQ(seenTwo, 1);
}

TEST(GridMapTest, OpeningACellAddsItsRoadNeighboursUpLeftAndRightEveryTime) {
  Orlen::GridMap g;
  g.SetObstacle(4, 7);
  g.GetCell(3, 7).mark = 1;
  g.GetCell(3, 7).C = 2;
  g.OpenCell(3, 7);
  // Each call appends (3,6) and (2,7) and skips the obstacle at (4,7). The list therefore holds
  // duplicates, and code that walks it must cope with them.
  g.OpenCell(3, 7);
  EXPECT_EQ(g.GetCell(3, 7).C, 0);
  ASSERT_EQ(g.canMoveCellList.size(), 4u);
  EXPECT_EQ(g.canMoveCellList[0], &g.GetCell(3, 6));
  EXPECT_EQ(g.canMoveCellList[1], &g.GetCell(2, 7));
  EXPECT_EQ(g.canMoveCellList[2], &g.GetCell(3, 6));
  EXPECT_EQ(g.canMoveCellList[3], &g.GetCell(2, 7));

  Orlen::GridMap q;
  q.SetQueue(1, 1);
  q.GetCell(1, 1).mark = 1;
  q.GetCell(1, 1).C = 4;
  // A queue cell is cleared like a road cell but adds no neighbours, although it has road on all
  // sides.
  q.OpenCell(1, 1);
  EXPECT_EQ(q.GetCell(1, 1).C, 0);
  EXPECT_TRUE(q.canMoveCellList.empty());
}

TEST(LevelDataMapTest, EditorColours) {
  // -1, which an empty bag returns, has to map to a colour too.
  EXPECT_EQ(Orlen::LevelDataMap::GetColor(-1), engine::Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Orlen::LevelDataMap::GetColor(2), engine::Color(1, 0.9216f, 0.0157f));
  EXPECT_EQ(Orlen::LevelDataMap::GetColor(3), engine::Color(0, 0, 0));
  EXPECT_EQ(Orlen::LevelDataMap::GetColor(6), engine::Color::White());
}

}  // namespace
