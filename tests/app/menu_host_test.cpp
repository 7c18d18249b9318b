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
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/sprite_atlas_loader.h"
#include "foundation/tesk/ui_manager.h"
#include "platform/orlen_sdk.h"
#include "platform/sdk_record_btn.h"
#include "engine/ui/canvas.h"
#include "platform/host_account_tools.h"
#include "platform/sdk_wei_xin_grid_ad.h"
#include "screens/free_gift_canvas.h"
#include "screens/main_left_btn_group.h"
#include "support/input_helpers.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// Sixty steps make one second, so the frame counts below read as times: Run(60, kDt) is 1 s and
// Run(31 * 60, kDt) is 31 s. Changing this value shifts every wait in the tests that is timed
// against a limit in seconds.
constexpr float kDt = 1.0f / 60.0f;

// A recorder that answers a start only when told, as a slow host does.
struct HeldRecorder : Behaviour, Orlen::IRecordScreenSDK {
  int starts = 0;
  Orlen::Callback started;
  bool IsTikTokPlatform() override { return true; }
  void M_StartScreenRecord(Orlen::Callback callBack) override {
    ++starts;
    // The callback is kept and not called, so the record button stays in its waiting state until a
    // test calls started(). A later start overwrites the earlier callback, so only the newest
    // request can be answered.
    started = std::move(callBack);
  }
  int GetScreenRecordTime() override { return 0; }
  void M_StopScreenRecord(bool) override {}
  void M_ShareVideo(Orlen::Callback) override {}
};

// A side bar that keeps the callbacks until the test answers.
struct HeldSideBar : Behaviour, Orlen::ISideBarSDK {
  // Kept apart so that a test can answer them one at a time and look at the prompt in between:
  // success changes its label, complete closes it.
  Orlen::Callback success, complete;
  bool IsSupportSideBar() override { return true; }
  bool IsLoadFormSiderBar() override { return false; }
  // An empty function: whoever asks for the action has to test it before calling, as calling an
  // empty std::function throws.
  std::function<void(bool, bool)> SideBarUpdateStateAction() override { return {}; }
  void SetSideBarUpdateStateAction(std::function<void(bool, bool)>) override {}
  void NavigateToSceneSideBar(Orlen::Callback s, Orlen::Callback c, std::function<void(int, std::string)>) override {
    success = std::move(s);
    complete = std::move(c);
  }
};

// Takes a screen's registry key in the menu's registry and keeps what it was shown with.
struct ScreenProbe : Tesk::UIPanel {
  int shows = 0;
  std::vector<std::any> lastArgs;
  void LShow() override {
    ++shows;
    lastArgs = Args;
  }
  // Puts a probe in the registry under the key, replacing whatever panel was there, so a button
  // that opens its screen by this key reaches the probe and the real screen stays shut. The world
  // must already be running, as the probe is a component on a new game object.
  static ScreenProbe* Register(const std::string& key) {
    GameObject* g = GameObject::Create("Probe " + key);
    auto* probe = g->AddComponent<ScreenProbe>();
    Tesk::UIManager::Instance()->_panelDict[key] = probe;
    return probe;
  }
};

// Derives from the SDK class to reach recordScreen_ and sideBar_, which hold the host services the
// buttons use. Call it after Start, so that the fake replaces what the start put in place.
struct Install : Orlen::SDK {
  static void Recorder(HeldRecorder* r) { recordScreen_.Set(r, r); }
  static void SideBar(HeldSideBar* s) { sideBar_.Set(s, s); }
};

