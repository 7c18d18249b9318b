// The generator bench, the sample levels and the prototype leftovers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/brick_view.h"
#include "board/bus_pool.h"
#include "board/demo_vexmoor.h"
#include "board/sample_level_table.h"
#include "board/test_map_lv2.h"
#include "engine/ui/graphic.h"
#include "level_support.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// LoadData gives plain data back: 38 board entries first, then one entry at (-1, -1) for each
// hidden passenger. The loader's own peoples list must stay empty, so a read leaves no trace on
// it.
TEST(SampleLevelTest, ReadingASampleGivesItsBoardThenItsHiddenPassengers) {
  engine::World world;
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<LoadLevel>();
  SampleLevelTable table;
  LoadLevel::Loaded got = loader->LoadData(table.lv4Data[1]);
  // 38 on the board plus 55 hidden make 93. It is an ASSERT because the fixed indices below would
  // run past the end of a shorter list.
  ASSERT_EQ(got.points.size(), 93u);
  EXPECT_EQ(got.points[0], (PeoplePoint{0, 0, 3}));
  EXPECT_EQ(got.points[37], (PeoplePoint{7, 7, 2}));
  int hidden = 0;
  for (size_t i = 38; i < got.points.size(); ++i) {
    EXPECT_EQ(got.points[i].X, -1);
    EXPECT_EQ(got.points[i].Y, -1);
    ++hidden;
  }
  EXPECT_EQ(hidden, 13 + 7 + 9 + 12 + 14);
  // Hidden entries come in colour order, so the first one has colour 1 and the last one colour 5.
  EXPECT_EQ(got.points[38].C, 1);
  EXPECT_EQ(got.points.back().C, 5);
  EXPECT_EQ(got.bus, std::vector<int32_t>({1, 2, 4, 3, 2, 5, 3, 1, 2, 4}));
  EXPECT_TRUE(loader->peoples.empty());
}

// All six samples carry the same 93 passengers, 21 of colour 1 and 18 of each other colour; they
// differ in how many stand on the board and how many are hidden. The lists e2, e3 and e4 name the
// cells that must stay free.
TEST(SampleLevelTest, EverySampleHoldsItsPassengersOnTheListedCells) {
  struct Case {
    const char* name;
    const SampleLevelInfo* info;
    size_t boardEntries;
    std::vector<Vec2Int> empty;
  };
  SampleLevelTable t;
  const std::vector<Vec2Int> e2 = {{0, 3}, {1, 3}, {2, 5}, {2, 6}, {3, 6}, {4, 1}, {5, 1}, {5, 2}};
  const std::vector<Vec2Int> e3 = {{2, 0}, {3, 2}, {3, 5}, {4, 2}, {4, 5}, {5, 1}, {5, 2}};
  const std::vector<Vec2Int> e4 = {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 3}, {1, 4}, {1, 7}, {2, 0},
                                   {2, 7}, {3, 0}, {3, 1}, {3, 6}, {3, 7}, {4, 0}, {4, 1}, {4, 6}, {4, 7},
                                   {5, 0}, {5, 7}, {6, 3}, {6, 4}, {7, 2}, {7, 3}, {7, 4}, {7, 5}};
  const std::vector<Case> cases = {
      {"lv2[0]", &t.lv2Data[0], 56, e2}, {"lv2[1]", &t.lv2Data[1], 56, e2}, {"lv3[0]", &t.lv3Data[0], 57, e3},
      {"lv3[1]", &t.lv3Data[1], 57, e3}, {"lv4[0]", &t.lv4Data[0], 38, e4}, {"lv4[1]", &t.lv4Data[1], 38, e4},
  };
  engine::World world;
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<LoadLevel>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    LoadLevel::Loaded got = loader->LoadData(*c.info);
    EXPECT_EQ(log.Count("样例关卡数据错误"), 0);
    std::map<int, int> perColour;
    std::set<std::pair<int, int>> cells;
    size_t board = 0;
    for (const PeoplePoint& p : got.points) {
      ++perColour[p.C];
      // A hidden passenger counts towards its colour but has no cell. Without this skip the second
      // (-1, -1) would fail the duplicate check below.
      if (p.X < 0) continue;
      ++board;
      EXPECT_TRUE(cells.insert({p.X, p.Y}).second) << p.X << "," << p.Y;
      EXPECT_EQ(std::count(c.empty.begin(), c.empty.end(), Vec2Int(p.X, p.Y)), 0);
    }
    EXPECT_EQ(board, c.boardEntries);
    // Occupied and free cells together must fill the 8 by 8 board: 56 + 8, 57 + 7 and 38 + 26 all
    // give 64.
    EXPECT_EQ(cells.size() + c.empty.size(), 64u);
    EXPECT_EQ(perColour, (std::map<int, int>{{1, 21}, {2, 18}, {3, 18}, {4, 18}, {5, 18}}));
    EXPECT_GE(c.info->bus.size(), 10u);
    EXPECT_LE(c.info->bus.size(), 19u);
  }
}

