// The developer tools: hold-to-wipe, the developer panel, the stats overlay
// and the routine-wait try-out; all of them off without the developer switch.
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/render/render_stats.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "flow_fixture.h"
#include "foundation/dev_tools.h"
#include "foundation/test_behaviours.h"
#include "foundation/tromble_scene_loader.h"
#include "screens/tromble_setting_panel.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"

using namespace flow_test;
using engine::LogCapture;

namespace {

constexpr engine::Vec2 kCentre{540, 960};

class DevToolsTest : public FlowWorld {
 protected:
  // The base SetUp has to run first: it turns the developer switch off, so setting the switch
  // before it would leave the tools under test disabled. The base TearDown turns it off again.
  void SetUp() override {
    FlowWorld::SetUp();
    DevSwitch::enabled = true;
    // The result is dropped; the call is made for its effect, so that the event system is there
    // before a test presses anything.
    world().GetService<engine::EventSystem>();
    canvas = &MakeCanvas()->gameObject();
  }
  // Looks at the level key alone, the one SaveLevel writes, so a test has to save a level first
  // for a later false to mean a wipe.
  bool Saved() { return GameServices::GetSaveStore().HasKey("LevelInfo"); }
  engine::GameObject* canvas = nullptr;
};

// ---- DeleteBtn ----

class DeleteBtnTest : public DevToolsTest {
 protected:
  void SetUp() override {
    DevToolsTest::SetUp();
    btn = MakeUI<DeleteBtn>("Delete", canvas, {0, 0}, {200, 200});
    btn->callBack.AddListener([this] { ++wipes; });
    SaveLevel(7);
  }
  // Holds the control for `frames` frames of 0.1 s real time.
  void Hold(int frames) {
    // The press takes the first frame and the run takes the rest, so Hold(99) is one press frame
    // and 98 frames of 0.1 s. The pointer stays down afterwards; a test that wants a release does
    // it itself.
    PressAndStep(world(), kCentre);
    world().Run(frames - 1, 0.1f);
  }
  DeleteBtn* btn = nullptr;
  int wipes = 0;
};

TEST_F(DeleteBtnTest, LettingGoBeforeTenSecondsWipesNothingAndStartsAgainFromZero) {
  Hold(99);  // 9.8 s and a press frame
  EXPECT_TRUE(btn->isPressed);
  EXPECT_GT(btn->time, 9.8f);
  ReleaseAndStep(world(), kCentre);
  EXPECT_FLOAT_EQ(btn->time, 0);
  EXPECT_TRUE(Saved());
  // A second hold just short of the limit. Had the first one's time been kept, the sum would be
  // over 19 s and the save would be gone.
  Hold(99);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(wipes, 0);
}

TEST_F(DeleteBtnTest, HoldingPastTenSecondsWipesOnceEvenWhilePausedAndNeedsANewPress) {
  world().time().SetTimeScale(0);  // counts on real time
  Hold(101);
  EXPECT_FALSE(Saved());
  EXPECT_EQ(wipes, 1);
  EXPECT_FALSE(btn->isPressed);
  // Saved again so that a second wipe would show. The 200 frames are 20 s of further holding,
  // twice the limit.
  SaveLevel(7);
  world().Run(200, 0.1f);  // still held, but the press was used up
  EXPECT_TRUE(Saved());
  EXPECT_EQ(wipes, 1);
}

TEST_F(DeleteBtnTest, WipesNothingWithoutTheDevSwitch) {
  DevSwitch::enabled = false;
  // About 12 s, well past the limit, so the switch alone explains that nothing is wiped.
  Hold(120);
  EXPECT_TRUE(Saved());
  EXPECT_EQ(wipes, 0);
}

// ---- DevelopmentTool ----

class DevelopmentToolTest : public DevToolsTest {
 protected:
  // Builds the SDK facade first, because the tool's label and its ad button work on the facade's
  // test mode flag. The settings dialog is in place under its root before the UI manager is added.
  void SetUp() override {
    DevToolsTest::SetUp();
    platform_test::MakeFacade();
    engine::GameObject* ui = engine::GameObject::Create("UI");
    engine::GameObject* dialog = engine::GameObject::Create("Settings", ui);
    settings = dialog->AddComponent<GameUI::TrombleSettingPanel>();
    ui->AddComponent<Tesk::UIManager>();

    // The tool is put together on an inactive object, so its creation code waits for
    // SetActive(true) below and finds the three buttons already assigned. Activating earlier would
    // start it with null buttons.
    auto holder = engine::GameObject::CreateDetached("DevTool");
    holder->SetActive(false);
    engine::GameObject* g = engine::GameObject::Attach(holder);
    clean = MakeButton(g, "Clean");
    next = MakeButton(g, "Next");
    ad = MakeButton(g, "Ad");
    label = engine::GameObject::Create("Label", &ad->gameObject())->AddComponent<engine::Text>();
    tool = g->AddComponent<DevelopmentTool>();
    tool->cleanBtn = clean;
    tool->nextLevelBtn = next;
    tool->closeAdBtn = ad;
    g->SetActive(true);
  }
  static engine::Button* MakeButton(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Button>();
  }
  // Reads the flag from the SDK itself and not from the tool, so the tests compare the label with
  // the real state.
  bool TestModel() { return Orlen::SDK::CoreSDk()->isTestModel; }