// Each test calls Start first and then runs frames itself, since Start loads the scene without
// letting the menu settle. The assertions inside the helpers end only the helper, not the test
// that called it.
class MenuHostTest : public ::testing::Test {
 protected:
  // Also called by hand from tests that loop over hosts. It builds a new World but keeps folder_
  // and options_, so a repeated round works on the same data folder and has to pass its own
  // --host.
  void SetUp() override {
    Log::SetConsole(false);
    ASSERT_FALSE(folder_.path().empty());
    EngineConfig config;
    config.dataDir = folder_.path();
    config.randomSeed = 5;
    world_ = std::make_unique<World>(config);
  }
  // The press script was built on the World and so goes before it. The host answers are static and
  // would outlive the World, so they are cleared here, or the next test would begin on this test's
  // host.
  void TearDown() override {
    presses_.reset();
    world_.reset();
    Orlen::SDK::SetHostAnswers(std::nullopt);
  }
  // The executable's start on a save at this level, with these options.
  void Start(int savedLevel, std::vector<std::string> args) {
    // argv holds pointers into the strings of args. They stay valid because args is taken by value
    // and no longer changes once the pointers are collected. The first entry is the program name,
    // so the options begin at index 1.
    std::vector<char*> argv{const_cast<char*>("colourbus")};
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    ASSERT_TRUE(app::ParseOptions(int(argv.size()), argv.data(), options_, error)) << error;
    // The level has to be stored before StartGame, because the save decides where the game opens:
    // with level 3 it stays on the menu, with level 1 it goes on to MainScene by itself.
    world_->GetService<PreferenceStore>().SetInt("LevelInfo", savedLevel);
    ASSERT_TRUE(app::StartGame(*world_, options_));
    if (!options_.presses.empty()) presses_.emplace(*world_, options_.presses);
  }
  // Splits the path at its first slash: "Menu/MenuUI/TipsGroup" looks for a root called "Menu" and
  // then for "MenuUI/TipsGroup" below it. The active scene is tried before the persistent one. A
  // path needs at least one slash, as the part after it is searched under the root.
  GameObject* Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (Scene* scene : {&world_->activeScene(), &world_->persistentScene()})
      if (GameObject* root = scene->FindRoot(path.substr(0, slash)))
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    // Records the failure without stopping the test, then hands back null, which is why callers
    // that can go on check the result with ASSERT_NE.
    ADD_FAILURE() << "no object " << path;
    static GameObject* none = nullptr;
    return none;
  }
  // The menu's start button pressed, and the game scene up and settled.
  void PressStart() {
    Tap(*world_, CentreOf("Menu/MenuUI/TrombleMainScenePanel/StartButton"));
    // Waits for the scene change for at most 600 steps, which is 10 s, and leaves the loop as soon
    // as MainScene is active. Running out of steps is not reported here; it shows in the checks
    // the caller makes afterwards.
    for (int i = 0; i < 600 && world_->GetService<SceneManager>().activeSceneName() != "MainScene"; ++i)
      world_->Step(kDt);
    world_->Run(5, kDt);
  }
  // Where the press script would press it.
  Vec2 CentreOf(const std::string& path) {
    // Taps go to the spot this returns, so a test presses whatever really lies there. A missing
    // control gives a recorded failure and the point (0, 0).
    std::optional<Vec2> p = app::ScreenPointOf(*world_, path);
    if (!p) ADD_FAILURE() << "no control " << path;
    return p.value_or(Vec2{});
  }

  test_support::TempFolder folder_;  // declared first: it goes after the World
  std::unique_ptr<World> world_;
  app::Options options_;
  std::optional<app::PressScript> presses_;
};

