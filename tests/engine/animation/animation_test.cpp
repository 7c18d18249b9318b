/*
 * Drives an Animator through a small JSON controller in a temporary asset folder and checks
 * states, parameters, events, state behaviours and pose tracks. Most tests write parameters, step
 * the world in fixed 0.1 s steps and then read the current state, the events heard or the log.
 * Writing a parameter does not change the state by itself; transitions are taken during a step,
 * while Play() switches without one. The last tests parse controllers of their own from text, and
 * the track test steps its animator directly to reach exact times.
 */
#include <gtest/gtest.h>

#include "engine/assets/temp_assets.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_types.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// All times below are multiples of this step, so four steps end at 0.4 s, just before the Idle
// event at 0.45 s.
constexpr float kDt = 0.1f;

// A walking figure: bools Run and Idle, trigger Sit, and the dances chosen by Dance_Id.
constexpr const char* kFigure = R"({
  "parameters": [{"name": "Run", "type": "bool"}, {"name": "Idle", "type": "bool", "default": true},
                 {"name": "Sit", "type": "trigger"}, {"name": "Dance_Id", "type": "int"},
                 {"name": "Speed", "type": "float", "default": 1.5}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "length": 1.0, "loop": true, "events": [{"name": "FinishIdle", "time": 0.45}]},
             {"name": "Run", "length": 0.8, "loop": true},
             {"name": "Sit", "length": 0.5},
             {"name": "Dance1", "length": 0.6, "events": [{"name": "StartDance", "time": 0}]},
             {"name": "Dance2", "length": 0.6}],
  "transitions": [{"from": "Any", "to": "Sit", "conditions": [{"parameter": "Sit"}]},
                  {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "equals": true}]},
                  {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "true"},
                                                               {"parameter": "Run", "mode": "false"}]},
                  {"from": "Idle", "to": "Dance1", "conditions": [{"parameter": "Dance_Id", "equals": 1}]},
                  {"from": "Idle", "to": "Dance2", "conditions": [{"parameter": "Dance_Id", "greater": 1}]},
                  {"from": "Dance1", "to": "Idle", "hasExitTime": true},
                  {"from": "Dance2", "to": "Idle", "hasExitTime": true}]
})";

using engine::testing::TempAssets;

// Sits on the same object as the Animator and notes each event with the game time at which it was
// heard, in order of arrival.
struct EventLog : Behaviour, AnimationEventReceiver {
  std::vector<std::pair<std::string, float>> heard;  // name, game time
  void OnAnimationEvent(std::string_view name) override {
    heard.emplace_back(std::string(name), World::Get().time().time());
  }
};

// Fixture with one figure that starts in Idle, its default state, with the parameters at their
// declared defaults.
class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    assets.Write("Anim/figure.json", kFigure);
    figure = GameObject::Create("Figure");
    events = figure->AddComponent<EventLog>();
    animator = figure->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("Anim/figure"));
  }
  // Members are built in this order and destroyed in reverse. The world takes its asset folder
  // from assets, so assets must come first and outlive it.
  TempAssets assets;
  World world{EngineConfig{.assetsDir = assets.dir().string()}};
  LogCapture log;
  GameObject* figure = nullptr;
  EventLog* events = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimationTest, EventFiresAtItsTimeOncePerLoop) {
  ASSERT_TRUE(animator->controller());
  EXPECT_EQ(animator->currentStateName(), "Idle");
  world.Run(4, kDt);  // 0.4 s
  EXPECT_TRUE(events->heard.empty());
  world.Step(kDt);  // 0.5 s: past 0.45
  ASSERT_EQ(events->heard.size(), 1u);
  EXPECT_EQ(events->heard[0].first, "FinishIdle");
  // Fifteen steps in all make 1.5 s. The loop starts again at 1.0 s, so the event falls due a
  // second time at 1.45 s.
  world.Run(10, kDt);  // 1.5 s: the second loop's event
  EXPECT_EQ(events->heard.size(), 2u);
  // Normalized time is not wrapped at the end of a loop: 1.5 s in a state of length 1.0 gives 1.5,
  // not 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 1.5f, 1e-4f);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesStateTimeEventsAndTransitions) {
  world.Run(4, kDt);
  world.time().SetTimeScale(0);
  // Set while time stands still: the trigger is kept through twenty frozen steps and taken by the
  // first step after the scale is back at 1.
  animator->SetTrigger("Sit");
  world.Run(20, kDt);
  EXPECT_TRUE(events->heard.empty());
  // Still the 0.4 s from before the freeze; the twenty steps added nothing, which is also why the
  // event at 0.45 s was not heard.
  EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-4f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  world.time().SetTimeScale(1);
  world.Step(kDt);
  EXPECT_EQ(animator->currentStateName(), "Sit");
}

