/*
 * Decides at start which host controls are visible and shows SDK messages in a tip box that fades
 * by itself. Awake hides the optional parts; Start asks the facade about the host, turns on what
 * fits and binds OnCallBackUIEvent. A tip runs as a chain in which the end of one step starts the
 * next: fade in, HoldTips, FadeOutTips, HideTips. _tipStep holds the current step, so a new
 * message can stop the chain midway.
 */
#include "platform/sdk_ui_panel_controller.h"

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "platform/orlen_sdk.h"

namespace Orlen {

namespace {

// The tip's opacity, read and written through a handle that outlives nothing.
engine::Tween FadeTo(engine::Object* owner, engine::CanvasGroup* group, float alpha, float seconds) {
  engine::Ref<engine::CanvasGroup> g = group;
  return engine::To(
      owner, [g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, alpha, seconds);
}

void Hide(engine::Component* c) {
  if (c) c->gameObject().SetActive(false);
}

}  // namespace

void SDKUIPanelController::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "addDesktopBtn", addDesktopBtn);
  engine::Field(v, "rankingListBtn", rankingListBtn);
  engine::Field(v, "recTimeGroup", recTimeGroup);
  engine::Field(v, "tipsGroup", tipsGroup);
  engine::Field(v, "recordBtn", recordBtn);
  engine::Field(v, "sideBarBtn", sideBarBtn);
}

void SDKUIPanelController::Awake() {
  Hide(recTimeGroup.get());
  Hide(tipsGroup.get());
  Hide(addDesktopBtn.get());
  Hide(rankingListBtn.get());
  Hide(sideBarBtn.get());
}

void SDKUIPanelController::Start() {
  CoreSDK* core = SDK::CoreSDk();
  if (!core) engine::Log::Error("SDKUIPanelController: no SDK installed; host controls stay hidden");
  // Without a facade both flags are false, so the code below takes the branch that hides the
  // record button.
  IsAndroidPlatform = core && core->IsAndroidPlatform();
  IsTikTokPlatform = core && core->IsTikTokPlatform();
  engine::Log::Info(std::string("--------------->") + (IsTikTokPlatform ? "True" : "False"));
  if (IsTikTokPlatform) {
    // The whole area around the button is switched, so on TikTok off Android its other contents
    // vanish with it.
    if (SDK_RecordBtn* record = recordBtn.get())
      if (engine::Transform* area = record->transform().parent()) area->gameObject().SetActive(IsAndroidPlatform);
    if (engine::Button* rank = rankingListBtn.get()) {
      rank->gameObject().SetActive(true);
      rank->onClick.AddListener([this] { OnRankingListClick(); });
    }
  } else {
    Hide(recordBtn.get());
  }
  if (core) {
    _boundCore = core;
    // The listener holds a bare this, so it must be unbound before this object goes; _boundCore
    // remembers the facade it was bound to, even if another is installed meanwhile.
    _listenerHandle = core->BindEvent([this](int id, bool isActive, const std::string& message) {
      OnCallBackUIEvent(id, isActive, message);
    });
  }
}

void SDKUIPanelController::OnDestroy() {
  // The SDK lives on across scenes; this overlay does not.
  if (CoreSDK* core = _boundCore.get()) core->UnbindEvent(_listenerHandle);
  _listenerHandle = 0;
}

void SDKUIPanelController::StopTip() {
  _tipStep.Kill();
  _tipStep = {};
}

void SDKUIPanelController::OnCallBackUIEvent(int id, bool isActive, const std::string& message) {
  engine::CanvasGroup* group = tipsGroup.get();
  if (!group) return;
  // Tested before the id, so a hide request closes the tip whatever its id.
  if (!isActive) {
    StopTip();
    HideTips();
    return;
  }
  if (id != SdkMessageIds::RecordID && id != SdkMessageIds::AdLoadFail) return;
  StopTip();
  group->gameObject().SetActive(true);
  if (engine::Text* text = group->GetComponentInChildren<engine::Text>(true)) text->SetText(message);
  // Fading restarts from 0 even over a half-visible tip; undisturbed, a tip lasts 0.5 + 2 + 0.5 =
  // 3 s.
  group->alpha = 0;
  _tipStep = FadeTo(this, group, 1.0f, kFadeSeconds).OnComplete([this] { HoldTips(); });
}

void SDKUIPanelController::HoldTips() {
  float dummy = 0;
  // A tween that changes nothing serves as the timer; kept in _tipStep, it can be stopped like a
  // fade.
  _tipStep = engine::To(this, [dummy] { return dummy; }, [](float) {}, 1.0f, kHoldSeconds)
                 .OnComplete([this] { FadeOutTips(); });
}

void SDKUIPanelController::FadeOutTips() {
  engine::CanvasGroup* group = tipsGroup.get();
  if (!group) return;
  _tipStep = FadeTo(this, group, 0.0f, kFadeSeconds).OnComplete([this] { HideTips(); });
}

void SDKUIPanelController::HideTips() {
  if (engine::CanvasGroup* group = tipsGroup.get()) group->gameObject().SetActive(false);
}

void SDKUIPanelController::OnRankingListClick() {
  if (IRankingListSDK* ranks = SDK::RankingList())
    ranks->GetImRankList("all", 0, "default", "关", kRankTitle, nullptr);
}

}  // namespace Orlen