TEST(HostOptionTest, EachHostNameSetsItsAnswersAndOthersAreRefused) {
  struct Case {
    const char* name;
    // With set false the name is accepted but yields no answers at all, so the three flags after
    // it are not compared. That is the "develop" case.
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
  // Names are matched with their case: "tiktok" is accepted above and "TikTok" is refused, with an
  // error that names the option.
  std::vector<const char*> bad{"colourbus", "--host", "TikTok"};
  app::Options o;
  std::string error;
  EXPECT_FALSE(app::ParseOptions(3, const_cast<char**>(bad.data()), o, error));
  EXPECT_NE(error.find("--host"), std::string::npos);
  EXPECT_NE(app::HelpText().find("--host"), std::string::npos);
}

TEST_F(MenuHostTest, TheLeftColumnShowsItsPicturesAndTheChallengeButtonTakesTheAtlasPicture) {
  // The capture opens before Start so that lines written while the scene loads are counted too.
  // Tests that care only about the effect of one tap open it after the menu has settled.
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

TEST_F(MenuHostTest, EachMenuButtonOpensItsScreenByItsKeyEveryTime) {
  Start(3, {});
  world_->Run(5, kDt);
  struct Case {
    const char* button;
    const char* key;
    std::vector<std::string> args;
  } cases[] = {
      {"Menu/MenuUI/MainLeftBtnGroup/ChangeBtn", "GameUI.TrombleAchievementsCanvas", {}},
      {"Menu/MenuUI/MainLeftBtnGroup/GashaponBtn", "TrombleGashaponMachineCanvas", {"PANEL_GashaponMachinePanel"}},
      {"Menu/MenuUI/MainLeftBtnGroup/CityMapBtn", "CityMapCanvas", {}},
      {"Menu/MenuUI/TrombleMainScenePanel/SkinButton", "GameUI.TrombleSkinPanel", {}},
      {"Menu/MenuUI/TrombleMainScenePanel/ProvinceRankButton", "GameUI.RankingCanvasPanel", {}},
  };
  for (const Case& c : cases) {
    ScreenProbe* probe = ScreenProbe::Register(c.key);
    // The second press proves that the button still works after its screen has been shown once.
    // The count must equal the press number, so a press that opened the screen twice fails as
    // well.
    for (int press = 1; press <= 2; ++press) {
      Tap(*world_, CentreOf(c.button));
      EXPECT_EQ(probe->shows, press) << c.button;
    }
    std::vector<std::string> args;
    // The pointer form of any_cast gives null for another type instead of throwing, so an argument
    // that is not a string is left out of args. The size check on lastArgs catches that: a string
    // and a number would give one text but two arguments.
    for (const std::any& a : probe->lastArgs)
      if (const auto* text = std::any_cast<std::string>(&a)) args.push_back(*text);
    EXPECT_EQ(probe->lastArgs.size(), c.args.size()) << c.button;
    EXPECT_EQ(args, c.args) << c.button;
  }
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
    // Each host needs a fresh World, so the fixture's steps are run by hand. The first round drops
    // the World that gtest had set up, and gtest's own TearDown clears away the last one.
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
  // The first press comes at 1 s and the recording stops by itself 30 s later, so the save is
  // expected near 31 s. The second press at 32 s then falls in the share state, and the 33 s loop
  // leaves time to see its result.
  Start(3, {"--host", "tiktok-android", "--press", button + "@1", "--press", button + "@32"});
  auto* record = Find(button)->GetComponent<Orlen::SDK_RecordBtn>();
  ASSERT_NE(record, nullptr);
  std::vector<std::string> labels;
  float savedAt = -1;
  for (int frame = 0; frame < 33 * 60; ++frame) {
    world_->Step(kDt);
    // The test on savedAt keeps the time of the first save only; without it each later frame would
    // overwrite the value, as the line stays in the log.
    if (savedAt < 0 && log.Contains("本地保存")) savedAt = world_->time().unscaledTime();
    ASSERT_TRUE(record->recodingText);
    const std::string& label = record->recodingText->text();
    // Stores a label only when it differs from the last one, so almost two thousand frames shrink
    // to the sequence of changes, which can be compared in order.
    if (labels.empty() || labels.back() != label) labels.push_back(label);
  }
  EXPECT_EQ(log.Count("--当前状态-->None"), 1);
  EXPECT_EQ(log.Count("开始录制"), 1);
  EXPECT_NEAR(savedAt, 31.0f, 0.1f);
  // One share writes two matching lines, so 2 here stands for a single share. The same holds for
  // the count in the next test.
  EXPECT_EQ(log.Count("分享成功"), 2);
  EXPECT_EQ(labels, (std::vector<std::string>{"录屏分享", "正在录制", "分享", "录屏分享"}));
}

TEST_F(MenuHostTest, AMenuRecordingIsStoppedAndKeptToShareWhenALevelStarts) {
  LogCapture log;
  Start(3, {"--host", "tiktok-android"});
  world_->Run(5, kDt);
  Tap(*world_, CentreOf("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn"));
  ASSERT_EQ(log.Count("开始录制"), 1);
  world_->Run(60, kDt);
  PressStart();
  EXPECT_EQ(log.Count("本地保存"), 1) << "the menu's recording stopped, kept on the device";
  const std::string button = "Game/GameUI/SDKUIPanel/RecordArea/RecordBtn";
  GameObject* game = Find(button);
  ASSERT_NE(game, nullptr);
  // This is the game scene's own button, not the one tapped on the menu. It has to come up in the
  // share state, so the knowledge that a clip is waiting must outlive the menu scene.
  auto* record = game->GetComponent<Orlen::SDK_RecordBtn>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->recState, Orlen::RecordState::Share);
  EXPECT_EQ(record->recodingText->text(), "分享");

  Tap(*world_, CentreOf(button));  // shares the menu's clip
  EXPECT_EQ(log.Count("分享成功"), 2);
  Tap(*world_, CentreOf(button));  // then a new recording of the level
  EXPECT_EQ(log.Count("开始录制"), 2);
  EXPECT_EQ(record->recState, Orlen::RecordState::Run);
}

TEST_F(MenuHostTest, RecordingCountsRealTimeWhileGameTimeStands) {
  Start(3, {"--host", "tiktok-android"});
  world_->Run(5, kDt);
  auto* record = Find("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn")->GetComponent<Orlen::SDK_RecordBtn>();
  ASSERT_NE(record, nullptr);
  Tap(*world_, CentreOf("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn"));
  ASSERT_EQ(record->recState, Orlen::RecordState::Run);
  world_->time().SetTimeScale(0);  // a seat-row offer is open
  // The scale of 0 stops scaled time only, while these steps still add up to 31 s of unscaled
  // time, past the 30 s limit. A count on scaled time would leave the button in Run.
  world_->Run(31 * 60, kDt);
  EXPECT_EQ(record->recState, Orlen::RecordState::Share);
  world_->time().SetTimeScale(1);
}

TEST_F(MenuHostTest, WeiXinPlacesTheLeftTopGridAdOnceAtEachGameStart) {
  LogCapture log;
  Start(3, {"--host", "weixin"});
  world_->Run(5, kDt);
  EXPECT_FALSE(log.Contains("格子位置"));
  // The log is never cleared, so the expected counts grow with the round: 1 after the first start,
  // 2 after the second. The last count takes in every placement line, which rules out a second
  // grid beside the expected one.
  for (int start = 1; start <= 2; ++start) {
    PressStart();
    // 20 units right of and 180 below the top-left corner of the 1080 x 1920
    // canvas (20 / 1080 = 0.0185185..., as the UI camera sees it).
    EXPECT_EQ(log.Count("修改Simple格子位置(0.0185185"), start);
    // The vertical part is 180 / 1920 = 0.09375, measured down from the top.
    EXPECT_EQ(log.Count(", 0.09375)"), start);
    EXPECT_EQ(log.Count("格子位置"), start);
    // Goes back to the menu, since PressStart needs the menu's start button; the few steps after
    // it let the scene load.
    world_->GetService<SceneManager>().LoadScene("LoadScene");
    world_->Run(5, kDt);
  }
}

TEST_F(MenuHostTest, AHostThatAnswersWeiXinLateStillGetsItsGridAdPlacedOnce) {
  LogCapture log;
  Start(3, {});
  world_->Run(5, kDt);
  PressStart();
  ASSERT_EQ(world_->GetService<SceneManager>().activeSceneName(), "MainScene");
  auto* grid = world_->FindObjectOfType<Orlen::SDK_WeiXinGridAd>();
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->uiCamera) << "the UI camera is found by its name";
  EXPECT_EQ(grid->uiCamera->gameObject().name(), "UICamera");
  auto* holder = grid->GetComponent<Orlen::WeiXinGridAD>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->uiCamera.get(), grid->uiCamera.get());
  EXPECT_TRUE(holder->col2RightTop && holder->simpleLeftTop);
  EXPECT_FALSE(log.Contains("格子位置"));
  // The answers are static, so they are saved here and put back once the grid has had its frames
  // on the new host.
  auto answers = Orlen::SDK::GetHostAnswers();
  Orlen::SDK::SetHostAnswers(Orlen::HostAnswers{.weiXin = true});  // the host answers now
  world_->Run(5, kDt);
  Orlen::SDK::SetHostAnswers(answers);
  EXPECT_EQ(log.Count("修改Simple格子位置(0.0185185"), 1);
  EXPECT_EQ(log.Count("格子位置"), 1);
  EXPECT_EQ(grid->keyStrs, std::vector<std::string>{"SimpleLeftTop"});

  // The tool's action adds nothing already listed and reports nothing.
  grid->Test();
  EXPECT_EQ(grid->keyStrs, std::vector<std::string>{"SimpleLeftTop"});
  ASSERT_EQ(grid->gridRectTrans.size(), 1u);
  EXPECT_EQ(grid->gridRectTrans[0]->gameObject().name(), "grid_SimpleLeftTop");
  EXPECT_EQ(log.Count("格子位置"), 1);
}

