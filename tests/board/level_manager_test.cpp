// The level manager: the level sequence with its boss levels, the progress
// strip's scene ids, advancing and restarting, stations and icons.
#include <gtest/gtest.h>

#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/assets/temp_assets.h"
#include "foundation/player_progress_prefs.h"
#include "level_support.h"
#include "passengers/level_bus_station.h"
#include "passengers/tromble_grid_manager.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// A catalogue of n regular levels "R0".."R{n-1}" at scenes 100 + i, the
// opening level "I0" at scene 2 and the boss "B0" at scene 50.
std::shared_ptr<LevelDataConfig> Catalogue(int n) {
  auto c = std::make_shared<LevelDataConfig>();
  c->initInfos = {LevelInfo(2, "I0", GameMode::Normal)};
  for (int i = 0; i < n; ++i) c->levelInfos.push_back(LevelInfo(100 + i, "R" + std::to_string(i), GameMode::Normal));
  c->bossLevelInfo = {LevelInfo(50, "B0", GameMode::BossComing)};
  for (int id : {2, 50, 100, 101}) {
    LevelIcon icon;
    icon.iconType = id;
    icon.sprite.Set("SpriteAtlas/LevelIcons#icon_" + std::to_string(id));
    c->levelIcons.push_back(icon);
  }
  return c;
}

struct Managers {
  explicit Managers(int n = 8) : world(Config()) {
    engine::Log::SetConsole(false);
    level_test::RegisterLevelTestTypes();
    mapManager = engine::GameObject::Create("Maps")->AddComponent<Brask::TrombleMapManager>();
    levels = engine::GameObject::Create("Levels")->AddComponent<TrombleLevelManager>();
    levels->_mapManager = mapManager;
    levels->Awake();  // publishes the map manager, as at creation in the scene
    levels->levelDataConfig = Catalogue(n);
    seats = engine::GameObject::Create("Seats")->AddComponent<TrombleGridManager>();
    seats->MaxGridCount = 9;  // as after added seats; a reset brings it back to 5
  }
  bool SeatsReset() const { return seats->MaxGridCount == 5; }
  engine::EngineConfig Config() {
    engine::EngineConfig c = assets.config();
    c.dataDir = (assets.dir() / "data").string();
    return c;
  }
  void StoreBossLevel(int b) { PlayerProgressPrefs::SetBossLevel(b); }
  int SavedLevel() { return PlayerProgressPrefs::GetLevel(); }

  // The constructor initialises world from Config(), which reads assets, so assets must stay
  // declared before world; swapping the two would read it before its construction. Destruction
  // runs the other way round, so the world goes while assets still exists.
  engine::testing::TempAssets assets;
  engine::World world;
  Brask::TrombleMapManager* mapManager = nullptr;
  TrombleLevelManager* levels = nullptr;
  TrombleGridManager* seats = nullptr;
};