  GameUI::TrombleSettingPanel* settings = nullptr;
  engine::Button *clean = nullptr, *next = nullptr, *ad = nullptr;
  engine::Text* label = nullptr;
  DevelopmentTool* tool = nullptr;
};

// The first label is read before any press and the first press turns the flag off, so the tool
// starts in test mode. Three presses check the way off, back on and off again.
TEST_F(DevelopmentToolTest, TheLabelIsTheTestModeState) {
  EXPECT_EQ(label->text(), "关闭广告");
  struct Step {
    bool on;
    const char* label;
  } steps[] = {{false, "开启广告"}, {true, "关闭广告"}, {false, "开启广告"}};
  for (const Step& s : steps) {
    ad->Press();
    EXPECT_EQ(TestModel(), s.on);
    EXPECT_EQ(label->text(), s.label);
  }
}

TEST_F(DevelopmentToolTest, NextLevelWinsOnlyARunningLevelAndAlwaysClosesTheSettings) {
  for (GameStateType state : {GameStateType::None, GameStateType::Init, GameStateType::Start}) {
    GameState::CurrentState = state;
    // The previous round's press closed the dialog, so it is shown again to make each closing
    // visible. Of the three states only Start turns into Pass; None and Init stay as they were.
    settings->gameObject().SetActive(true);
    next->Press();
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_EQ(GameState::CurrentState, state == GameStateType::Start ? GameStateType::Pass : state);
  }
}

TEST_F(DevelopmentToolTest, CleanWipesTheSaveAndGoesToTheMenu) {
  SaveLevel(4);
  // The scene is registered under the name the loader asks for, with a body that makes one object.
  // The wipe, the closed dialog and the log line are checked right after the press; the scene
  // change is given 6 frames.
  engine::SceneManager::Get().Register("LoadScene", [] { engine::GameObject::Create("Menu"); });
  engine::GameObject::Create("Loader")->AddComponent<TrombleSceneLoader>();  // level 4: stays
  LogCapture log;
  clean->Press();
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(settings->gameObject().activeSelf());
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "LoadStart---->"));
  Run(6);
  EXPECT_EQ(world().activeScene().name(), "LoadScene");
}

TEST_F(DevelopmentToolTest, DoesNothingWithoutTheDevSwitch) {
  // The switch goes off after SetUp has built the tool, so this shows that it is asked at the
  // press and not just at creation. Each button would leave a trace: a lost save, a passed level,
  // a closed dialog or a changed label.
  DevSwitch::enabled = false;
  SaveLevel(4);
  GameState::CurrentState = GameStateType::Start;
  clean->Press();
  next->Press();
  ad->Press();
  EXPECT_TRUE(Saved());
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
  EXPECT_TRUE(settings->gameObject().activeSelf());
  EXPECT_EQ(label->text(), "关闭广告");
}

// ---- ProfilerStats ----

class ProfilerStatsTest : public DevToolsTest {
 protected:
  // The text is set to "old" before the profiler is added, so a test can tell an overlay that was
  // left alone from one that was written.
  void SetUp() override {
    DevToolsTest::SetUp();
    stats = &world().GetService<engine::RenderStats>();
    stats->ClaimByBackend();  // the test stands in for the drawing back end
    auto* text = engine::GameObject::Create("Stats")->AddComponent<engine::Text>();
    text->SetText("old");
    profiler = text->gameObject().AddComponent<ProfilerStats>();
    overlay = text;
  }
  // Reports one complete frame to the statistics. The calls and triangles lie between begin and
  // end, so the profiler's next step finds a finished frame.
  void Draw(long long triangles, int calls) {
    stats->BeginFrame();
    stats->AddDrawCalls(calls, triangles);
    stats->EndFrame();
  }
  engine::RenderStats* stats = nullptr;
  ProfilerStats* profiler = nullptr;
  engine::Text* overlay = nullptr;
};

