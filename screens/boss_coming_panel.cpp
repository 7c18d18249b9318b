/*
 * Plays the boss banner as a chain of callbacks: LShow unfolds the strip, OnTitleShown slides the
 * title in, WaitThenHide holds it and OnWaitDone asks for the hide. LHide starts play, slides the
 * title out and leaves the base's hide to the end of that slide. A missing image skips its step,
 * and the chain goes on.
 */
#include "screens/boss_coming_panel.h"

#include "engine/core/timer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_state.h"
#include "screens/screen_controls.h"

namespace GameUI {

engine::Image* BossComingPanelComponents::TitleBgImg() { return ScreenControls::Find(gameObject(), "TitleBg", _titleBgImg); }
engine::Image* BossComingPanelComponents::IconImg() { return ScreenControls::Find(gameObject(), "TitleBg/icon", _iconImg); }

void BossComingPanelComponents::Awake() {
  UIPanel::Awake();
  BindButtonEvent();
}

void BossComingPanel::Awake() {
  // The panel base's creation, not the holder's.
  UIPanel::Awake();
  BindButtonEvent();
  if (engine::Image* icon = IconImg()) {
    titleRect = &icon->rectTransform();
    _anchoredPosition = titleRect->anchoredPosition();
  }
}

void BossComingPanel::KillTitleTweens() {
  if (engine::Image* strip = TitleBgImg()) engine::KillTweens(&strip->transform());
  if (titleRect) engine::KillTweens(titleRect.get());
  // Drops a hold timer left by an earlier show, which could otherwise hide the new banner early.
  engine::CancelAll(this);
}

void BossComingPanel::LShow() {
  UIPanel::LShow();
  // Every entrance starts from the same picture, whatever the last one left.
  KillTitleTweens();
  if (titleRect) titleRect->SetAnchoredPosition({kOffscreenX, _anchoredPosition.y});
  // A broken layout skips its steps but still starts play.
  engine::Image* strip = TitleBgImg();
  if (!strip) {
    OnTitleShown();
    return;
  }
  // Zero height folds the strip flat, so the tween of y to 1 is what opens it.
  strip->transform().SetLocalScale({1, 0, 0});
  engine::DOScaleY(strip->transform(), 1, kUnfoldSeconds).OnComplete([this] { OnTitleShown(); });
}

void BossComingPanel::OnTitleShown() {
  if (!titleRect) {
    WaitThenHide();
    return;
  }
  ScreenControls::DOAnchorPosX(*titleRect, kRestX, kSlideInSeconds).OnComplete([this] { WaitThenHide(); });
}

void BossComingPanel::WaitThenHide() {
  engine::After(this, kHoldSeconds, [this] { OnWaitDone(); });
}

void BossComingPanel::OnWaitDone() { Hide({}); }

void BossComingPanel::LHide() {
  // Set before the slide-out, so play does not wait the 0.2 s the title needs to leave.
  GameState::SetStart();
  if (!titleRect) {
    OnSlideOutDone();
    return;
  }
  ScreenControls::DOAnchorPosX(*titleRect, kOffscreenX, kSlideOutSeconds).OnComplete([this] { OnSlideOutDone(); });
}

void BossComingPanel::OnSlideOutDone() { UIPanel::LHide(); }

}  // namespace GameUI
