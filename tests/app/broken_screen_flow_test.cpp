// The level flow of the shipped game scene goes on past any screen whose
// file is broken: a won level leads on to the next level's play, with one
// error line naming the file of each screen on the way that could not show;
// a boss level, a challenge and a lost level go on past their dialogs too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "board/tromble_level_manager.h"
#include "collection/achievement_cup_record.h"
#include "board/tromble_map_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tromble_scene_loader.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 20.0f;

class BrokenScreenFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    fs::copy(engine::DefaultAssetsDir(), dir_ / "assets", fs::copy_options::recursive);
  }
  void TearDown() override {
    world_.reset();
    GameState::SetNone();
  }

  // A fresh game on a fresh save whose screen `file` (none: every one) is
  // broken, in `mode`, at saved `level` with boss level `bossLevel` pending;
  // `fromMenu`: entered from the menu scene, as the game starts.
  void StartWith(const std::string& file, GameMode mode = GameMode::Normal, int level = 3, int bossLevel = 0,
                 bool fromMenu = false) {
    world_.reset();
    std::error_code ec;
    fs::remove_all(dir_ / "data", ec);
    for (const auto& e : fs::directory_iterator(engine::DefaultAssetsDir() + "/UI"))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / "assets/UI" / e.path().filename(),
                                             fs::copy_options::overwrite_existing);
    if (!file.empty()) std::ofstream(dir_ / "assets/UI" / (file + ".json")) << "{ \"name\": broken";
    engine::EngineConfig config;
    config.assetsDir = (dir_ / "assets").string();
    config.dataDir = (dir_ / "data").string();
    config.randomSeed = 3;
    world_ = std::make_unique<engine::World>(config);
    RegisterGameTypes();
    GameState::SetNone();
    TrombleGlobalGameMono::SetGameMode(mode);
    // Level 3 with no province: the city map, the picker and its team
    // dialog, the level-passed dialog and the next level's banner all lie ahead.
    PlayerProgressPrefs::SetGuidancePending(false);
    PlayerProgressPrefs::SetLevel(level);
    PlayerProgressPrefs::SetBossLevel(bossLevel);
    if (!fromMenu) {
      engine::SceneManager::Get().LoadScene(TrombleSceneLoader::kMainScene);
      return;
    }
    engine::SceneManager::Get().LoadScene(TrombleSceneLoader::kStartScene);
    world_->Step(kDt);
    ASSERT_NE(TrombleSceneLoader::Instance(), nullptr);
    std::vector<std::any> args;
    if (mode != GameMode::Normal) args.emplace_back(mode);
    TrombleSceneLoader::Instance()->TrombleMainScene(std::move(args));
  }

  int MapLevel() const {
    Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
    return maps ? maps->Level : -1;
  }

  // Frames until level `level` (any: kAnyLevel) is in play; false when it never is.
  static constexpr int kAnyLevel = -1;
  static constexpr int kHome = -2;
  bool PlayUntilLevelPlays(int level, app::Autoplay* driver, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (driver) driver->BeforeFrame();
      world_->Step(kDt);
      if (driver) driver->AfterFrame();
      if (GameState::IsStarted() && (level == kAnyLevel || MapLevel() == level)) return true;
    }
    return false;
  }

  test_support::TempFolder folder_;  // declared first: it goes after the World
  fs::path dir_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(BrokenScreenFlowTest, AWonLevelLeadsOnToTheNextPastAnyBrokenScreen) {
  struct Case {
    const char* file;   // under UI/, broken; empty: none
    int shows;          // times the flow shows it: level 3's and 4's banner, the dialogs between
  };
  const Case cases[] = {
      {"", 0},
      {"CityMapCanvas", 1},
      {"TrombleSelectProvinceCanvasPanel", 1},
      {"BoardStageCanvasPanel", 1},
      {"GamePassCanvasPanel", 1},
      {"UpgradeLevelCanvas", 2},
      {"TrombleGameCanvas", 0},
      {"BossChallengeCanvasPanel", 0},
      {"TrombleBossChallengePassCanvasPanel", 0},
      {"GameOverPanel", 0},
      {"PropPanel", 0},
      {"GuideCanvas", 0},
      {"TrombleSettingPanel", 0},
      {"SDKUIPanel", 0},
      {"WeiXinGridAd", 0},
      {"FreeGiftCanvas", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.file ? c.file : "nothing broken");
    engine::LogCapture log;
    StartWith(c.file);
    ASSERT_TRUE(PlayUntilLevelPlays(3, nullptr, 200)) << "level 3 starts";
    GameManager::PassLevel();
    app::Autoplay driver(*world_, 1, kDt);
    EXPECT_TRUE(PlayUntilLevelPlays(4, &driver, 1200)) << "level 4 is played";
    EXPECT_EQ(PlayerProgressPrefs::GetLevel(), 4);
    const std::string unshown = std::string("its file UI/") + c.file + ".json did not load";
    EXPECT_EQ(log.Count(unshown), c.shows);
  }
}

