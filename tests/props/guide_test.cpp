// The level-1 tutorial in the real game scene, driven at a fixed step through
// the input path: its step timings, the taps it takes and refuses, its end,
// and the faults that must not leave level 1 unplayable. Also the hole masks'
// numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tromble_scene_loader.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"
#include "props/guide_canvas.h"
#include "props/guide_manager.h"
#include "props/guide_mask.h"
#include "support/input_helpers.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/tromble_bus_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 30;

class GuideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    std::string pattern = (fs::temp_directory_path() / "guide_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    engine::EngineConfig config;
    config.assetsDir = engine::DefaultAssetsDir();
    config.dataDir = (dir_ / "data").string();
    config.randomSeed = 5;
    world_ = std::make_unique<engine::World>(config);
    RegisterGameTypes();
    GameState::SetNone();
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
  }
  void TearDown() override {
    world_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Level 1 with the tutorial pending, stepped until play is on.
  void StartLevel1() {
    PlayerProgressPrefs::SetGuidancePending(true);
    engine::SceneManager::Get().LoadScene("MainScene");
    for (int i = 0; i < 120 && GameState::CurrentState != GameStateType::Start; ++i) world_->Step(kStep);
    ASSERT_EQ(GameState::CurrentState, GameStateType::Start);
    guide = GuideManager::Instance();
    ASSERT_TRUE(guide && guide->guideCanvas);
    canvas = guide->guideCanvas.get();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world_->Step(kStep);
  }
  // Steps until the step machine reaches `step` (bounded); the frames taken.
  int StepUntil(int step, int bound = 600) {
    int n = 0;
    while (guide->guideStep != step && n < bound) Step(), ++n;
    return n;
  }
  // A tap through the input path on the overlay's live button.
  void TapLive() {
    auto at = canvas->LiveTapPoint();
    ASSERT_TRUE(at);
    Tap(*world_, *at);
  }
  bool CollidersOn() {
    for (auto& p : guide->peoples)
      if (p && !p->GetCollider()->enabled()) return false;
    return true;
  }

  GuideManager* guide = nullptr;
  GameUI::GuideCanvas* canvas = nullptr;
  engine::World& world() { return *world_; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(GuideTest, RunsItsStepsInOrderThroughTheBoardAndEndsDone) {
  engine::LogCapture log;
  StartLevel1();
  ASSERT_EQ(guide->peoples.size(), 9u);
  StepUntil(1);
  EXPECT_FALSE(CollidersOn());

  // The first target waits 0.8 s of play; frames outside play do not count.
  GameState::SetNone();
  Step(60);
  EXPECT_EQ(guide->guideStep, 1);
  GameState::SetStart();
  int frames = StepUntil(2);
  EXPECT_NEAR(frames * kStep, 0.8f, 2 * kStep);

  // A tap on the dimmed screen away from the target does nothing.
  Step(10);  // the fade-in is over
  Tap(world(), {5, 5});
  Step(3);
  EXPECT_EQ(guide->guideStep, 2);
  EXPECT_EQ(guide->targetBus->PeopleCount(), 0);

  // The tap on the target: step 2 completes on the next step call.
  TapLive();
  EXPECT_EQ(guide->guideStep, 3);
  EXPECT_EQ(guide->targetBus->PeopleCount(), 1);

  StepUntil(4), Step(10), TapLive();
  EXPECT_EQ(guide->guideStep, 7);
  StepUntil(8), Step(10), TapLive();
  EXPECT_EQ(guide->guideStep, 9);
  StepUntil(10), Step(10), TapLive();
  // The boss step comes 0.8 s after the bus is full.
  int toFull = StepUntil(11);
  int toBoss = StepUntil(13);
  EXPECT_NEAR((toBoss + 1) * kStep, 0.8f, 2 * kStep) << toFull;
  Step(10);
  Tap(world(), {10, 10});  // anywhere
  EXPECT_EQ(guide->guideStep, -1);
  EXPECT_FALSE(PlayerProgressPrefs::IsGuidancePending());
  EXPECT_TRUE(CollidersOn());

  const std::vector<std::string> order = {
      "1: 开始新手教程",        "2: 执行教程第一步 --- 只执行一次，", "3: 完成第一步",
      "4: 执行教程第二步 --- 只执行一次", "7: 完成第二步",         "9: 完成第三步",
      "10: 执行教程第三步 --- 点击第二个人", "11: 完成第三步", "12: 执行教程第三步 --- 展示bus离开信息",
      "13: 执行教程第三步 --- 展示如何挑战boss", "-1: 引导结束,开始游戏"};
  size_t next = 0;
  for (const engine::LogLine& l : log.lines())
    if (next < order.size() && l.text == order[next]) ++next;
  EXPECT_EQ(next, order.size()) << "missing from: " << (next < order.size() ? order[next] : "");
}

// Each fault ends the tutorial with an error line and gives the board back;
// the tutorial stays pending for a later start.
struct Fault {
  const char* name;
  int atStep;
  std::function<void(GuideTest&, GuideManager&)> cause;
  const char* line;
};

// Each tap target is the figure itself: the hole is centred on the passenger
// as drawn, and the hand points up at it from below without covering it.
TEST_F(GuideTest, TheHoleIsOnTheFigureAndTheHandPointsAtItFromBelow) {
  StartLevel1();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  struct Target {
    int step;
    engine::Ref<MoveComponent>* passenger;
  };
  for (Target t : {Target{2, &guide->blueP1}, Target{4, &guide->redP2}}) {
    StepUntil(t.step);
    Step(10);
    MoveComponent* figure = t.passenger->get();
    ASSERT_NE(figure, nullptr);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Renderer* r : figure->gameObject().GetComponentsInChildren<engine::Renderer>()) {
      const engine::RenderBounds b = r->bounds();
      for (float x : {b.min.x, b.max.x})
        for (float y : {b.min.y, b.max.y})
          for (float z : {b.min.z, b.max.z}) {
            const engine::Vec3 p = cam->WorldToScreenPoint({x, y, z});
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
          }
    }
    const engine::Vec2 aim = guide->screenPos;
    EXPECT_TRUE(aim.x > x0 && aim.x < x1 && aim.y > y0 && aim.y < y1)
        << "step " << t.step << ": aims at (" << aim.x << ", " << aim.y << "), the figure spans (" << x0 << ", " << y0
        << ")-(" << x1 << ", " << y1 << ")";
    ASSERT_TRUE(canvas->handRect);
    engine::Vec3 hand[4];
    canvas->handRect->GetWorldCorners(hand);  // overlay pixels, y up
    EXPECT_LT(hand[1].y, y0) << "step " << t.step << ": the hand stays below the figure";
    TapLive();
  }
}

TEST_F(GuideTest, FaultsEndTheTutorialAndGiveTheBoardBack) {
  const std::vector<Fault> faults = {
      {"target off screen", 1, [](GuideTest&, GuideManager& g) { g.blueP1->transform().SetPosition({0, 0, 500}); },
       "不在视野范围"},
      {"passenger destroyed", 7, [](GuideTest&, GuideManager& g) { engine::Destroy(&g.blueP3->gameObject()); },
       "blueP3"},
      {"bus missing", 2, [](GuideTest&, GuideManager& g) { g.targetBus = nullptr; }, "没有教程的目标车辆"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    TearDown();
    SetUp();
    engine::LogCapture log;
    StartLevel1();
    while (guide->guideStep < f.atStep) {
      if (canvas->LiveTapPoint()) TapLive();
      Step();
    }
    f.cause(*this, *guide);
    Step(3);
    int n = 0;
    while (guide->guideStep >= 0 && n++ < 60 * 20) {
      if (canvas->LiveTapPoint()) TapLive();
      Step();
    }
    EXPECT_EQ(guide->guideStep, -1);
    EXPECT_TRUE(log.Contains(f.line));
    EXPECT_TRUE(log.Contains("新手教程中止"));
    EXPECT_TRUE(CollidersOn());
    EXPECT_TRUE(PlayerProgressPrefs::IsGuidancePending());
  }
}

TEST_F(GuideTest, AWatchdogEndsAStepTheBoardNeverAnswers) {
  engine::LogCapture log;
  StartLevel1();
  StepUntil(2), Step(10);
  // The watched bus is one the tapped passenger never boards.
  TrombleBusManager* buses = TrombleBusManager::Instance();
  ASSERT_TRUE(buses->NextBus);
  guide->targetBus = buses->NextBus.get();
  TapLive();
  const int limit = static_cast<int>(std::lround(GuideManager::kStepLimit / kStep));
  Step(limit - 10);
  EXPECT_EQ(guide->guideStep, 2);
  Step(12);
  EXPECT_EQ(guide->guideStep, -1);
  EXPECT_TRUE(log.Contains("新手教程中止"));
  EXPECT_TRUE(CollidersOn());
}

TEST_F(GuideTest, ARestartMidWayStartsAgainOnTheNewPassengers) {
  StartLevel1();
  StepUntil(2), Step(10), TapLive();
  StepUntil(4);
  MoveComponent* old = guide->blueP1.get();
  TrombleLevelManager::Instance()->TrombleRestartGame();
  for (int i = 0; i < 60 && guide->guideStep != 1; ++i) Step();
  EXPECT_EQ(guide->peoples.size(), 9u);
  EXPECT_NE(guide->blueP1.get(), old);
  StepUntil(2);
  EXPECT_EQ(guide->guideStep, 2);
  Step(10), TapLive();
  EXPECT_EQ(guide->guideStep, 3);
}

TEST_F(GuideTest, OnALaterLevelTheTutorialNeverRunsAndIsSavedDone) {
  PlayerProgressPrefs::SetLevel(2);
  PlayerProgressPrefs::SetGuidancePending(true);
  engine::SceneManager::Get().LoadScene("MainScene");
  Step(5);
  GuideManager* g = GuideManager::Instance();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->guideStep, -1);
  EXPECT_FALSE(g->gameObject().activeSelf());
  EXPECT_FALSE(PlayerProgressPrefs::IsGuidancePending());
}

// The hole's numbers, on a plain screen-space canvas.
TEST_F(GuideTest, MasksTurnTheTargetIntoCentreAndSize) {
  engine::GameObject* root = engine::GameObject::Create("Overlay");
  root->AddComponent<engine::RectTransform>();
  auto* cv = root->AddComponent<engine::Canvas>();
  engine::GameObject* t = engine::GameObject::Create("Target", root);
  auto* target = t->AddComponent<engine::RectTransform>();
  target->SetSizeDelta({120, 120});
  target->SetPivot({0, 1});  // the centre is the middle whatever the pivot
  target->SetAnchoredPosition({100, 50});
  engine::GameObject* m = engine::GameObject::Create("Mask", root);
  auto* img = m->AddComponent<engine::Image>();
  Step();

  CircleGuideMask circle(nullptr, cv);
  EXPECT_FALSE(circle.ApplyMask(*target, *img));  // no material: nothing written
  img->GetMaterial();
  ASSERT_TRUE(circle.ApplyMask(*target, *img));
  EXPECT_NEAR(img->material->GetFloat("_Slider"), 60 * std::sqrt(2.0f), 0.05f);
  engine::Vec4 c = img->material->GetVector("_Center");
  EXPECT_NEAR(c.x, 160, 0.05f);
  EXPECT_NEAR(c.y, -10, 0.05f);

  RectGuideMask rect(nullptr, cv);
  ASSERT_TRUE(rect.ApplyMask(*target, *img));
  EXPECT_NEAR(img->material->GetFloat("_SliderX"), 60, 0.05f);
  EXPECT_NEAR(img->material->GetFloat("_SliderY"), 60, 0.05f);
}

}  // namespace

