// The menu scene as the game ships it: a player past level 2 stays on the
// menu, whose main panel's start button (tapped through the input path)
// opens the game scene in the normal mode; and its tip line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "screens/tromble_main_scene_panel.h"
#include "support/input_helpers.h"

using namespace engine;
using GameUI::TrombleMainScenePanel;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "menu_scene_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = 5;
    world_ = std::make_unique<World>(config);
    RegisterGameTypes();
    // A challenge played last: the start button still opens the normal sequence.
    TrombleGlobalGameMono::SetGameMode(GameMode::BusFour);
  }
  void TearDown() override {
    world_.reset();
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The game's start with this saved level, a few frames on.
  void StartWithLevel(int level) {
    world_->GetService<PreferenceStore>().SetInt("LevelInfo", level);
    SceneManager& scenes = world_->GetService<SceneManager>();
    ASSERT_TRUE(scenes.HasScene("LoadScene"));
    scenes.LoadScene("LoadScene");
    world_->Run(10, kDt);
  }
  const std::string& ActiveScene() { return world_->GetService<SceneManager>().activeSceneName(); }
  Vec2 CentreOf(const std::string& path) {
    TrombleMainScenePanel* panel = TrombleMainScenePanel::Panel();
    GameObject* control = panel ? panel->gameObject().Find(path) : nullptr;
    auto* rect = control ? control->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
      ADD_FAILURE() << "no control " << path;
      return {};
    }
    Vec3 c[4];
    rect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  std::string dir_;
  std::unique_ptr<World> world_;
};

TEST_F(MenuSceneTest, APlayerPastLevelTwoStaysOnTheMenuAndTheStartButtonOpensTheNormalGame) {
  StartWithLevel(3);
  ASSERT_EQ(ActiveScene(), "LoadScene");
  TrombleMainScenePanel* panel = TrombleMainScenePanel::Panel();
  ASSERT_NE(panel, nullptr) << "registered under GameUI.TrombleMainScenePanel";
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
  ASSERT_NE(panel->TipTextText(), nullptr);
  EXPECT_EQ(panel->TipTextText()->text(), TrombleMainScenePanel::kNoRegionTip);
  ASSERT_TRUE(panel->LevelRankButtonBtn);
  EXPECT_FALSE(panel->LevelRankButtonBtn->gameObject().activeSelf()) << "the development host is not Douyin";

  // The menu has its own players: its music plays, its start button clicks.
  HeadlessAudioBackend& heard = *world_->GetService<Audio>().headless();
  auto count = [&](const std::string& clip) {
    int n = 0;
    for (const AudioPlayRecord& r : heard.played()) n += r.clip == clip;
    return n;
  };
  EXPECT_EQ(count("Main"), 1);
  EXPECT_EQ(count("Click"), 0);
  Tap(*world_, CentreOf("StartButton"));
  EXPECT_EQ(count("Click"), 1);
  for (int i = 0; i < 600 && ActiveScene() != "MainScene"; ++i) world_->Step(kDt);
  EXPECT_EQ(ActiveScene(), "MainScene");
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::Normal);
}

TEST_F(MenuSceneTest, ASaveAtLevelTwoOrLowerSkipsTheMenu) {
  StartWithLevel(2);
  for (int i = 0; i < 600 && ActiveScene() != "MainScene"; ++i) world_->Step(kDt);
  EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(MenuSceneTest, TheTipLineShowsTheRegionalRankWithItsRankPartInRed) {
  StartWithLevel(3);
  TrombleMainScenePanel* panel = TrombleMainScenePanel::Panel();
  ASSERT_NE(panel, nullptr);
  LogCapture log;
  panel->TrombleUpdateTipText(12);
  Text* tip = panel->TipTextText();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->text(), "我的地区排名:<color=red>第12名</color>");
  EXPECT_EQ(tip->displayText(), "我的地区排名:第12名");
  bool redRun = false;
  for (const TextRun& run : tip->runs())
    if (run.text == "第12名") redRun = run.color.r > 0.9f && run.color.g < 0.1f && run.color.b < 0.1f;
  EXPECT_TRUE(redRun);
  EXPECT_TRUE(log.Contains("修改ID成功"));
  panel->TrombleUpdateTipText(0);
  EXPECT_EQ(tip->text(), "您还没有加入地区");
}

}  // namespace