// Entries are split at commas and read as X_Y_C. "4_5" lacks a field and "x_1_1" has no number for
// X; both are logged and dropped, while the good entries around them keep their order. The last
// list holds hidden counts per colour, so a 1 in its fifth place adds one passenger of colour 5.
TEST(SampleLevelTest, ABrokenEntryIsSkippedWithALine) {
  engine::World world;
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<LoadLevel>();
  engine::Log::SetConsole(false);
  SampleLevelInfo info{{1}, "1_2_3,4_5,x_1_1,6_7_2", {0, 0, 0, 0, 1}};
  LogCapture log;
  LoadLevel::Loaded got = loader->LoadData(info);
  EXPECT_EQ(got.points, std::vector<PeoplePoint>({{1, 2, 3}, {6, 7, 2}, {-1, -1, 5}}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "样例关卡数据错误: 4_5"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "样例关卡数据错误: x_1_1"));
}

// Three passengers make one bus, and remainders of different colours are not added up. {5, 2, 2,
// 2, 2} holds 13 passengers but gives 1 + 0 + 0 + 0 + 0 = 1 bus, short of the target 2, whereas
// {6, 0, 0, 0, 0} gives two from a single colour.
TEST(GeneratorBenchTest, EnoughBusesCountsWholeBusesPerColour) {
  struct Case {
    std::array<int32_t, 5> counts;
    int target;
    bool enough;
  };
  const std::vector<Case> cases = {
      {{3, 3, 0, 0, 0}, 2, true}, {{5, 2, 2, 2, 2}, 2, false}, {{6, 0, 0, 0, 0}, 2, true}, {{0, 0, 0, 0, 0}, 0, true},
  };
  engine::World world;
  auto* bench = engine::GameObject::Create("Bench")->AddComponent<TestMapLv2>();
  for (const Case& c : cases) {
    bench->arry = c.counts;
    EXPECT_EQ(bench->HasEnoughBuses(c.target), c.enough);
  }
}

// The seed makes the drawn colours repeatable, but the checks hold to rules rather than exact
// colours. Obstacles keep colour 0; the other 57 cells, the queue cell at (3, 1) among them, get a
// colour from 1 to 5.
TEST(GeneratorBenchTest, BuildsItsFixedBoardAndNamesTheFirstBuses) {
  engine::World world(level_test::Seeded(5));
  engine::Log::SetConsole(false);
  LogCapture log;
  auto* bench = engine::GameObject::Create("Bench")->AddComponent<TestMapLv2>();
  world.Step(1.0f / 60);
  ASSERT_TRUE(bench->gridMap);
  int coloured = 0;
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) {
      const auto& c = bench->gridMap->GetCell(X, Y);
      if (c.cellType == Orlen::CellType::Obstacle) {
        EXPECT_EQ(c.C, 0);
        continue;
      }
      EXPECT_GE(c.C, 1);
      EXPECT_LE(c.C, 5);
      ++coloured;
    }
  EXPECT_EQ(coloured, 57);
  EXPECT_EQ(bench->gridMap->GetCell(3, 1).cellType, Orlen::CellType::Queue);
  EXPECT_EQ(bench->numArrys.size(), 31u);
  EXPECT_TRUE(bench->HasEnoughBuses(2));
  int named = 0;
  for (int i = 0; i < 5; ++i) {
    bool line = log.Has(LogLevel::Info, fmt::format("创建大巴{}", i + 1));
    // Colours count from 1 and arry from 0, hence the i + 1 in the line looked for. A bus is named
    // just when its colour has at least three passengers; with two there must be no line.
    EXPECT_EQ(line, bench->arry[static_cast<size_t>(i)] > 2) << i;
    named += line;
  }
  EXPECT_GE(named, 1);
}

// The root cells are passed both as the layer to grow from and as the cells to refuse, so (3,7)
// and (4,7) must not return as each other's neighbours. The order of the result is checked too.
TEST(GeneratorBenchTest, LayersTakeOnlyRoadCellsAndRefuseTheExcludedOnes) {
  engine::World world;
  auto* bench = engine::GameObject::Create("Bench")->AddComponent<TestMapLv2>();
  bench->gridMap = std::make_unique<Orlen::GridMap>();
  auto& g = *bench->gridMap;
  g.SetQueue(3, 6);
  g.SetObstacle(5, 7);
  std::vector<Orlen::GridMap::Cell*> root = {&g.GetCell(3, 7), &g.GetCell(4, 7)};
  auto layer = bench->NextFrontier(root, root);
  // (2,7); (3,6) is a queue cell; (4,6); (5,7) is an obstacle.
  EXPECT_EQ(layer, (std::vector<Orlen::GridMap::Cell*>{&g.GetCell(2, 7), &g.GetCell(4, 6)}));
}

