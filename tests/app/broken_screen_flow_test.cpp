// The level flow of the shipped game scene goes on past any screen whose
// file is broken: a won level leads on to the next level's play, with one
// error line naming the file of each screen on the way that could not show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "foundation/player_progress_prefs.h"

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.0f / 20.0f;

class BrokenScreenFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    std::string pattern = (fs::temp_directory_path() / "broken_screen_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::copy(engine::DefaultAssetsDir(), dir_ / "assets", fs::copy_options::recursive);
  }
  void TearDown() override {
    world_.reset();
    GameState::SetNone();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // A fresh game on a fresh save whose screen `file` (none: every one) is broken.
  void StartWith(const std::string& file) {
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
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
    // Level 3 with no province: the city map, the picker and its team
    // dialog, the level-passed dialog and the next level's banner all lie ahead.
    PlayerProgressPrefs::SetGuidancePending(false);
    PlayerProgressPrefs::SetLevel(3);
    engine::SceneManager::Get().LoadScene("MainScene");
  }

  int MapLevel() const {
    Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
    return maps ? maps->Level : -1;
  }

  // Frames until level `level` is in play; false when it never is.
  bool PlayUntilLevelPlays(int level, app::Autoplay* driver, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (driver) driver->BeforeFrame();
      world_->Step(kDt);
      if (driver) driver->AfterFrame();
      if (GameState::IsStarted() && MapLevel() == level) return true;
    }
    return false;
  }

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

}  // namespace