TEST_F(AnimationTest, TransitionsFollowParameters) {
  struct Case {
    const char* name;
    std::function<void(Animator&)> set;
    const char* state;
  } cases[] = {
      {"bool", [](Animator& a) { a.SetBool("Run", true); }, "Run"},
      {"trigger from any state", [](Animator& a) { a.SetTrigger("Sit"); }, "Sit"},
      {"int equals", [](Animator& a) { a.SetInteger("Dance_Id", 1); }, "Dance1"},
      {"int greater", [](Animator& a) { a.SetInteger("Dance_Id", 5); }, "Dance2"},
      {"int below every threshold", [](Animator& a) { a.SetInteger("Dance_Id", 0); }, "Idle"},
      {"unrelated float", [](Animator& a) { a.SetFloat("Speed", 3); }, "Idle"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from Idle with Dance_Id at 0. A value left by the case before, such as 5,
    // would start a dance again on the next step.
    animator->Play("Idle");
    animator->SetInteger("Dance_Id", 0);
    c.set(*animator);
    // One step is enough for a transition. An id of 1 matches only Dance1, because "greater" is
    // strict; 5 matches only Dance2; 0 matches neither, and the figure stays in Idle.
    world.Step(kDt);
    EXPECT_EQ(animator->currentStateName(), c.state);
    // Run is a bool and stays set until cleared, unlike a trigger, which its transition uses up.
    // Left on, it would pull the next case out of Idle.
    animator->SetBool("Run", false);
    animator->ResetTrigger("Sit");
  }
}

TEST_F(AnimationTest, TriggerIsUsedUpAndExitTimeReturnsToIdle) {
  animator->SetTrigger("Sit");
  EXPECT_TRUE(animator->IsTriggerSet("Sit"));
  world.Step(kDt);
  EXPECT_EQ(animator->currentStateName(), "Sit");
  EXPECT_FALSE(animator->IsTriggerSet("Sit"));
  // One second is twice the length of Sit. Reaching the end does not leave a state by itself; that
  // takes a transition, and Sit has none of its own.
  world.Run(10, kDt);
  EXPECT_EQ(animator->currentStateName(), "Sit");  // no way out of Sit but another trigger

  animator->Play("Idle");
  animator->SetInteger("Dance_Id", 1);
  world.Step(kDt);
  ASSERT_EQ(animator->currentStateName(), "Dance1");
  // Cleared while the dance is running. Otherwise the return to Idle would meet the condition for
  // Dance1 again and start the dance over.
  animator->SetInteger("Dance_Id", 0);
  world.Step(kDt);
  // An event at time 0 is not lost on entering the state. It is the only one heard so far, because
  // Idle was never played as far as 0.45 s.
  ASSERT_EQ(events->heard.size(), 1u);  // StartDance at time 0
  EXPECT_EQ(events->heard[0].first, "StartDance");
  // Together with the step above these make 0.6 s, the whole length of Dance1, at which its
  // exit-time transition to Idle is taken.
  world.Run(5, kDt);  // 0.6 s into the dance
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimationTest, HistoryRecordsWritesAndStates) {
  // Drops what setting up the controller recorded, so the list below starts with the writes of
  // this test.
  animator->ClearHistory();
  animator->SetBool("Run", true);
  animator->SetBool("Idle", false);
  world.Step(kDt);
  // Writes are recorded when they are made, in call order, and the new state only once the step
  // takes the transition. Bools appear as 1 and 0.
  std::vector<AnimatorRecord> want = {
      {AnimatorRecord::Kind::Parameter, "Run", 1},
      {AnimatorRecord::Kind::Parameter, "Idle", 0},
      {AnimatorRecord::Kind::State, "Run", 0},
  };
  EXPECT_EQ(std::vector<AnimatorRecord>(animator->history().begin(), animator->history().end()), want);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
  EXPECT_FLOAT_EQ(animator->GetClipLength("Run"), 0.8f);
  // An unknown state name gives length 0 instead of failing.
  EXPECT_FLOAT_EQ(animator->GetClipLength("Fly"), 0.0f);
}

TEST_F(AnimationTest, UnknownNamesWarnAndChangeNothing) {
  animator->SetBool("Jump", true);
  animator->SetBool("Jump", true);
  // Two writes, one warning: a missing parameter is reported once for its name, so code that
  // writes it every frame does not fill the log.
  EXPECT_EQ(log.Count("parameter \"Jump\" does not exist"), 1);
  EXPECT_FALSE(animator->GetBool("Jump"));
  animator->Play("Fly");
  EXPECT_TRUE(log.Contains("no state \"Fly\""));
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimationTest, SwitchedOffFigureComesBackAtDefaults) {
  animator->SetBool("Run", true);
  world.Step(kDt);
  ASSERT_EQ(animator->currentStateName(), "Run");
  figure->SetActive(false);
  world.Run(3, kDt);
  // No step lies between switching on and the checks, so the reset to Idle and to the declared
  // defaults has to be complete when this call returns.
  figure->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_TRUE(animator->GetBool("Idle"));
}

TEST_F(AnimationTest, ControllerByPathAndBrokenControllers) {
  auto go = GameObject::CreateDetached("Dancer");
  auto* a = go->AddComponent<Animator>();
  // A component can name its controller by path instead of being given one. The path has to be set
  // before the object is attached, since the controller is expected right after that.
  a->controllerPath = "Anim/figure";
  a->SetInteger("Dance_Id", 1);  // written before the controller is there: kept
  GameObject::Attach(go);
  ASSERT_TRUE(a->controller());
  EXPECT_EQ(a->controller().get(), animator->controller().get());  // one cached asset
  EXPECT_EQ(a->GetInteger("Dance_Id"), 1);

  // Three ways to fail: text that breaks off, valid JSON with an empty state list, and no file at
  // all. Each gives a null controller and its own log message.
  assets.Write("Anim/bad.json", "{\"states\": [");
  EXPECT_FALSE(AnimatorController::Load("Anim/bad"));
  EXPECT_TRUE(log.Contains("animator controller Anim/bad"));
  assets.Write("Anim/empty.json", R"({"states": []})");
  EXPECT_FALSE(AnimatorController::Load("Anim/empty"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "animator controller Anim/empty: no states"));
  EXPECT_FALSE(AnimatorController::Load("Anim/gone"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "asset not found: Anim/gone"));
}

// A state behaviour is stepped only while its state is current, once a step, after the state's events.
struct StateCounter : AnimatorStateBehaviour {
  // Shared by all instances, so calls from different animators land in one list. A test has to
  // clear it before it counts.
  static inline std::vector<std::string> calls;
  void OnStateUpdate(Animator& a, const AnimatorState& s) override {
    // Writes the state and its time in tenths of a second. Adding 0.5 rounds to the nearest tenth,
    // so a float sum slightly below 0.3 still gives A@3.
    calls.push_back(s.name + "@" + std::to_string(static_cast<int>(a.stateTime() * 10 + 0.5f)));
  }
};

TEST_F(AnimationTest, StateBehavioursRunWhileTheirStateIsCurrent) {
  // Must come before Parse(), which looks the behaviour names up and skips those it does not know.
  RegisterStateBehaviour<StateCounter>("StateCounter");
  StateCounter::calls.clear();
  auto ctl = AnimatorController::Parse(
      R"({"parameters": [{"name": "Go", "type": "trigger"}],
          "states": [{"name": "A", "loop": true, "behaviours": ["StateCounter", "Nobody"]},
                     {"name": "B", "behaviours": ["StateCounter"]}],
          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})",
      "Test/counted");
  ASSERT_TRUE(ctl);
  EXPECT_TRUE(log.Contains("state A names the unknown behaviour \"Nobody\"")) << "named, then skipped";
  animator->SetController(ctl);
  world.Run(2, kDt);
  animator->SetTrigger("Go");
  world.Run(2, kDt);
  // The third step still updates A to 0.3 s and only then takes the trigger, so it is logged as
  // A@3. B starts at 0 and is first updated by the fourth step, as B@1.
  EXPECT_EQ(StateCounter::calls, (std::vector<std::string>{"A@1", "A@2", "A@3", "B@1"}));
  auto* other = GameObject::Create("Other")->AddComponent<Animator>();
  other->SetController(ctl);
  world.Step(kDt);
  // Four calls so far plus one from each animator in this step. The new animator starts in A by
  // itself, although the first one is already in B.
  EXPECT_EQ(StateCounter::calls.size(), 6u) << "each animator has its own behaviours";
}

