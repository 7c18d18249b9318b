/*
 * Wipes the save, forces a win, flips the SDK's test mode and shows frame statistics. The actions
 * ask DevToolsOn at the moment they are used, while ProfilerStats checks the switch silently.
 * ProfilerStats builds its text in two steps a frame: Update starts it with the frame rate, then a
 * hook at the end of the frame adds the render counts and shows it.
 */
#include "foundation/dev_tools.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/log.h"
#include "foundation/dev_switch.h"
#include "foundation/game_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/test_behaviours.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/orlen_sdk.h"
#include "screens/tromble_setting_panel.h"

namespace {

// Buttons stay bound while the switch is off; using one then logs a warning that names the tool in
// what.
bool DevToolsOn(const char* what) {
  if (DevSwitch::enabled) return true;
  engine::Log::Warningf("{}: developer tools are off (start with --dev)", what);
  return false;
}

}  // namespace

// ---- DeleteBtn ----

void DeleteBtn::OnPointerDown(engine::PointerEventData&) { isPressed = true; }

void DeleteBtn::OnPointerUp(engine::PointerEventData&) {
  isPressed = false;
  time = 0;
}

// The hold must exceed 10 s; exactly 10 is not enough. Timer and press flag are cleared before the
// switch is asked, so one long hold wipes once or warns once, and another needs a new press.
void DeleteBtn::Update() {
  if (!isPressed) {
    time = 0;
    return;
  }
  // Real time: a paused game (time scale 0) still counts the hold.
  time += engine::World::Get().time().unscaledDeltaTime();
  if (time <= kHoldSeconds) return;
  time = 0;
  isPressed = false;
  if (!DevToolsOn("DeleteBtn")) return;
  // The wipe comes first, so callBack's listeners run against the emptied store.
  GameServices::GetSaveStore().DeleteAll();
  callBack.Invoke();
}

// ---- DevelopmentTool ----

void DevelopmentTool::Awake() {
  engine::Ref<DevelopmentTool> self = this;
  auto bind = [&self](engine::Button* b, void (DevelopmentTool::*action)()) {
    if (!b) return;
    // The listener keeps a Ref and looks the tool up at each click, so a click after the tool is
    // gone does nothing.
    b->onClick.AddListener([self, action] {
      if (DevelopmentTool* tool = self.get()) (tool->*action)();
    });
  };
  bind(cleanBtn.get(), &DevelopmentTool::OnClean);
  bind(nextLevelBtn.get(), &DevelopmentTool::OnNextLevel);
  bind(closeAdBtn.get(), &DevelopmentTool::OnTestMode);
  if (engine::Text* label = Label()) label->SetText(kAdOffLabel);
}

engine::Text* DevelopmentTool::Label() const {
  engine::Button* b = closeAdBtn.get();
  return b ? b->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void DevelopmentTool::OnClean() {
  if (!DevToolsOn("DevelopmentTool")) return;
  GameUI::TrombleSettingPanel::HidePanel({});
  GameServices::GetSaveStore().DeleteAll();
  if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance())
    loader->TrombleStartScene({});
  else
    engine::Log::Error("DevelopmentTool: 没有场景加载器");
}

void DevelopmentTool::OnNextLevel() {
  if (!DevToolsOn("DevelopmentTool")) return;
  GameUI::TrombleSettingPanel::HidePanel({});
  // PassLevel does not check the state itself and would save a win outside a running level too.
  if (GameState::IsStarted()) GameManager::PassLevel();
}

// Awake writes kAdOffLabel, so the first click sends false and writes kAdOnLabel; the second sends
// true and writes kAdOffLabel back. Without a label every click sends false.
void DevelopmentTool::OnTestMode() {
  if (!DevToolsOn("DevelopmentTool")) return;
  engine::Text* label = Label();
  bool turnOn = label && label->text() == kAdOnLabel;
  if (Orlen::CoreSDK* core = Orlen::SDK::CoreSDk()) core->SetTestModel(turnOn);
  if (label) label->SetText(turnOn ? kAdOffLabel : kAdOnLabel);
}

void DevelopmentTool::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "cleanBtn", cleanBtn);
  engine::Field(v, "nextLevelBtn", nextLevelBtn);
  engine::Field(v, "closeAdBtn", closeAdBtn);
}

// ---- ProfilerStats ----

void ProfilerStats::OnEnable() {
  // With the switch off neither counters nor hook start, and turning it on later starts them only
  // at the next enable.
  if (!DevSwitch::enabled) return;
  triangleRecorder = engine::RenderCounter::Start(engine::RenderStats::kTriangles);
  drawCallsRecorder = engine::RenderCounter::Start(engine::RenderStats::kDrawCalls);
  // The counters are published when the frame is drawn, so the overlay reads
  // them at the very end of the frame.
  hook_ = engine::World::Get().AddHook(engine::FramePhase::EndOfFrame, std::numeric_limits<int>::min(),
                                       [this] { AfterFrame(); });
}

// Runs also after an OnEnable that started nothing; a hook_ of 0 means none was added. The hook
// captures this, so it must be removed before the object goes.
void ProfilerStats::OnDisable() {
  triangleRecorder.Stop();
  drawCallsRecorder.Stop();
  if (hook_) engine::World::Get().RemoveHook(hook_);
  hook_ = 0;
}

void ProfilerStats::Start() {
  if (!statOverlay) statOverlay = GetComponent<engine::Text>();
  if (engine::Text* text = statOverlay.get()) {
    text->color = engine::Color{1, 0, 0, 1};
    text->fontSize = 30;
    text->raycastTarget = false;
  }
  sb.reserve(500);
}

void ProfilerStats::Update() {
  if (!DevSwitch::enabled) return;
  ++framesCount;
  framesTime += engine::World::Get().time().unscaledDeltaTime();
  // At 0.04 s a frame, the 13th frame brings framesTime to 0.52 and lastFPS becomes 13 / 0.52 =
  // 25. Until the first sample ends the overlay shows 0.
  if (framesTime > kSampleSeconds) {
    lastFPS = static_cast<float>(framesCount) / framesTime;
    framesCount = 0;
    framesTime = 0;
  }
  // Started afresh each frame, or the lines AfterFrame appends would pile up.
  sb.clear();
  sb += fmt::format("FPS: {}\n", lastFPS);
}

void ProfilerStats::AfterFrame() {
  if (!triangleRecorder.running()) return;
  long long triangles = triangleRecorder.LastValue();
  if (triangles < 1) return;  // nothing drawn yet: keep the old text
  // Whole division: 2999 triangles show as 2k, 999 as 0k.
  sb += fmt::format("Tris: {}k\n", triangles / 1000);
  sb += fmt::format("DrawCalls: {}\n", drawCallsRecorder.LastValue());
  showDebug(sb);
}

void ProfilerStats::showDebug(const std::string& debugInfo) {
  if (engine::Text* text = statOverlay.get()) text->SetText(debugInfo);
}

void ProfilerStats::Serialize(engine::FieldVisitor& v) { engine::Field(v, "statOverlay", statOverlay); }

void RegisterDevToolTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<DeleteBtn>("DeleteBtn");
    engine::RegisterComponentType<DevelopmentTool>("DevelopmentTool");
    engine::RegisterComponentType<ProfilerStats>("ProfilerStats");
    engine::RegisterComponentType<YieldTrcik>("YieldTrcik");
    engine::RegisterComponentType<Test2>("Test2");
    engine::RegisterStateBehaviour<Temp>("Temp");
    return true;
  }();
  (void)done;
}