// The dialogs that end a boss level, a challenge or a lost level, and the
// boss-incoming one, broken: the way on is the one their close or decline
// button takes (skip the boss, next level, the challenge screen, home after
// a loss), and the level's win is kept.
TEST_F(BrokenScreenFlowTest, BossChallengeAndLostLevelsGoOnPastTheirBrokenDialogs) {
  struct Case {
    const char* name;
    const char* file;  // under UI/, broken
    GameMode mode;
    int level, bossLevel;  // saved at the start
    bool won;
    int next;              // the level then played (kAnyLevel: a challenge's; kHome: none, the menu stays)
    bool viaMenu;          // by way of the menu scene
    const char* cup;       // the cup the win saved, if any
  };
  const Case cases[] = {
      {"level 5 won, the boss skipped", "BossChallengeCanvasPanel", GameMode::Normal, 5, 0, true, 6, false, nullptr},
      {"boss level won", "TrombleBossChallengePassCanvasPanel", GameMode::Normal, 6, 5, true, 6, false, "BossComing"},
      {"boss level lost", "TrombleBossChallengePassCanvasPanel", GameMode::Normal, 6, 5, false, 6, false, nullptr},
      {"challenge won", "GameOverPanel", GameMode::BusFour, 3, 0, true, kAnyLevel, true, "BusFour"},
      {"boss challenge lost", "GameOverPanel", GameMode::BossComing, 3, 0, false, kHome, true, nullptr},
      {"level lost", "GameOverPanel", GameMode::Normal, 3, 0, false, kHome, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    StartWith(c.file, c.mode, c.level, c.bossLevel, true);
    ASSERT_TRUE(PlayUntilLevelPlays(kAnyLevel, nullptr, 200)) << "the level starts";
    if (c.won)
      GameManager::PassLevel();
    else
      GameState::SetOver();
    app::Autoplay driver(*world_, 1, kDt);
    if (c.next == kHome) {
      EXPECT_FALSE(PlayUntilLevelPlays(kAnyLevel, &driver, 400)) << "no level is played";
      EXPECT_EQ(world_->activeScene().name(), TrombleSceneLoader::kStartScene) << "the menu";
    } else {
      EXPECT_TRUE(PlayUntilLevelPlays(c.next, &driver, 1600)) << "a level is played next";
    }
    EXPECT_EQ(log.Count(std::string("its file UI/") + c.file + ".json did not load"), 1);
    EXPECT_EQ(log.Count("LoadStart---->"), c.viaMenu ? 1 : 0) << "back through the menu";
    EXPECT_EQ(PlayerProgressPrefs::GetBossLevel(), 0);
    EXPECT_FALSE(TrombleLevelManager::Instance()->isBossChange) << "an ordinary level";
    for (GameMode m : {GameMode::BusFour, GameMode::BossComing})
      EXPECT_EQ(AchievementCupRecord::GetCupCount(m), c.cup && GameModeName(m) == c.cup ? 1 : 0) << GameModeName(m);
  }
}

}  // namespace
