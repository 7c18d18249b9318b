// Every authored level loads, generates with several seeds and plans buses
// that its passengers fill exactly.
#include <gtest/gtest.h>

#include <climits>

#include <map>
#include <set>

#include "board/grid_map.h"
#include "board/level_config.h"
#include "board/level_data_config.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "level_support.h"
#include "passengers/game_res_loader.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Every level name the catalogue and the fixed descriptors use.
std::set<std::string> AuthoredNames(const LevelDataConfig& catalogue) {
  // The set drops repeats, so a level named both in the catalogue and in a fixed descriptor counts
  // once. Names compare by exact case.
  std::set<std::string> names;
  for (const auto* list : {&catalogue.initInfos, &catalogue.levelInfos, &catalogue.bossLevelInfo})
    for (const LevelInfo& info : *list) names.insert(info.levelName);
  LevelConfig fixed;
  for (const LevelInfo& info : fixed.loopLevelInfos) names.insert(info.levelName);
  for (const LevelInfo* info : {&fixed.bossLevelInfo, &fixed.busFourLevelInfo, &fixed.blackLevelInfo,
                                &fixed.specialLevelInfo, &fixed.busFiveLevelInfo})
    names.insert(info->levelName);
  return names;
}

// Collects the scene ids of the catalogue and the fixed descriptors; each must lie in 1 to 14 and
// have exactly one icon.
TEST(LevelContentTest, CatalogueNamesLevelsInOrderWithAnIconForEveryScene) {
  engine::World world;
  auto catalogue = GameResLoader::LoadLevelDataConfig<LevelDataConfig>();
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->initInfos.size(), 1u);
  EXPECT_GE(catalogue->levelInfos.size(), 8u);
  ASSERT_FALSE(catalogue->bossLevelInfo.empty());
  EXPECT_EQ(catalogue->bossLevelInfo[0].levelType, GameMode::BossComing);

  std::set<int> scenes;
  for (const auto* list : {&catalogue->initInfos, &catalogue->levelInfos, &catalogue->bossLevelInfo})
    for (const LevelInfo& info : *list) scenes.insert(info.senceId);
  LevelConfig fixed;
  for (const LevelInfo* info : {&fixed.firstLevelInfo, &fixed.bossLevelInfo, &fixed.busFourLevelInfo,
                                &fixed.blackLevelInfo, &fixed.specialLevelInfo, &fixed.busFiveLevelInfo})
    scenes.insert(info->senceId);
  std::map<int, int> icons;
  for (const LevelIcon& icon : catalogue->levelIcons) ++icons[icon.iconType];
  for (int id : scenes) {
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 14);
    // operator[] adds a missing id with 0, so a scene without an icon fails here instead of being
    // skipped.
    EXPECT_EQ(icons[id], 1) << "scene " << id;
  }
  for (auto& [id, n] : icons) EXPECT_EQ(n, 1) << "icon " << id;
}

struct Counted {
  std::map<int, int> byColour;  // passengers per colour code: board and doors
  int total = 0;
};