TEST_F(MenuHostTest, NoGridAdIsPlacedOffWeiXin) {
  LogCapture log;
  // With level 1 saved the game passes the menu without a press, so 30 steps are enough to reach
  // MainScene.
  Start(1, {});
  world_->Run(30, kDt);
  ASSERT_EQ(world_->GetService<SceneManager>().activeSceneName(), "MainScene");
  EXPECT_FALSE(log.Contains("格子位置"));
}

TEST_F(MenuHostTest, AChallengePictureMissingFromTheAtlasKeepsTheScenePicture) {
  Start(3, {});
  // Before the group's first frame: a picture the atlas does not hold.
  auto* image = Find("Menu/MenuUI/MainLeftBtnGroup/ChangeBtn")->GetComponent<Image>();
  // The group looks the atlas up by the name of the picture the button holds at that moment. With
  // btn_city there the lookup fails, the log names btn_city, and the picture must stay as it was
  // instead of becoming null.
  image->SetSpritePath("UI/Sprites/btn_city");
  LogCapture log;
  world_->Run(3, kDt);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name, "btn_city");
  EXPECT_TRUE(log.Contains("btn_city不存在"));
}

TEST_F(MenuHostTest, ANewTipRunsItsOwnFullCycle) {
  Start(3, {});
  world_->Run(5, kDt);
  GameObject* tips = Find("Menu/MenuUI/SDKUIPanel/TipsGroup");
  auto* group = tips->GetComponent<CanvasGroup>();
  auto* text = tips->GetComponentInChildren<Text>(true);
  Orlen::CoreSDK* core = Orlen::SDK::CoreSDk();
  core->CallEvent(0, true, "first");
  world_->Run(60, kDt);  // 1 s
  core->CallEvent(1, true, "second");
  EXPECT_EQ(text->text(), "second");
  world_->Run(120, kDt);  // 3 s after the first: the first tip would be gone by now
  EXPECT_TRUE(tips->activeSelf());
  // The alpha is checked along with the active flag because a fade left over from the first tip
  // would dim the group before hiding it.
  EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
  world_->Run(66, kDt);  // 4.1 s: the second tip's own 3 s are over
  EXPECT_FALSE(tips->activeSelf());

  core->CallEvent(2, true, "other");
  EXPECT_FALSE(tips->activeSelf()) << "only record and ad-failure messages show";
  core->CallEvent(0, true, "shown");
  world_->Run(10, kDt);
  core->CallEvent(2, false, "");
  EXPECT_FALSE(tips->activeSelf()) << "a hide message hides at once, whatever the id";
}

