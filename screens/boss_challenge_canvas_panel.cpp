#include "screens/boss_challenge_canvas_panel.h"

#include "engine/assets/serialize.h"
#include "engine/tween/tween.h"
#include "screens/screen_controls.h"
#include "screens/screen_links.h"

namespace GameUI {

void BossChallengeCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  ScreenControls::Find(gameObject(), "Context/Btngroup/NextButton", NextButtonBtn);
  ScreenControls::Find(gameObject(), "Context/Btngroup/VideoButton", VideoButtonBtn);
  BindButtonEvent();
}

void BossChallengeCanvasPanel::LShow() {
  UIPanel::LShow();
  ScreenLinks::SetBossChange(true);
  engine::RectTransform* rect = contextRect.get();
  if (!rect) return;
  // It comes to rest where it stood when this show began.
  engine::Vec2 rest = rect->anchoredPosition();
  engine::KillTweens(rect);
  rect->SetAnchoredPosition({rest.x, kEnterFromY});
  ScreenControls::DOAnchorPosY(*rect, rest.y, kEnterSeconds);
}

void BossChallengeCanvasPanel::BindButtonEvent() {
  if (NextButtonBtn) NextButtonBtn->onClick.AddListener([this] { OnNextClick(); });
  if (VideoButtonBtn) VideoButtonBtn->onClick.AddListener([this] { OnVideoClick(); });
}

void BossChallengeCanvasPanel::OnNextClick() {
  SkipBoss();
  Hide({});
}

void BossChallengeCanvasPanel::SkipBoss() {
  ScreenLinks::SetBossChange(false);
  ScreenLinks::SetBossLevel(0);
  // The level manager's own advance: GameManager's would show this dialog again.
  ScreenLinks::LevelManagerNextLevel();
}

void BossChallengeCanvasPanel::OnVideoClick() {
  // The first try at a boss is free; "BOSS_LEVEL" stays until the boss is done.
  ScreenLinks::SetBossChange(true);
  ScreenLinks::LevelManagerNextLevel();
  Hide({});
}

void BossChallengeCanvasPanel::Serialize(engine::FieldVisitor& v) {
  UIPanel::Serialize(v);
  engine::Field(v, "contextRect", contextRect);
}

}  // namespace GameUI
