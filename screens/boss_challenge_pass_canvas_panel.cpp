/*
 * Shows the pass or the fail view of a boss result and sends the player on. LShow picks the view
 * from its first argument, clears the boss-change flag and drops the view in. The next-level
 * buttons and CloseUnshown both end in LeadOn, while the challenge button plays a reward video,
 * sets the flag again and restarts the level.
 */
#include "screens/boss_challenge_pass_canvas_panel.h"

#include "engine/assets/serialize.h"
#include "engine/tween/tween.h"
#include "foundation/game_manager.h"
#include "platform/tromble_vantrel_sdk_mono.h"
#include "screens/screen_controls.h"
#include "screens/screen_links.h"

namespace GameUI {

engine::Image* BossChallengePassCanvasPanelComponents::PassPanelImg() {
  return ScreenControls::Find(gameObject(), "PassPanel", _passPanelImg);
}

engine::Image* BossChallengePassCanvasPanelComponents::FailPanelImg() {
  return ScreenControls::Find(gameObject(), "FailPanel", _failPanelImg);
}

void BossChallengePassCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  BindButtonEvent();
}

void TrombleBossChallengePassCanvasPanel::Awake() {
  // The base binds the buttons through the virtual BindButtonEvent, so the override below runs
  // from here. The two rects are filled afterwards; a missing image leaves its rect null, which
  // DropIn accepts.
  BossChallengePassCanvasPanelComponents::Awake();
  if (engine::Image* fail = FailPanelImg()) failRectTran = &fail->rectTransform();
  if (engine::Image* pass = PassPanelImg()) passRectTran = &pass->rectTransform();
}

namespace {

// The view drops in from above and comes to rest at (0, 0).
engine::Tween DropIn(engine::RectTransform* rect, float fromY, float seconds) {
  if (!rect) return {};
  // Ends a drop still running from an earlier show, which would otherwise move the rect against
  // the new one.
  engine::KillTweens(rect);
  rect->SetAnchoredPosition({0, fromY});
  return ScreenControls::DOAnchorPosY(*rect, 0, seconds);
}

}  // namespace

void TrombleBossChallengePassCanvasPanel::LShow() {
  UIPanel::LShow();
  // With no flag passed, the default selects the fail view.
  const bool pass = ArgAt<bool>(0, false);
  ScreenLinks::SetBossChange(false);
  // Both views are switched on every show, so the one left on by an earlier result cannot stay
  // visible beside the new one.
  if (engine::Image* view = PassPanelImg()) view->gameObject().SetActive(pass);
  if (engine::Image* view = FailPanelImg()) view->gameObject().SetActive(!pass);
  if (pass) {
    // The win saved the beaten boss and its cup already; the mark stays set.
    ScreenLinks::SetBossBeaten();
    DropIn(passRectTran.get(), kEnterFromY, kEnterSeconds).SetEase(engine::Ease::OutBounce);
  } else {
    DropIn(failRectTran.get(), kEnterFromY, kEnterSeconds);
  }
}

void TrombleBossChallengePassCanvasPanel::BindButtonEvent() {
  for (const engine::Ref<engine::Button>& button : nextLevelBtns)
    if (button) button->onClick.AddListener([this] { OnNextLevelClick(); });
  if (challengeBtn) challengeBtn->onClick.AddListener([this] { OnChallengeClick(); });
}

void TrombleBossChallengePassCanvasPanel::LeadOn(GameManager* flow) {
  // Cleared before NextLevel, so the manager finds no boss level pending when it advances. With a
  // null flow the level is still cleared and nothing advances.
  ScreenLinks::SetBossLevel(0);
  if (flow) flow->NextLevel();
}

void TrombleBossChallengePassCanvasPanel::OnNextLevelClick() {
  LeadOn(GameManager::Instance());
  Hide({});
}

void TrombleBossChallengePassCanvasPanel::CloseUnshown(const std::vector<std::any>&) {
  ScreenLinks::SetBossChange(false);  // as the dialog's show would have
  // The search may find no manager, which LeadOn accepts.
  LeadOn(engine::FindObjectOfType<GameManager>());
}

void TrombleBossChallengePassCanvasPanel::OnChallengeClick() {
  // A video that ends after the player has gone on ("下一关") restarts nothing.
  TrombleVantrelSDKMono::TrombleShowRewardVideo(
      WhileShowing([this] { OnChallengeVideoDone(); },
                   "TrombleBossChallengePassCanvasPanel: a video for a boss result no longer on display; ignored"),
      nullptr);
}

void TrombleBossChallengePassCanvasPanel::OnChallengeVideoDone() {
  // LShow cleared this flag when the result came up; the retry is a boss level again, so it is set
  // back before Restart.
  ScreenLinks::SetBossChange(true);
  GameManager::Instance()->Restart();
  Hide({});
}

void TrombleBossChallengePassCanvasPanel::Serialize(engine::FieldVisitor& v) {
  // The two rects are not listed, since Awake takes them from the looked-up images.
  UIPanel::Serialize(v);
  engine::Field(v, "nextLevelBtns", nextLevelBtns);
  engine::Field(v, "challengeBtn", challengeBtn);
}

}  // namespace GameUI
