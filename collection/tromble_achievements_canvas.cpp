/*
 * Lists the challenge modes and starts one when its entry is tapped. The screen collects the
 * entries, gives each a callback through Init and redraws them in LShow. A tap leads, for
 * BossComing after a rewarded video, to RunStartSequence, which blocks the screen through that
 * callback, plays a grow and a shrink tween and then loads the game scene. starting_ guards a
 * single entry, while canvasGroup blocks the whole screen.
 */
#include "collection/tromble_achievements_canvas.h"

#include <fmt/format.h>

#include "collection/achievement_cup_record.h"
#include "collection/tromble_achievement_cup_canvas.h"
#include "engine/core/log.h"
#include "engine/tween/tween_transform.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/tromble_vantrel_sdk_mono.h"

namespace GameUI {

// ---- one mode's entry ----

void TrombleChallengeUIBtnItem::Init(std::function<void(GameMode)> onClickAction) {
  if (engine::GameObject* g = gameObject().Find("Icon")) icon = g->GetComponent<engine::Image>();
  _onClickAction = std::move(onClickAction);
  if (!button) {
    engine::Log::Errorf("challenge entry {}: no button", gameObject().name());
    return;
  }
  // Clears earlier listeners first, so a repeated Init does not make one tap count twice.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([this] { OnClickBtn(); });
  bound_ = true;
}

void TrombleChallengeUIBtnItem::Show() {
  if (gameType == GameMode::BusFive) {
    // The lock depends on another mode's cups: with 0 BusFour cups the lock shows and the button
    // is off, and from 1 on it is open.
    const int k = AchievementCupRecord::GetCupCount(GameMode::BusFour);
    if (engine::GameObject* lock = gameObject().Find("StartButton/lockImg")) lock->SetActive(k <= 0);
    if (button) button->SetInteractable(k > 0);
  }
  const int n = AchievementCupRecord::GetCupCount(gameType);
  if (icon) icon->color = n <= 0 ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
  if (tipsText) tipsText->SetText(fmt::format("你已经挑战成功{}次", n));
  // The running tween goes before the scale is reset, as it would otherwise overwrite the scale
  // and could go on to load the scene.
  if (_scaleTween.valid()) _scaleTween.Kill(false);
  _scaleTween = {};
  starting_ = false;
  transform().SetLocalScale({1, 1, 1});
}

void TrombleChallengeUIBtnItem::OnClickBtn() {
  // One start per showing: a second tap while the first one's video or
  // animation runs would play a second video or start a second load.
  if (starting_) return;
  starting_ = true;
  if (gameType == GameMode::BossComing) {
    // The video's answer may come after this entry is gone, so the callbacks hold a Ref and test
    // it instead of capturing this.
    engine::Ref<TrombleChallengeUIBtnItem> self(this);
    TrombleVantrelSDKMono::TrombleShowRewardVideo(
        [self] {
          if (TrombleChallengeUIBtnItem* item = self.get()) item->OnChallengeVideoRewarded();
        },
        // No reward: the entry takes taps again.
        [self] {
          if (TrombleChallengeUIBtnItem* item = self.get()) item->starting_ = false;
        });
    return;
  }
  RunStartSequence();
}

void TrombleChallengeUIBtnItem::OnChallengeVideoRewarded() { RunStartSequence(); }

void TrombleChallengeUIBtnItem::RunStartSequence() {
  // Set again because Show may have cleared it while the video was playing.
  starting_ = true;
  // Tells the screen before the animation, so the other entries stop taking taps for its 0.3 + 0.2
  // seconds.
  if (_onClickAction) _onClickAction(gameType);
  _scaleTween = engine::DOScale(transform(), 1.1f, kGrowSeconds).OnComplete([this] { ShrinkThenStart(); });
}

void TrombleChallengeUIBtnItem::ShrinkThenStart() {
  // Replaces the finished grow tween in _scaleTween, so Show can stop the sequence in either
  // stage.
  _scaleTween = engine::DOScale(transform(), 1.0f, kShrinkSeconds).OnComplete([this] { StartChallenge(); });
}

void TrombleChallengeUIBtnItem::StartChallenge() {
  _scaleTween = {};
  if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({gameType});
  else engine::Log::Error("challenge: no scene loader; the challenge cannot start");
}

void TrombleChallengeUIBtnItem::Serialize(engine::FieldVisitor& v) {
  engine::Behaviour::Serialize(v);
  engine::Field(v, "button", button);
  engine::Field(v, "gameType", gameType);
  engine::Field(v, "tipsText", tipsText);
}

// ---- the screen ----

void AchievementsCanvasComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("Context/CloseBtn")) CloseBtnBtn = g->GetComponent<engine::Button>();
  if (engine::GameObject* g = gameObject().Find("Context/TrophyBtn")) TrophyBtnBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void TrombleAchievementsCanvas::Awake() {
  AchievementsCanvasComponents::Awake();
  challengeUIBtnItems.clear();
  BindNewEntries();
}

void TrombleAchievementsCanvas::BindNewEntries() {
  for (TrombleChallengeUIBtnItem* item : gameObject().GetComponentsInChildren<TrombleChallengeUIBtnItem>()) {
    bool known = false;
    // Compares by pointer, so an entry found again on a later showing is neither listed twice nor
    // initialised again.
    for (const auto& r : challengeUIBtnItems) known = known || r.get() == item;
    if (known) continue;
    challengeUIBtnItems.emplace_back(item);
    item->Init([this](GameMode mode) { OnModeClicked(mode); });
  }
}

void TrombleAchievementsCanvas::LShow() {
  UIPanel::LShow();
  // Comes before the loop so that entries activated since the last showing are bound and drawn in
  // this one.
  BindNewEntries();
  for (auto& item : challengeUIBtnItems)
    if (item && item->gameObject().activeInHierarchy()) item->Show();
  // Undoes the block from OnModeClicked, which would otherwise outlast the closed screen.
  if (canvasGroup) canvasGroup->interactable = true;
}

void TrombleAchievementsCanvas::OnModeClicked(GameMode) {
  // For BossComing this is reached after the reward, not at the tap, so a refused video leaves the
  // screen usable.
  if (canvasGroup) canvasGroup->interactable = false;
}

// A trophy screen that cannot be shown says so itself.
void TrombleAchievementsCanvas::OnTrophyButtonClick() { TrombleAchievementCupCanvas::ShowPanel({}); }

void TrombleAchievementsCanvas::BindButtonEvent() {
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseButtonClick(); });
  if (TrophyBtnBtn) TrophyBtnBtn->onClick.AddListener([this] { OnTrophyButtonClick(); });
}

void TrombleAchievementsCanvas::Serialize(engine::FieldVisitor& v) {
  AchievementsCanvasComponents::Serialize(v);
  // The entry list is not written, as Awake clears it and rebuilds it from the children.
  engine::Field(v, "canvasGroup", canvasGroup);
}

}  // namespace GameUI