TEST_F(MenuHostTest, TheOverlayStopsListeningWhenItsSceneGoes) {
  Start(3, {});
  world_->Run(5, kDt);
  PressStart();
  // The menu's overlay is destroyed; the game scene's own one takes the message.
  Orlen::SDK::CoreSDk()->CallEvent(0, true, "in play");
  GameObject* tips = Find("Game/GameUI/SDKUIPanel/TipsGroup");
  EXPECT_TRUE(tips->activeSelf());
  EXPECT_EQ(tips->GetComponentInChildren<Text>(true)->text(), "in play");
}

TEST_F(MenuHostTest, TheRecordButtonIgnoresTapsWhileAStartIsPending) {
  Start(3, {"--host", "tiktok-android"});
  world_->Run(5, kDt);
  GameObject* holder = GameObject::Create("Recorder");
  auto* recorder = holder->AddComponent<HeldRecorder>();
  Install::Recorder(recorder);
  auto* record = Find("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn")->GetComponent<Orlen::SDK_RecordBtn>();
  const Vec2 at = CentreOf("Menu/MenuUI/SDKUIPanel/RecordArea/RecordBtn");
  Tap(*world_, at);
  world_->Run(60, kDt);
  // One second after the first tap recState is still None, just as before any tap, so the state
  // alone cannot hold this tap back; the button has to remember that a start is pending.
  Tap(*world_, at);
  EXPECT_EQ(recorder->starts, 1) << "a tap while the host has not confirmed starts nothing";
  EXPECT_EQ(record->recState, Orlen::RecordState::None);
  // Brings the wait to about 6 s after the first tap, past the 5 s limit. The third tap therefore
  // starts again, and started() below answers that second request.
  world_->Run(5 * 60, kDt);
  Tap(*world_, at);
  EXPECT_EQ(recorder->starts, 2) << "an unanswered start frees the button after 5 s";
  recorder->started();
  EXPECT_EQ(record->recState, Orlen::RecordState::Run);
}