namespace {

struct TipCase {
  engine::Vec2 at;    // share of the screen
  engine::Vec2 tip;   // share of the screen, before the offset
  float sign;         // +1 above the point, -1 below
};

TEST_F(GuideTest, TheBubbleKeepsToTheMiddleBandAndStandsOffByTheCanvasHeight) {
  StartLevel1();
  StepUntil(2);
  const float W = static_cast<float>(engine::Screen::Get().width()), H = static_cast<float>(engine::Screen::Get().height());
  const float unitsHigh = canvas->GetComponent<engine::RectTransform>()->rect().height;
  const float bubble = canvas->dialogRect->rect().height;
  const float offset = (bubble * 0.55f + 60) / unitsHigh * H;
  const std::vector<TipCase> cases = {
      {{0.1f, 0.2f}, {0.35f, 0.2f}, +1}, {{0.9f, 0.55f}, {0.65f, 0.55f}, -1}, {{0.5f, 0.8f}, {0.5f, 0.8f}, -1}};
  for (const TipCase& c : cases) {
    canvas->ShowTipsTargetPos({c.at.x * W, c.at.y * H, 0}, "提示", 60);
    engine::Vec3 p = canvas->dialogRect->transform().position();
    EXPECT_NEAR(p.x, c.tip.x * W, 0.5f);
    EXPECT_NEAR(p.y, c.tip.y * H + c.sign * offset, 0.5f);
  }
}

}  // namespace
