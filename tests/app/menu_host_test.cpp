// The menu's left button column and the host overlays, in the scenes as the
// game ships them, driven through the real input path at a fixed step: the
// host answers come from --host as the executable sets them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_start.h"
#include "app/options.h"
#include "app/press_script.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/sprite_atlas_loader.h"
#include "platform/orlen_sdk.h"
#include "platform/sdk_record_btn.h"
#include "screens/main_left_btn_group.h"
#include "support/input_helpers.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class MenuHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "menu_host_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = 5;
    world_ = std::make_unique<World>(config);
  }
  void TearDown() override {
    presses_.reset();
    world_.reset();
    Orlen::SDK::SetHostAnswers(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The executable's start on a save at this level, with these options.
  void Start(int savedLevel, std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("colourbus")};
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    ASSERT_TRUE(app::ParseOptions(int(argv.size()), argv.data(), options_, error)) << error;
    world_->GetService<PreferenceStore>().SetInt("LevelInfo", savedLevel);
    ASSERT_TRUE(app::StartGame(*world_, options_));
    if (!options_.presses.empty()) presses_.emplace(*world_, options_.presses);
  }
  GameObject* Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (Scene* scene : {&world_->activeScene(), &world_->persistentScene()})
      if (GameObject* root = scene->FindRoot(path.substr(0, slash)))
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    ADD_FAILURE() << "no object " << path;
    static GameObject* none = nullptr;
    return none;
  }
  // Where the press script would press it.
  Vec2 CentreOf(const std::string& path) {
    std::optional<Vec2> p = app::ScreenPointOf(*world_, path);
    if (!p) ADD_FAILURE() << "no control " << path;
    return p.value_or(Vec2{});
  }

  std::string dir_;
  std::unique_ptr<World> world_;
  app::Options options_;
  std::optional<app::PressScript> presses_;
};

TEST(HostOptionTest, EachHostNameSetsItsAnswersAndOthersAreRefused) {
  struct Case {
    const char* name;
    bool set, tikTok, android, weiXin;
  } cases[] = {
      {"develop", false, false, false, false},
      {"tiktok", true, true, false, false},
      {"tiktok-android", true, true, true, false},
      {"weixin", true, false, true, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"colourbus", "--host", c.name};
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseOptions(3, const_cast<char**>(argv.data()), o, error)) << c.name;
    auto answers = app::HostAnswersNamed(o.host);
    ASSERT_EQ(answers.has_value(), c.set) << c.name;
    if (!answers) continue;
    EXPECT_EQ(answers->tikTok, c.tikTok) << c.name;
    EXPECT_EQ(answers->android, c.android) << c.name;
    EXPECT_EQ(answers->weiXin, c.weiXin) << c.name;
  }
  std::vector<const char*> bad{"colourbus", "--host", "TikTok"};
  app::Options o;
  std::string error;
  EXPECT_FALSE(app::ParseOptions(3, const_cast<char**>(bad.data()), o, error));
  EXPECT_NE(error.find("--host"), std::string::npos);
  EXPECT_NE(app::HelpText().find("--host"), std::string::npos);
}

TEST_F(MenuHostTest, TheLeftColumnShowsItsPicturesAndTheChallengeButtonTakesTheAtlasPicture) {
  LogCapture log;
  Start(3, {});
  world_->Run(10, kDt);
  ASSERT_EQ(world_->GetService<SceneManager>().activeSceneName(), "LoadScene");
  EXPECT_EQ(log.Count("--------------->False"), 1);
  for (const char* button : {"ChangeBtn", "GashaponBtn", "CityMapBtn"}) {
    GameObject* g = Find(std::string("Menu/MenuUI/MainLeftBtnGroup/") + button);
    ASSERT_NE(g, nullptr) << button;
    EXPECT_TRUE(g->activeInHierarchy()) << button;
    auto* image = g->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite() && image->sprite()->texture) << button << " shows a picture";
  }
  auto* challenge = Find("Menu/MenuUI/MainLeftBtnGroup/ChangeBtn")->GetComponent<Image>();
  EXPECT_EQ(challenge->spriteShared(), SpriteAtlasLoader::GetSprite("MainIcon", "btn_challenge"));
  EXPECT_FALSE(log.Contains("不存在"));
  // The overlay's host-only controls are all hidden off Douyin.
  for (const char* hidden : {"RecordArea/RecordBtn", "RankingListBtn", "AddDesktopBtn", "SideBarBtn", "TipsGroup",
                             "RecordArea/RecTimeGroup"})
    EXPECT_FALSE(Find(std::string("Menu/MenuUI/SDKUIPanel/") + hidden)->activeSelf()) << hidden;
}