// Builds each of the 13 names with five seeds, 65 runs in all. Every run compares three tallies:
// the authored bag, the passengers on the board and behind the doors, and the buses the plan
// produces.
TEST(LevelContentTest, EveryLevelGeneratesAndItsBusesTakeEveryPassenger) {
  level_test::RegisterLevelTestTypes();
  engine::Log::SetConsole(false);
  std::set<std::string> names;
  {
    // This world serves only to read the names and ends with the block, before the loop creates
    // its own. The names are copied strings, so they outlive the catalogue.
    engine::World world;
    auto catalogue = GameResLoader::LoadLevelDataConfig<LevelDataConfig>();
    ASSERT_TRUE(catalogue);
    names = AuthoredNames(*catalogue);
  }
  ASSERT_EQ(names.size(), 13u);
  // These two names differ only in case. Anything that ignored case would merge two levels and
  // leave 12 names.
  ASSERT_TRUE(names.count("LV2_1") && names.count("Lv2_1"));

  for (const std::string& name : names) {
    for (uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
      SCOPED_TRACE(name + " seed " + std::to_string(seed));
      engine::World world(level_test::Seeded(seed));
      LogCapture log;
      auto tmpl = GameResLoader::LoadLevelItem(name);
      ASSERT_TRUE(tmpl);
      engine::GameObject* level = engine::Instantiate(*tmpl);
      ASSERT_TRUE(level);
      LevelItem* item = level->GetComponent<LevelItem>();
      ASSERT_TRUE(item);
      EXPECT_EQ(item->levelName, name);
      const int capacity = item->busCapacity;
      // Copied before generation, because the generator draws the item's own counts down in place;
      // read afterwards they would no longer be the authored numbers.
      std::vector<int32_t> bag = *item->colorNums;
      ASSERT_TRUE(item->Init());
      ASSERT_FALSE(item->baseDoorBehaviours.empty());

      // Authoring rules: counts by whole buses, 123 in all unless the capacity forbids it.
      int total = 0;
      for (int n : bag) {
        // A remainder would leave a bus partly empty: with capacity 3, 21 passengers fill 7 buses,
        // while 22 leave one over.
        EXPECT_EQ(n % capacity, 0);
        total += n;
      }
      EXPECT_EQ(total, item->maxCount);
      // 123 is 3 times 41, so a capacity of 3 passes this test; with 4 the remainder is 3 and only
      // the maxCount check above applies.
      if (123 % capacity == 0) {
        EXPECT_EQ(total, 123);
      }

      auto* gen = engine::GameObject::Create("Level02Map")->AddComponent<Orlen::LevelDataMap>();
      ASSERT_TRUE(gen->Init(*item, name == "LV2_1" ? 6 : 0));
      EXPECT_TRUE(log.Has(LogLevel::Info, "剩余人数0")) << "none left over is no error";
      EXPECT_FALSE(log.Has(LogLevel::Error, "剩余人数0"));
      EXPECT_EQ(log.Count("值取完了"), 0);
      EXPECT_EQ(log.Count("数据添加错误"), 0);
      EXPECT_EQ(log.Count("not registered"), 0);

      Counted have;
      for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) {
          const auto& c = gen->gridMap->GetCell(X, Y);
          // Queue cells are left out: the passenger they show is the head of a door's people and
          // is counted with that door below.
          if (c.cellType == Orlen::CellType::Road && c.C > 0) ++have.byColour[c.C], ++have.total;
        }
      std::set<const Orlen::GridMap::Cell*> doorCells;
      for (size_t i = 0; i < gen->doors.size(); ++i) {
        BaseDoorBehaviour* door = gen->doors[i].get();
        EXPECT_EQ(gen->listSpecialCells[i]->cellType, Orlen::CellType::Queue) << "door " << i;
        EXPECT_TRUE(doorCells.insert(gen->listSpecialCells[i]).second) << "two doors on one cell";
        EXPECT_EQ(static_cast<int>(door->people.size()), door->peopleCount);
        for (int code : door->people) ++have.byColour[code], ++have.total;
      }
      EXPECT_EQ(have.total, total);
      // As no cell occurs twice, equal sizes mean that each queue point has its own door.
      EXPECT_EQ(doorCells.size(), item->levelMapData->specialPoints.size());
      EXPECT_GE(gen->bus.size(), 3u);  // the board builds three buses at load

      std::map<int, int> buses;
      for (int code : level_test::DrivePlanToTheEnd(*gen)) ++buses[code];
      // Both directions are needed. This loop finds colours with too few or too many buses; the
      // next one finds buses in a colour nobody has, where operator[] yields 0.
      for (auto& [code, n] : have.byColour) EXPECT_EQ(buses[code] * capacity, n) << "colour " << code;
      for (auto& [code, n] : buses) EXPECT_EQ(have.byColour[code], n * capacity) << "colour " << code;
      EXPECT_EQ(log.Count("人数核验不上"), 0);
    }
  }
}

TEST(LevelContentTest, RegularLevelsGrowHarderAlongTheCatalogue) {
  engine::World world;
  auto catalogue = GameResLoader::LoadLevelDataConfig<LevelDataConfig>();
  ASSERT_TRUE(catalogue);
  std::vector<LevelInfo> order = catalogue->initInfos;
  order.insert(order.end(), catalogue->levelInfos.begin(), catalogue->levelInfos.end());
  int previousFree = 1000;
  for (const LevelInfo& info : order) {
    auto map = LevelMapData::Load("LevelData/" + info.levelName);
    ASSERT_TRUE(map) << info.levelName;
    // Fewer free cells: more passengers wait behind doors and fewer ways lead out.
    int free = 64 - static_cast<int>(map->obstaclePoints.size() + map->specialPoints.size());
    // Equal counts pass and only a rise fails. Four obstacles and six queue cells, for instance,
    // leave 64 - 10 = 54. The starting value of 1000 lets the first level through.
    EXPECT_LE(free, previousFree) << info.levelName;
    previousFree = free;
  }
}

// A board size out of any level's range is cut, not allocated.
TEST(LevelContentTest, AHugeBoardIsCutToTheLargestSide) {
  engine::LogCapture log;
  struct Case {
    int w, h, wantW, wantH;
  } cases[] = {{INT_MAX, INT_MAX, Orlen::GridMap::kMaxSide, Orlen::GridMap::kMaxSide},
               {100000, 3, Orlen::GridMap::kMaxSide, 3},
               {-5, 4, 0, 4}};
  for (Case c : cases) {
    Orlen::GridMap grid(c.w, c.h);
    EXPECT_EQ(grid.width, c.wantW);
    EXPECT_EQ(grid.height, c.wantH);
  }
  // One line per cut board, even when both sides are too large, as in the first case. The negative
  // width becomes 0 without a line.
  EXPECT_EQ(log.Count("is larger than"), 2);
}

}  // namespace