// OnValidate picks the material slot from the brick's type, and a value outside the enum, such as
// 7, falls back to slot 0. Each slot has its own material, so comparing pointers tells which one
// was chosen.
TEST(PrototypeTest, BrickShowsItsKindAndStandsAtItsCell) {
  engine::World world;
  auto* go = engine::GameObject::Create("Brick");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* brick = go->AddComponent<BrickView>();
  for (int i = 0; i < 3; ++i) brick->materials[static_cast<size_t>(i)] = std::make_shared<engine::Material>("m" + std::to_string(i));
  struct Case {
    BrickType type;
    size_t slot;
  };
  for (Case c : {Case{BrickType::Special, 2}, Case{BrickType::Obstacle, 1}, Case{BrickType::None, 0},
                 Case{static_cast<BrickType>(7), 0}}) {
    brick->brickType = c.type;
    brick->OnValidate();
    EXPECT_EQ(renderer->sharedMaterial(), brick->materials[c.slot]);
  }
  brick->pos = {2, 3};
  // Init takes the cell size: pos (2, 3) times 1.5 gives x = 3 and z = 4.5. The second board
  // coordinate goes to z, and y stays 0.
  brick->Init(1.5f);
  EXPECT_EQ(go->transform().localPosition(), engine::Vec3(3, 0, 4.5f));
}

// Two colours at three cells each take six cells, filled down a column of four before the next
// begins. Red gets rows 0 to 2 of column 0; blue gets row 3 and then rows 0 and 1 of column 1. The
// logged lines read column first, then row.
TEST(PrototypeTest, DemoBoardLaysThreeCellsPerColourDownTheColumns) {
  engine::World world;
  engine::Log::SetConsole(false);
  auto* go = engine::GameObject::Create("Demo");
  // The object stays inactive until colours and buttons are filled in, so that start-up work finds
  // both lists complete.
  go->SetActive(false);
  auto* demo = go->AddComponent<Demo_Vexmoor>();
  const engine::Color red{1, 0, 0}, blue{0, 0, 1};
  demo->colors = {red, blue};
  for (int i = 0; i < 20; ++i) {
    auto* b = engine::GameObject::Create("B");
    b->AddComponent<engine::Image>();
    demo->buttons.push_back(b->AddComponent<engine::Button>());
  }
  go->SetActive(true);
  LogCapture log;
  world.Step(1.0f / 60);
  std::vector<std::string> lines;
  for (auto& l : log.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"0   0", "0   1", "0   2", "0   3", "1   0", "1   1"}));
  struct Cell {
    int row, col;
    engine::Color colour;
  };
  for (Cell c : {Cell{0, 0, red}, {1, 0, red}, {2, 0, red}, {3, 0, blue}, {0, 1, blue}, {1, 1, blue}}) {
    EXPECT_FALSE(demo->grids[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)].IsCanPass);
    // Buttons are numbered down the columns: row 1 of column 1 is button 4 * 1 + 1 = 5.
    EXPECT_EQ(demo->buttons[static_cast<size_t>(4 * c.col + c.row)]->GetComponent<engine::Image>()->color, c.colour);
  }
  EXPECT_TRUE(demo->grids[2][1].IsCanPass);
}

// An empty pool makes a new figure from the template; a returned one is switched off, parked under
// the pool and handed out again. Returning it twice must store it once, or two later callers would
// be given the same figure.
TEST(PrototypeTest, DancerPoolKeepsEachFigureOnce) {
  engine::World world;
  auto* pool = engine::GameObject::Create("Pool")->AddComponent<BusPool>();
  auto* dancer = engine::GameObject::Create("Dancer");
  pool->dancerTemplate = dancer;
  auto* parent = engine::GameObject::Create("Parade");
  engine::GameObject* made = pool->GetPeople(parent);
  ASSERT_TRUE(made);
  EXPECT_NE(made, dancer);
  EXPECT_EQ(made->parent(), parent);
  pool->SetPeople(made);
  pool->SetPeople(made);
  EXPECT_EQ(pool->DancerPool.size(), 1u);
  EXPECT_FALSE(made->activeSelf());
  EXPECT_EQ(made->parent(), &pool->gameObject());
  EXPECT_EQ(pool->GetPeople(parent), made);
  EXPECT_TRUE(pool->DancerPool.empty());
}

}  // namespace