TEST_F(MenuHostTest, TheCityMapButtonLogsItsAdLineAndAsksForNoAd) {
  Start(3, {});
  world_->Run(10, kDt);
  LogCapture log;
  Tap(*world_, CentreOf("Menu/MenuUI/MainLeftBtnGroup/CityMapBtn"));
  EXPECT_EQ(log.Count("显示广告插页广告"), 1);
  EXPECT_FALSE(log.Contains("展示插页视频"));
}

TEST_F(MenuHostTest, TheLevelRankButtonShowsOnlyOnDouyin) {
  struct Case {
    const char* host;
    bool shown;
  } cases[] = {{"develop", false}, {"tiktok", true}, {"weixin", false}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start(3, {"--host", c.host});
    world_->Run(5, kDt);
    GameObject* rank = Find("Menu/MenuUI/TrombleMainScenePanel/LevelRankButton");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->activeSelf(), c.shown) << c.host;
  }
}

TEST_F(MenuHostTest, RecordingOnDouyinAndroidStopsAtThirtySecondsAndSharesOnTheNextPress) {
  const std::string button = "Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn";
  LogCapture log;
  Start(3, {"--host", "tiktok-android", "--press", button + "@1", "--press", button + "@32"});
  auto* record = Find(button)->GetComponent<Orlen::SDK_RecordBtn>();
  ASSERT_NE(record, nullptr);
  std::vector<std::string> labels;
  float savedAt = -1;
  for (int frame = 0; frame < 33 * 60; ++frame) {
    world_->Step(kDt);
    if (savedAt < 0 && log.Contains("本地保存")) savedAt = world_->time().unscaledTime();
    ASSERT_TRUE(record->recodingText);
    const std::string& label = record->recodingText->text();
    if (labels.empty() || labels.back() != label) labels.push_back(label);
  }
  EXPECT_EQ(log.Count("--当前状态-->None"), 1);
  EXPECT_EQ(log.Count("开始录制"), 1);
  EXPECT_NEAR(savedAt, 31.0f, 0.1f);
  EXPECT_EQ(log.Count("分享成功"), 2);
  EXPECT_EQ(labels, (std::vector<std::string>{"录屏分享", "正在录制", "分享", "录屏分享"}));
}

TEST_F(MenuHostTest, RecordingCountsRealTimeWhileGameTimeStands) {
  Start(3, {"--host", "tiktok-android"});
  world_->Run(5, kDt);
  auto* record = Find("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn")->GetComponent<Orlen::SDK_RecordBtn>();
  ASSERT_NE(record, nullptr);
  Tap(*world_, CentreOf("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn"));
  ASSERT_EQ(record->recState, Orlen::RecordState::Run);
  world_->time().SetTimeScale(0);  // a seat-row offer is open
  world_->Run(31 * 60, kDt);
  EXPECT_EQ(record->recState, Orlen::RecordState::Share);
  world_->time().SetTimeScale(1);
}

TEST_F(MenuHostTest, WeiXinPlacesTheLeftTopGridAdOnceAtEachGameStart) {
  LogCapture log;
  Start(3, {"--host", "weixin"});
  world_->Run(5, kDt);
  EXPECT_FALSE(log.Contains("格子位置"));
  for (int start = 1; start <= 2; ++start) {
    Tap(*world_, CentreOf("Menu/MenuUI/TrombleMainScenePanel/StartButton"));
    for (int i = 0; i < 600 && world_->GetService<SceneManager>().activeSceneName() != "MainScene"; ++i)
      world_->Step(kDt);
    world_->Run(5, kDt);
    // 20 units right of and 180 below the top-left corner of the 1080 x 1920 canvas.
    EXPECT_EQ(log.Count("修改Simple格子位置(0.018518519, 0.09375)"), start);
    EXPECT_EQ(log.Count("格子位置"), start);
    world_->GetService<SceneManager>().LoadScene("LoadScene");
    world_->Run(5, kDt);
  }
}

TEST_F(MenuHostTest, NoGridAdIsPlacedOffWeiXin) {
  LogCapture log;
  Start(1, {});
  world_->Run(30, kDt);
  ASSERT_EQ(world_->GetService<SceneManager>().activeSceneName(), "MainScene");
  EXPECT_FALSE(log.Contains("格子位置"));
}

}  // namespace
