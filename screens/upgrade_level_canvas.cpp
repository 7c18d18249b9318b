/*
 * Plays the banner as a chain of timed steps: LShow starts the arrows, PlayEnterAnimStep2 grows
 * the bar, and CloseAndResume hides the banner and starts play. The one handle timer_ holds
 * whichever step is pending, so a new show can cancel the chain at either point.
 */
#include "screens/upgrade_level_canvas.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_state.h"
#include "screens/screen_controls.h"

namespace GameUI {

void UpgradeLevelCanvasComponents::Awake() {
  UIPanel::Awake();
  BindButtonEvent();
}

engine::Image* UpgradeLevelCanvasComponents::Control(const char* path, engine::Ref<engine::Image>& cache) {
  return ScreenControls::Find(gameObject(), path, cache);
}

void UpgradeLevelCanvas::OnEnable() {
  if (!inShow_) Show({});
}

void UpgradeLevelCanvas::LShow() {
  // If the base's show activates the object, OnEnable runs inside this call; the flag keeps it
  // from showing the banner a second time.
  inShow_ = true;
  UIPanel::LShow();
  inShow_ = false;

  struct ArrowStart {
    engine::Image* arrow;
    engine::Vec2 start;
    float targetY;
  };
  const ArrowStart arrows[] = {
      {GreenArrow_LDImg(), {-249.5f, -67.5f}, 10},
      {GreenArrow_LUImg(), {-199, -29}, 0},
      {GreenArrow_RDImg(), {206, -29}, 0},
      {GreenArrow_RUImg(), {256.5f, -67.5f}, 10},
  };
  for (const ArrowStart& a : arrows) {
    if (!a.arrow) continue;
    engine::RectTransform& rect = a.arrow->rectTransform();
    // A tween left from an earlier show would keep moving the arrow away from its start position.
    engine::KillTweens(&rect);
    rect.SetAnchoredPosition(a.start);
    ScreenControls::DOAnchorPosY(rect, a.targetY, kEnterSeconds);
  }
  if (engine::Image* context = ContextImg()) {
    engine::KillTweens(&context->transform());
    context->transform().SetLocalScale({0, 1, 1});
  }

  // A show during a showing starts over: the earlier one's close never comes.
  engine::Cancel(timer_);
  timer_ = engine::After(this, kEnterSeconds, [this] { PlayEnterAnimStep2(); });
}

void UpgradeLevelCanvas::PlayEnterAnimStep2() {
  if (engine::Image* context = ContextImg()) engine::DOScaleX(context->transform(), 1, kEnterSeconds);
  // The hold includes the bar's 0.3 s of growth, so the full bar stands for about 1.7 s.
  timer_ = engine::After(this, kHoldSeconds, [this] { CloseAndResume(); });
}

void UpgradeLevelCanvas::CloseUnshown(const std::vector<std::any>&) { GameState::SetStart(); }

void UpgradeLevelCanvas::CloseAndResume() {
  timer_ = {};
  Hide({});
  GameState::SetStart();
}

}  // namespace GameUI