TEST_F(MenuHostTest, TheGiftPromptLabelsFollowItsFlag) {
  Start(3, {});
  world_->Run(5, kDt);
  LogCapture log;
  GameUI::FreeGiftCanvas::ShowPanel({});
  GameUI::FreeGiftCanvas* prompt = GameUI::FreeGiftCanvas::Panel();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->OkTextText()->text(), "前往侧边栏") << "no flag reads as false";
  EXPECT_TRUE(log.Contains("without its side-bar flag"));
  GameUI::FreeGiftCanvas::ShowPanel({false});
  EXPECT_EQ(prompt->OkTextText()->text(), "前往侧边栏");
  GameUI::FreeGiftCanvas::ShowPanel({true});
  EXPECT_EQ(prompt->OkTextText()->text(), "再次尝试");
  // Back to the false flag, so that the label change made by success() can be seen.
  GameUI::FreeGiftCanvas::ShowPanel({false});

  GameObject* holder = GameObject::Create("SideBar");
  auto* sideBar = holder->AddComponent<HeldSideBar>();
  Install::SideBar(sideBar);
  world_->Run(2, kDt);
  Tap(*world_, CentreOf("Menu/MenuUI/FreeGiftCanvas/Context/OKBtn"));
  // Fatal on purpose: both callbacks are called below, and an empty one would throw.
  ASSERT_TRUE(sideBar->success && sideBar->complete);
  EXPECT_TRUE(prompt->gameObject().activeSelf()) << "the prompt stays open until the host answers";
  sideBar->success();
  EXPECT_EQ(prompt->OkTextText()->text(), "再次尝试");
  sideBar->complete();
  EXPECT_FALSE(prompt->gameObject().activeSelf());
}

TEST_F(MenuHostTest, TheSideBarButtonPassesWhetherTheGameCameFromTheSideBar) {
  struct Case {
    const char* host;
    const char* label;
  } cases[] = {{"develop", "再次尝试"}, {"weixin", "前往侧边栏"}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start(3, {"--host", c.host});
    world_->Run(5, kDt);
    auto* button = Find("Menu/MenuUI/SDKUIPanel/SideBarBtn")->GetComponent<Orlen::SideBarBtn>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().activeSelf());
    // Called directly because the button is hidden on both hosts and no tap could reach it. The
    // label tells which flag was passed: "再次尝试" belongs to true and "前往侧边栏" to false, as in the
    // prompt's own test.
    button->OnSideBarClick();
    GameUI::FreeGiftCanvas* prompt = GameUI::FreeGiftCanvas::Panel();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->OkTextText()->text(), c.label) << c.host;
  }
}

