// The settings dialog as a player reaches it: pressed by path through the
// real input path in the game scene as it ships. The music switch is saved
// and heard at once and holds on the next run; Restart acts once during play
// and is not offered under the level-up banner nor in the menu.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/press_script.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "screens/tromble_setting_panel.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kSettingBtn = "Game/GameUI/TrombleGameCanvas/SettingBtn";
constexpr const char* kDialog = "Game/GameUI/TrombleSettingPanel/Context/";

class SettingsPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "settings_press_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    RegisterGameTypes();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<World> Open(int level) {
    EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = 5;
    auto world = std::make_unique<World>(config);
    if (level > 0) world->GetService<PreferenceStore>().SetInt("LevelInfo", level);
    world->GetService<SceneManager>().LoadScene("LoadScene");  // level 2 and below: on to the game scene
    return world;
  }
  static void RunFor(World& world, float seconds) { world.Run(static_cast<int>(seconds / kDt + 0.5f), kDt); }
  static bool MusicPlaying(World& world) {
    GameObject* sound = world.activeScene().FindRoot("Sound");
    GameObject* music = sound ? sound->Find("Music") : nullptr;
    AudioSource* source = music ? music->GetComponent<AudioSource>() : nullptr;
    return source && source->isPlaying();
  }

  std::string dir_;
};

TEST_F(SettingsPressTest, TheMusicSwitchIsSavedHeardAtOnceAndHeldNextRun) {
  {
    std::unique_ptr<World> world = Open(2);
    RunFor(*world, 0.5f);
    ASSERT_EQ(world->GetService<SceneManager>().activeSceneName(), "MainScene");
    EXPECT_TRUE(MusicPlaying(*world));
    app::PressScript script(*world, {{kSettingBtn, 0.2f}, {std::string(kDialog) + "BgmBtn", 0.6f}});
    RunFor(*world, 1);
    EXPECT_EQ(script.done(), 2);
    EXPECT_EQ(GameServices::GetSaveStore().GetInt("BGM", -1), 0);
    EXPECT_FALSE(MusicPlaying(*world));
  }
  std::unique_ptr<World> world = Open(0);
  RunFor(*world, 1);
  EXPECT_FALSE(GameServices::GetBgmSound().GetSwitch().GetValue());
  EXPECT_FALSE(MusicPlaying(*world));
  for (const AudioPlayRecord& r : world->GetService<Audio>().headless()->played())
    EXPECT_NE(r.clip, "Main") << "music at frame " << r.frame;
  GameUI::TrombleSettingPanel* settings = GameUI::TrombleSettingPanel::Panel();
  ASSERT_NE(settings, nullptr);
  settings->Show();
  EXPECT_TRUE(settings->bgmBtn->gameObject().Find("T1")->activeSelf()) << "shown off";
}

TEST_F(SettingsPressTest, RestartIsOfferedAndActsOnlyDuringPlay) {
  std::unique_ptr<World> world = Open(2);
  RunFor(*world, 0.5f);  // the level-up banner is up: play has not started
  ASSERT_FALSE(GameState::IsStarted());
  GameUI::TrombleSettingPanel* settings = GameUI::TrombleSettingPanel::Panel();
  ASSERT_NE(settings, nullptr);
  {
    app::PressScript open(*world, {{kSettingBtn, 0.1f}});
    RunFor(*world, 0.3f);
  }
  ASSERT_TRUE(settings->gameObject().activeSelf());
  EXPECT_FALSE(settings->restartBtn->gameObject().activeSelf()) << "under the banner";
  settings->Hide();

  RunFor(*world, 3);  // the banner has closed: in play
  ASSERT_TRUE(GameState::IsStarted());
  LogCapture log;
  app::PressScript script(*world, {{kSettingBtn, 0.1f}, {std::string(kDialog) + "RestartBtn", 0.5f}});
  RunFor(*world, 1);
  EXPECT_EQ(script.done(), 2);
  EXPECT_EQ(log.Count("重新开始"), 1);
  int reported = 0;
  for (size_t i = 1; i < log.lines().size(); ++i)
    reported += log.lines()[i].text == "重新开始" && log.lines()[i - 1].text.rfind("上报事件:", 0) == 0;
  EXPECT_EQ(reported, 1) << "the restart's event just before it";
  EXPECT_FALSE(settings->gameObject().activeSelf()) << "Restart closes the dialog";
}

TEST_F(SettingsPressTest, TheMenusDialogHasNoRestart) {
  std::unique_ptr<World> world = Open(5);  // past level 2: the menu stays
  RunFor(*world, 0.3f);
  ASSERT_EQ(world->GetService<SceneManager>().activeSceneName(), "LoadScene");
  GameState::SetStart();  // as after leaving a level in play through back-home
  GameUI::TrombleSettingPanel* settings = GameUI::TrombleSettingPanel::Panel();
  ASSERT_NE(settings, nullptr);
  settings->Show();
  EXPECT_FALSE(settings->restartBtn->gameObject().activeSelf());
  LogCapture log;
  settings->OnRestartClick();
  EXPECT_FALSE(log.Has(LogLevel::Info, "重新开始"));
  EXPECT_TRUE(log.Contains("不重新开始"));
  EXPECT_TRUE(settings->gameObject().activeSelf());
  GameState::SetNone();
}

}  // namespace