// Tracks pose parts relative to their own pose while their state plays, and
// leave them in that pose in a state that names them not.
TEST_F(AnimationTest, TracksPosePartsRelativeToTheirOwnPose) {
  // Nested under the figure, so the tracks reach it as "Body/Arm", a path relative to the
  // Animator's object. An empty path means the figure itself.
  GameObject* arm = GameObject::Create("Arm", GameObject::Create("Body", figure));
  arm->transform().SetLocalPosition({1, 2, 3});
  arm->transform().SetLocalEulerAngles({0, 90, 0});
  auto ctl = AnimatorController::Parse(
      R"({"parameters": [{"name": "Go", "type": "trigger"}],
          "states": [{"name": "Wave", "length": 1.0, "loop": true, "tracks": [
                        {"path": "Body/Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 40], [1, 0, 0, 0]]},
                        {"path": "Body/Arm", "property": "position", "keys": [[0.5, 0, 1, 0], [0, 0, 0, 0]]},
                        {"path": "", "property": "position", "keys": [[0, 0, 0, 0], [1, 2, 0, 0]]},
                        {"path": "Body/Gone", "keys": [[0, 1, 1, 1]]},
                        {"path": "Body/Arm", "property": "scale", "keys": [[0, 1, 1, 1]]},
                        {"path": "Body/Arm", "keys": [[0, 1]]}]},
                     {"name": "Still"}],
          "transitions": [{"from": "Wave", "to": "Still", "conditions": [{"parameter": "Go"}]}]})",
      "Test/wave");
  ASSERT_TRUE(ctl);
  // Six tracks are given. The one for "Body/Gone" is well formed and is kept, because a missing
  // part is noticed only when the controller plays on a figure.
  EXPECT_EQ(ctl->states[0].tracks.size(), 4u) << "a scale track and a short key are skipped";
  EXPECT_EQ(log.Count("that is not [[time, x, y, z], ...]"), 2);
  animator->SetController(ctl);
  const Quat own = Quat::Euler(0, 90, 0);
  auto near = [](Quat a, Quat b) { return Quat::Angle(a, b) < 0.2f; };
  // At 0.25 s the roll is halfway from 0 to 40, so 20; the arm is raised by 0.5 from its own y of
  // 2, and the root is at 2 * 0.25 = 0.5. The position keys are written out of order and still
  // blend from 0 to 0.5 s, then hold the last value. At 1.25 s the loop has wrapped, so the values
  // of 0.25 s return.
  struct Case {
    float at;  // seconds into the loop after this step
    Vec3 position;
    float roll;
    float rootX;
  } cases[] = {{0.25f, {1, 2.5f, 3}, 20, 0.5f}, {0.5f, {1, 3, 3}, 40, 1}, {0.75f, {1, 3, 3}, 20, 1.5f},
               {1.25f, {1, 2.5f, 3}, 20, 0.5f}};
  float time = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.at);
    // Step() takes the time passed, not the time to reach, so it gets the difference from the case
    // before; the last one is 0.5 s and crosses the end of the loop.
    animator->Step(c.at - time);
    time = c.at;
    EXPECT_NEAR(Vec3::Distance(arm->transform().localPosition(), c.position), 0, 1e-4);
    // The track's rotation is multiplied on the right of the arm's own, so it turns about the
    // arm's axes and the 90 degrees of yaw remain.
    EXPECT_TRUE(near(arm->transform().localRotation(), own * Quat::Euler(0, 0, c.roll)));
    EXPECT_NEAR(figure->transform().localPosition().x, c.rootX, 1e-4);
  }
  EXPECT_TRUE(log.Contains("no part \"Body/Gone\" for the tracks of state Wave"));
  animator->SetTrigger("Go");
  animator->Step(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Still");
  // Still has no tracks, so the step that enters it must already put back the position, the
  // rotation and the figure's own place.
  EXPECT_NEAR(Vec3::Distance(arm->transform().localPosition(), {1, 2, 3}), 0, 1e-5) << "back in its own pose";
  EXPECT_TRUE(near(arm->transform().localRotation(), own));
  EXPECT_NEAR(figure->transform().localPosition().x, 0, 1e-5);
}

}  // namespace