TEST_F(MenuHostTest, APlacementBothInTheSceneAndInTheSettingsIsLaidOutOnce) {
  Start(3, {"--host", "weixin"});
  world_->Run(5, kDt);
  auto obj = GameObject::CreateDetached("GridAds");
  // The object stays inactive until its settings are filled in. Activated earlier, the component
  // could start with an empty gridAds list, and the duplicate key would not be put to the test.
  obj->SetActive(false);
  GameObject* g = GameObject::Attach(obj);
  g->transform().SetParent(&Find("Menu/MenuUI/MainLeftBtnGroup")->transform(), false);
  g->AddComponent<RectTransform>();
  auto* grid = g->AddComponent<Orlen::SDK_WeiXinGridAd>();
  Orlen::GridAd same;
  same.key = "SimpleLeftTop";
  grid->gridAds.push_back(same);
  LogCapture log;
  g->SetActive(true);
  world_->Run(2, kDt);
  EXPECT_EQ(grid->keyStrs, std::vector<std::string>{"SimpleLeftTop"});
  EXPECT_EQ(grid->gridRectTrans.size(), 1u);
  EXPECT_EQ(log.Count("格子位置"), 1);
}

TEST(GridAdUITest, ResizesToTheKindOfAd) {
  World world;
  struct Case {
    Orlen::GridAdType type;
    // The expected heights fit 100 per row plus 30: 130 for one row, 230 for two, 330 for three. A
    // Multilattice three across becomes 240 wide, 3 times 80, and its row count drops from 2 to 1.
    // Counts of 0 and -1 are raised to 1, and the placeholder then keeps its 50 by 60.
    int across, down;
    Vec2 size;
    int downAfter;
  } cases[] = {
      {Orlen::GridAdType::Simple, 3, 2, {80, 130}, 2},
      {Orlen::GridAdType::Multilattice, 3, 2, {240, 130}, 1},
      {Orlen::GridAdType::Multilattice, 1, 3, {80, 330}, 3},
      {Orlen::GridAdType::Multilattice, 0, -1, {50, 60}, 1},
      {Orlen::GridAdType::Matrix, 1, 2, {1080, 230}, 2},
  };
  GameObject* root = GameObject::Create("Canvas");
  auto* rootRect = root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  (void)rootRect;
  // Lays the canvas out before the cases run, since the Matrix case takes its width of 1080 from
  // the canvas around it.
  Canvas::ForceUpdateCanvases(world);
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create("Placeholder", root);
    auto* rect = g->AddComponent<RectTransform>();
    rect->SetSizeDelta({50, 60});
    auto* ui = g->AddComponent<WXSDK::GridAdUI>();
    ui->horizontalCount = c.across;
    ui->verticalCount = c.down;
    ui->ResizeForGridType(c.type);
    EXPECT_EQ(rect->sizeDelta(), c.size) << int(c.type) << " " << c.across << "x" << c.down;
    EXPECT_EQ(ui->verticalCount, c.downAfter);
    EXPECT_GE(ui->horizontalCount, 1);
    // A pivot at the top-left corner makes the placeholder grow to the right and downwards when
    // its size changes.
    EXPECT_EQ(rect->pivot(), (Vec2{0, 1}));
  }
  // Outside any canvas a matrix keeps its width, and says so.
  GameObject* loose = GameObject::Create("Loose");
  auto* rect = loose->AddComponent<RectTransform>();
  rect->SetSizeDelta({70, 10});
  auto* ui = loose->AddComponent<WXSDK::GridAdUI>();
  // Two rows still give a height of 230 here; only the width depends on a canvas and stays at 70.
  ui->verticalCount = 2;
  LogCapture log;
  ui->ResizeForGridType(Orlen::GridAdType::Matrix);
  EXPECT_EQ(rect->sizeDelta(), (Vec2{70, 230}));
  EXPECT_TRUE(log.Contains("keeps its width"));
}

}  // namespace
