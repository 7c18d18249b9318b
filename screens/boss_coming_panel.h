#pragma once
// The boss-coming banner over the HUD: the strip unfolds, the title slides
// in, holds 0.5 s and slides out; hiding it is what starts a boss level.
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class BossComingPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(BossComingPanelComponents, "GameUI.BossComingPanelComponents")
 public:
  engine::Ref<engine::Image> _titleBgImg;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Image> _titleImg;  // declared slot; nothing looks it up

  engine::Image* TitleBgImg();
  engine::Image* IconImg();

  void Awake() override;
};

class BossComingPanel : public BossComingPanelComponents {
  TESK_PANEL(BossComingPanel, "GameUI.BossComingPanel")
 public:
  static constexpr float kOffscreenX = 1000;
  static constexpr float kRestX = -233;
  static constexpr float kUnfoldSeconds = 0.2f;
  static constexpr float kSlideInSeconds = 0.5f;
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kSlideOutSeconds = 0.2f;

  engine::Ref<engine::RectTransform> titleRect;
  engine::Vec2 _anchoredPosition;  // the title's place at creation; only y is used

  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override {}

  void OnTitleShown();
  void WaitThenHide();
  void OnWaitDone();
  void OnSlideOutDone();

 private:
  void KillTitleTweens();
};

}  // namespace GameUI
