// The menu scene as the game ships it: a player past level 2 stays on the
// menu, whose main panel's start button (tapped through the input path)
// opens the game scene in the normal mode; its tip line; the menu panels'
// mark on the camera; and the parade's figures dancing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "collection/tromble_skin_panel.h"
#include "ranking/ranking_canvas_panel.h"
#include "ranking/select_province_canvas_panel.h"
#include "ranking/tromble_bus_dancer.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_dance_pool.h"
#include "screens/tromble_main_scene_panel.h"
#include "screens/tromble_setting_panel.h"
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

// Each panel over the road marks the camera while it shows and unmarks it
// when hidden; the camera reads no input, so a drag over the road with a
// panel open leaves it where it is.
TEST_F(MenuSceneTest, EachMenuPanelMarksTheCameraWhileItShowsAndADragDoesNotMoveIt) {
  StartWithLevel(3);
  ASSERT_EQ(ActiveScene(), "LoadScene");
  TrombleCameraController* camera = TrombleCameraController::Instance();
  ASSERT_NE(camera, nullptr) << "the menu's camera";
  const struct {
    const char* panel;
    const char* button;  // the main panel's button that opens it
  } cases[] = {{GameUI::TrombleSettingPanel::FullName, "SettingBtn"},
               {GameUI::TrombleSkinPanel::FullName, "SkinButton"},
               {GameUI::RankingCanvasPanel::FullName, "ProvinceRankButton"},
               {GameUI::TrombleSelectProvinceCanvasPanel::FullName, "LocatButton"},  // no province stored
               {TrombleMainScenePanel::FullName, nullptr}};  // last: hidden, it takes its buttons along
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    Tesk::UIPanel* panel = Tesk::UIManager::Lookup(c.panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(camera->isPanelShowing);
    if (c.button)
      Tap(*world_, CentreOf(c.button));
    else
      panel->Show();
    world_->Run(30, kDt);
    ASSERT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(camera->isPanelShowing);
    const Vec3 at = camera->transform().position();
    Drag(*world_, {100, 1700}, {980, 300}, 20);
    world_->Run(30, kDt);
    EXPECT_EQ(camera->transform().position(), at);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "the drag pressed nothing on the panel";
    EXPECT_TRUE(camera->isPanelShowing);
    panel->Hide();
    EXPECT_FALSE(camera->isPanelShowing);
  }
}

TEST_F(MenuSceneTest, TheFiguresOnTheBusesDanceTheirDancesInTurn) {
  StartWithLevel(5);
  ASSERT_EQ(ActiveScene(), "LoadScene");
  TrombleBusDancer* bus = world_->FindObjectOfType<TrombleBusDancer>();
  ASSERT_NE(bus, nullptr);
  std::vector<TrombleDancerController*> dancers;
  for (auto& seat : bus->DancerParent)
    if (seat && seat->childCount() > 0)
      if (auto* d = seat->GetChild(0)->gameObject().GetComponent<TrombleDancerController>()) dancers.push_back(d);
  ASSERT_GE(dancers.size(), 4u) << "every figure on a bus dances, the player's among them";
  TrombleDancerController* d = dancers.front();
  ASSERT_TRUE(d->animator && d->animator->controller());
  EXPECT_EQ(d->animator->controller()->name, "DanceAnim");
  Transform* arm = d->transform().Find("Figure/ArmR");
  ASSERT_NE(arm, nullptr);
  std::vector<std::string> states;
  std::vector<Quat> poses;
  int dances = 0;
  for (int second = 0; second < 24; ++second) {
    world_->Run(60, kDt);
    poses.push_back(arm->localRotation());
    const std::string& s = d->animator->currentStateName();
    if (states.empty() || states.back() != s) states.push_back(s);
  }
  for (auto& s : states) dances += s.starts_with("Dance");
  // Sampled once a second: every state seen in order, an idle cycle between two dances.
  const std::vector<std::string> round = {"Dance1", "Idle", "Dance2", "Idle", "Dance3", "Idle", "Dance4",
                                          "Idle",   "Dance5", "Idle", "Dance6", "Idle", "Dance7", "Idle", "Dance1"};
  ASSERT_GE(states.size(), round.size());
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + round.size()), round);
  EXPECT_GE(dances, 8);
  int moved = 0;
  for (size_t i = 1; i < poses.size(); ++i) moved += Quat::Angle(poses[i - 1], poses[i]) > 5;
  EXPECT_GE(moved, 12) << "the arm's pose a second apart differs most of the time";
}

}  // namespace