TEST_F(ProfilerStatsTest, FramesPerSecondOverHalfASecondOfRealTime) {
  world().time().SetTimeScale(0);
  // 0.125 is exact in binary, so four frames sum to exactly 0.5 and the strict comparison does not
  // fire yet. The fifth frame makes 5 frames in 0.625 s, which is 8 per second, and the frame
  // count starts again from 0. The time scale of 0 shows that scaled time plays no part.
  world().Run(4, 0.125f);
  EXPECT_FLOAT_EQ(profiler->framesTime, 0.5f);  // exactly half, not above
  EXPECT_FLOAT_EQ(profiler->lastFPS, 0);
  world().Run(1, 0.125f);
  EXPECT_FLOAT_EQ(profiler->lastFPS, 8);
  EXPECT_EQ(profiler->framesCount, 0);
  EXPECT_EQ(overlay->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(overlay->fontSize, 30);
  EXPECT_FALSE(overlay->raycastTarget);
}

// The cases share one overlay and their order matters. With no triangles the first leaves "old"
// and the last leaves the text of the 999 case. Thousands are cut, not rounded: 12345 gives 12k
// and 999 gives 0k. The rate stays 0 because four steps of 0.01 s never reach half a second.
TEST_F(ProfilerStatsTest, TrianglesInThousandsAndNothingDrawnKeepsTheText) {
  struct Case {
    long long triangles;
    std::string text;
  } cases[] = {
      {0, "old"},
      {12345, "FPS: 0\nTris: 12k\nDrawCalls: 3\n"},
      {999, "FPS: 0\nTris: 0k\nDrawCalls: 3\n"},
      {0, "FPS: 0\nTris: 0k\nDrawCalls: 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.triangles);
    Draw(c.triangles, 3);
    world().Step(0.01f);
    EXPECT_EQ(overlay->text(), c.text);
  }
}

TEST_F(ProfilerStatsTest, OffWithoutTheDevSwitch) {
  DevSwitch::enabled = false;
  // The profiler from SetUp was created with the switch on, so a second one is made here with the
  // switch already off.
  auto* text = engine::GameObject::Create("Other")->AddComponent<engine::Text>();
  text->gameObject().AddComponent<ProfilerStats>();
  Draw(5000, 2);
  world().Step(0.01f);
  EXPECT_EQ(text->text(), "");
}

// ---- YieldTrcik ----

TEST_F(DevToolsTest, YieldTrcikLogsAfterEachWait) {
  struct Case {
    int testCase;
    // Taking off the header and the footer, cases 0 to 4 wait 1, 3, 2, 4 and 2 times. Case 7 is
    // not a known one and logs nothing at all.
    int lines;  // header, one per wait, footer
  } cases[] = {{0, 3}, {1, 5}, {2, 4}, {3, 6}, {4, 4}, {7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.testCase);
    LogCapture log;
    auto holder = engine::GameObject::CreateDetached("Yield");
    // Kept inactive until TestCase is set, since the routine picks its waits by that field once it
    // starts.
    holder->SetActive(false);
    engine::GameObject* g = engine::GameObject::Attach(holder);
    g->AddComponent<YieldTrcik>()->TestCase = c.testCase;
    g->SetActive(true);
    // 30 frames of 0.05 s are 1.5 s, enough for the longest of the routines to reach its footer.
    // The object is destroyed after the count, so it cannot log into the next case.
    Run(30);
    EXPECT_EQ(static_cast<int>(log.lines().size()), c.lines);
    engine::DestroyImmediate(g);
  }
}

// ---- Temp ----

TEST_F(DevToolsTest, TempRidesItsStateAndChangesNothing) {
  // The controller names its behaviour by the string "Temp", so the type is registered before the
  // controller is used. The log capture opens ahead of the parse and therefore covers the whole
  // life of the state.
  RegisterDevToolTypes();
  LogCapture log;
  auto ctl = engine::AnimatorController::Parse(
      R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [
          {"name": "Idle", "length": 0.5, "loop": true, "behaviours": ["Temp"]}, {"name": "Walk"}],
          "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go"}]}]})",
      "Test/temp");
  ASSERT_TRUE(ctl);
  EXPECT_EQ(ctl->states[0].behaviours, std::vector<std::string>{"Temp"});
  auto* animator = engine::GameObject::Create("Figure")->AddComponent<engine::Animator>();
  animator->SetController(ctl);
  // 2 s, four rounds of the 0.5 s Idle loop, so the behaviour passes several loop ends before the
  // trigger leaves the state.
  Run(40);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Go");
  Run(1);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