// From level 3 on, the regular level has index (level - 3) mod n: with 8 levels, level 15 gives 12
// mod 8 = 4, so R4. A level divisible by 5 is followed by the boss, the others by index (level -
// 2) mod n. With a boss change pending the boss is current and the regular level of the same
// number comes next: level 16 gives 13 mod 8 = 5, so R5. Levels 1 and 2 ignore the flag.
TEST(LevelSequenceTest, CurrentAndNextLevelByNumberAndPendingBoss) {
  struct Case {
    int n;
    int level;
    bool bossChange;
    int storedBoss;
    const char* current;  // "-" : left as it was
    const char* next;
  };
  const std::vector<Case> cases = {
      {8, 1, false, 0, "-", "I0"},   {8, 1, true, 10, "-", "I0"},  {8, 2, false, 0, "I0", "R0"},
      {8, 2, true, 5, "I0", "R0"},   {8, 3, false, 0, "R0", "R1"}, {8, 5, false, 0, "R2", "B0"},
      {8, 10, false, 0, "R7", "B0"}, {8, 11, false, 0, "R0", "R1"}, {8, 15, false, 0, "R4", "B0"},
      {3, 6, false, 0, "R0", "R1"},  {3, 5, false, 0, "R2", "B0"}, {3, 4, false, 0, "R1", "R2"},
      {8, 11, true, 10, "B0", "R0"}, {8, 6, true, 5, "B0", "R3"},  {8, 16, true, 15, "B0", "R5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("n {} level {} boss change {} stored boss {}", c.n, c.level, c.bossChange, c.storedBoss));
    Managers m(c.n);
    m.StoreBossLevel(c.storedBoss);
    m.levels->isBossChange = c.bossChange;
    // A marker value: level 1 must leave levelInfo as it is, and the name shows whether it did.
    m.levels->levelInfo = LevelInfo(77, "before", GameMode::Normal);
    LogCapture log;
    m.levels->Init(c.level);
    EXPECT_EQ(m.levels->levelInfo.levelName, std::string(c.current) == "-" ? "before" : c.current);
    EXPECT_EQ(m.levels->nextLevelInfo.levelName, c.next);
    EXPECT_EQ(log.Count("boss 来袭"), c.bossChange && c.level >= 3 ? 1 : 0);
  }
}

// A block covers five level numbers ending in a multiple of 5. Level 1 shows as -1, level 2 as
// scene 2, and the rest as 100 + (level - 3) mod n. Level 12 lies in 11 to 15, which gives 100 to
// 104; with only 4 regular levels the fifth slot wraps back to 100. In these cases a stored boss
// level other than 0 names the block instead: 5 at level 8 shows levels 1 to 5.
TEST(LevelSequenceTest, ProgressStripShowsTheBlockOfFiveLevels) {
  struct Case {
    int n;
    int level;
    bool bossChange;
    int storedBoss;
    std::vector<int32_t> ids;
  };
  const std::vector<Case> cases = {
      {8, 4, false, 0, {-1, 2, 100, 101, 102}},
      {8, 1, false, 0, {-1, 2, 100, 101, 102}},
      {8, 10, false, 0, {103, 104, 105, 106, 107}},
      {8, 11, true, 10, {103, 104, 105, 106, 107}},
      {8, 8, false, 5, {-1, 2, 100, 101, 102}},
      {8, 12, false, 0, {100, 101, 102, 103, 104}},
      {4, 12, false, 0, {100, 101, 102, 103, 100}},
      {8, 6, false, 0, {103, 104, 105, 106, 107}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("n {} level {} boss change {} stored boss {}", c.n, c.level, c.bossChange, c.storedBoss));
    Managers m(c.n);
    m.StoreBossLevel(c.storedBoss);
    m.levels->isBossChange = c.bossChange;
    LogCapture log;
    m.levels->Init(c.level);
    EXPECT_EQ(m.levels->levelSenceIndexs, c.ids);
    // Counted per occurrence, since with 4 regular levels the id 100 fills two slots and is logged
    // twice.
    for (int32_t id : c.ids) EXPECT_EQ(log.Count(fmt::format("-->{}", id)), static_cast<int>(std::count(c.ids.begin(), c.ids.end(), id)));
    if (c.ids[0] == -1) {
      EXPECT_TRUE(log.Has(LogLevel::Info, fmt::format("设置完成1 当前{}是否为boss关卡{}", c.level, c.storedBoss)));
    } else {
      EXPECT_TRUE(log.Has(LogLevel::Info, "设置完成"));
    }
  }
}

// A boss level has no number of its own: the one after level 10 is played while Level already
// reads 11. Finishing it must not advance the number, or regular level 11 would be skipped. The
// saved 1 in that case is what is read when nothing was stored.
TEST(LevelManagerTest, NextLevelSavesTheAdvancedNumberExceptAfterABossLevel) {
  struct Case {
    int level;
    GameMode playing;
    int newLevel;
    int saved;  // 1: nothing saved
  };
  const std::vector<Case> cases = {
      {1, GameMode::Normal, 2, 2},
      {7, GameMode::Normal, 8, 8},
      {11, GameMode::BossComing, 11, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Managers m;
    m.mapManager->Level = c.level;
    m.levels->levelInfo = LevelInfo(2, "x", c.playing);
    m.levels->isBossChange = c.playing == GameMode::BossComing;
    m.levels->NextLevel();
    EXPECT_EQ(m.mapManager->Level, c.newLevel);
    EXPECT_EQ(m.SavedLevel(), c.saved);
    EXPECT_TRUE(m.SeatsReset());
  }
  // The reload picks the level again under the new number.
  Managers m;
  m.mapManager->Level = 3;
  // Makes R0 current, so finding R1 at the end proves that the reload chose again for level 4: (4
  // - 3) mod 8 = 1.
  m.levels->Init(3);
  m.levels->NextLevel();
  m.world.Run(6, 0.02f);  // the reload picks the level at its last frame end
  EXPECT_EQ(m.levels->levelInfo.levelName, "R1");
  EXPECT_EQ(m.levels->nextLevelInfo.levelName, "R2");
}

TEST(LevelManagerTest, RestartReloadsTheSameLevelUnlessNoneWasStarted) {
  Managers m;
  m.mapManager->Level = 6;
  // No Init came before, so R3 can come only from the reload: (6 - 3) mod 8 = 3.
  m.levels->TrombleRestartGame();
  m.world.Run(6, 0.02f);  // the reload picks the level at its last frame end
  EXPECT_EQ(m.mapManager->Level, 6);
  EXPECT_TRUE(m.SeatsReset());
  EXPECT_EQ(m.levels->levelInfo.levelName, "R3");

  m.mapManager->Level = -1;
  // Raised again because the first restart reset it; otherwise the last check could not tell
  // whether a second reset happened.
  m.seats->MaxGridCount = 9;
  LogCapture log;
  m.levels->TrombleRestartGame();
  EXPECT_TRUE(log.Has(LogLevel::Info, "关卡初始化异常"));
  EXPECT_FALSE(m.SeatsReset());
}

TEST(LevelManagerTest, EveryStationRequestPutsAFreshStationInPlace) {
  Managers m;
  if (!engine::IsComponentTypeRegistered("LevelBusStation"))
    engine::RegisterComponentType<LevelBusStation>("LevelBusStation");
  m.assets.Write("BusStations/LV5.json", R"({"name":"LV5","components":[{"type":"LevelBusStation","vehicleId":3}]})");
  auto* root = engine::GameObject::Create("Stations");
  m.levels->busStationRoot = &root->transform();

  LevelBusStation* first = m.levels->ActiveEvn(5);
  ASSERT_TRUE(first);
  // The raw pointer dangles after the next request. The Ref turns false when its object is
  // destroyed, so it can still be asked.
  engine::Ref<LevelBusStation> firstRef = first;
  EXPECT_EQ(first->vehicleId, 3);
  EXPECT_EQ(first->gameObject().parent(), root);
  EXPECT_TRUE(first->gameObject().activeInHierarchy());

  LevelBusStation* second = m.levels->ActiveEvn(5);
  ASSERT_TRUE(second);
  EXPECT_FALSE(firstRef);  // destroyed at once
  EXPECT_EQ(m.levels->GetLevelBusStation(), second);
  EXPECT_EQ(root->childCount(), 1);

  LogCapture log;
  // No station 9 was written. The old station is removed even so, which leaves none rather than
  // the wrong one.
  EXPECT_EQ(m.levels->ActiveEvn(9), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "没有这个场景9"));
  EXPECT_EQ(m.levels->GetLevelBusStation(), nullptr);
  EXPECT_EQ(root->childCount(), 0);
}

TEST(LevelManagerTest, IconsBySceneId) {
  Managers m;
  engine::AssetRef<engine::Sprite> sprite;
  EXPECT_TRUE(m.levels->TryGetSprite(101, sprite));
  EXPECT_EQ(sprite.path, "SpriteAtlas/LevelIcons#icon_101");
  // The variable still holds the path from the success above, so this also shows that a failed
  // lookup clears it. -1 is the strip's id for level 1.
  EXPECT_FALSE(m.levels->TryGetSprite(-1, sprite));
  EXPECT_TRUE(sprite.path.empty());
}

TEST(LevelManagerTest, AMissingCatalogueIsReportedAndPicksNothing) {
  Managers m;
  m.levels->levelDataConfig = nullptr;  // the temporary assets hold no catalogue
  m.levels->levelInfo = LevelInfo(77, "before", GameMode::Normal);
  LogCapture log;
  // With no catalogue set, Init tries to load one. When that fails, the strip and the current
  // level must stay untouched.
  m.levels->Init(4);
  EXPECT_TRUE(log.Has(LogLevel::Error, "关卡配置LevelDataConfig加载失败"));
  EXPECT_TRUE(m.levels->levelSenceIndexs.empty());
  EXPECT_EQ(m.levels->levelInfo.levelName, "before");

  // A catalogue that exists but has empty lists is a separate case with its own message, as there
  // is nothing in it to pick from.
  m.levels->levelDataConfig = std::make_shared<LevelDataConfig>();
  m.levels->Init(4);
  EXPECT_TRUE(log.Has(LogLevel::Error, "关卡配置LevelDataConfig缺少initInfos, levelInfos或bossLevelInfo"));
}

TEST(LevelManagerTest, TheAuthoredCatalogueLoadsOnFirstUse) {
  engine::World world;
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<TrombleLevelManager>();
  LevelDataConfig* c = levels->GetLevelDataConfig();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->GetLevelInit()[0].levelName, "Lv1_1");
  // The same pointer on the second call shows that the manager keeps the catalogue it loaded.
  EXPECT_EQ(levels->GetLevelDataConfig(), c);
}

}  // namespace
