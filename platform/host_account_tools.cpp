/*
 * Connects three buttons to the host's account features. Awake binds the clicks and hides the
 * buttons, and later answers from the host decide whether the follow button shows. The panel's
 * click handlers go through the SDK facade or DouyinFollowHelper, and the side-bar button opens a
 * prompt from the UI registry.
 */
#include "platform/host_account_tools.h"

#include <any>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/tesk/ui_manager.h"
#include "platform/douyin_follow_helper.h"
#include "platform/orlen_sdk.h"

namespace Orlen {

namespace {

// Tolerates a button that was not assigned in the scene, so callers need no test of their own.
void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void SDKMainRightTopUIPanel::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "AddDeskBtnBtn", AddDeskBtnBtn);
  engine::Field(v, "followMeBtn", followMeBtn);
}

void SDKMainRightTopUIPanel::Awake() {
  if (AddDeskBtnBtn) AddDeskBtnBtn->onClick.AddListener([this] { OnAddDeskClick(); });
  if (followMeBtn) followMeBtn->onClick.AddListener([this] { OnFollowClick(); });
  SetShown(AddDeskBtnBtn.get(), false);
  SetShown(followMeBtn.get(), false);
}

void SDKMainRightTopUIPanel::Start() {
  CoreSDK* core = SDK::CoreSDk();
  // Without an SDK, or off TikTok, the buttons keep the hidden state that Awake gave them.
  if (!core || !core->IsTikTokPlatform()) return;
  SetShown(AddDeskBtnBtn.get(), false);
  SetShown(followMeBtn.get(), false);
  if (DouyinFollowHelper::IsFollowQueryEnabled()) {
    // The host may answer after this panel is gone. The callback therefore holds a Ref and tests
    // it before the call, where a bare this could dangle.
    engine::Ref<SDKMainRightTopUIPanel> self = this;
    DouyinFollowHelper::IsFollowDouyin([self](bool v) { if (self) self->OnFollowState(v); });
  }
}

void SDKMainRightTopUIPanel::OnAddDeskClick() {
  if (IOtherToolsSDK* tools = SDK::OtherTools()) tools->CreateAShortcut();
}

void SDKMainRightTopUIPanel::OnFollowClick() {
  engine::Ref<SDKMainRightTopUIPanel> self = this;
  DouyinFollowHelper::TryFollowDouYin([self](bool v) { if (self) self->OnFollowResult(v); });
}

void SDKMainRightTopUIPanel::OnFollowState(bool v) {
  engine::Log::Info(std::string("是否关注了抖音") + (v ? "True" : "False"));
  // Inverted on purpose: a player who already follows has no use for the button, so true hides it
  // and false shows it.
  SetShown(followMeBtn.get(), !v);
}

// If the host still says "not following" after the attempt, the button stays visible for another
// try.
void SDKMainRightTopUIPanel::OnFollowResult(bool v) { SetShown(followMeBtn.get(), !v); }

void SideBarBtn::Serialize(engine::FieldVisitor& v) { engine::Field(v, "sideBarBtn", sideBarBtn); }

void SideBarBtn::Awake() {
  SetShown(sideBarBtn.get(), false);
  if (sideBarBtn) sideBarBtn->onClick.AddListener([this] { OnSideBarClick(); });
  _isShow = false;
}

void SideBarBtn::Update() {
  if (_isShow) return;
  timer -= engine::World::Get().time().deltaTime();
  // Restarts from the full 0.2 and drops the overshoot: with 0.1 left, a frame of 0.15 s gives
  // -0.05 and the timer goes back to 0.2.
  if (timer <= 0) timer = kCountdown;
}

void SideBarBtn::OnDestroy() {
  // The click listener holds a bare this, so it must not outlive the component. The call clears
  // every listener on the button, including those added by other code.
  if (sideBarBtn) sideBarBtn->onClick.RemoveAllListeners();
}

void SideBarBtn::OnSideBarClick() {
  ISideBarSDK* sideBar = SDK::SideBar();
  // Without an SDK this is false and the prompt still opens, told that the game did not come from
  // the side bar.
  const bool fromSideBar = sideBar && sideBar->IsLoadFormSiderBar();
  if (Tesk::UIPanel* prompt = Tesk::UIManager::Lookup(kGiftPromptScreen)) prompt->Show({fromSideBar});
}

}  // namespace Orlen
