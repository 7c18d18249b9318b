#pragma once
// The tutorial's overlay: dims the screen except for a hole over the target,
// points a hand at it, shows a tip bubble beside it and reports a tap, on
// the target only or anywhere, through a callback. Its controls fade in and
// out in 0.2 s and take no taps while they fade.
//
// While the overlay is shown its full-screen blocker takes every tap the
// live button does not, so nothing under it (HUD, board) is reached.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"
#include "props/guide_mask.h"

namespace GameUI {

class GuideCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GuideCanvasComponents, "GameUI.GuideCanvasComponents")
 public:
  engine::Ref<engine::Image> _tipsPanelImg;
  engine::Ref<engine::Button> TargetAreaBtn;
  engine::Ref<engine::Button> AllAreaBtn;

  engine::Image* TipsPanelImg();

  void Awake() override;
};

class GuideCanvas : public GuideCanvasComponents {
  TESK_PANEL(GuideCanvas, "GameUI.GuideCanvas")
 public:
  using Action = std::function<void()>;
  static constexpr float kFadeSeconds = 0.2f;

  // Set in the scene.
  engine::Ref<engine::RectTransform> handRect;
  engine::Ref<engine::RectTransform> dialogRect;
  engine::Ref<engine::Camera> uiCamera;  // none: a screen-space overlay
  engine::Ref<engine::Image> rectImg;
  engine::Ref<engine::Image> circleImg;
  engine::Ref<engine::GameObject> maskRoot;
  engine::Ref<engine::RectTransform> targetRect;

  engine::Ref<engine::Text> _dialogText;
  engine::Ref<engine::Image> _dialogImg;
  engine::Ref<engine::CanvasGroup> _tipsPanelCanvasGroup;
  Action _onClickAction;
  std::unique_ptr<RectGuideMask> _rectGuide;
  std::unique_ptr<CircleGuideMask> _circleGuide;
  GuideMaskBase* guideBase = nullptr;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;

  // Target mode: bubble, hand, target button and hole at the screen point;
  // callback on a tap on the target. False (logged) when the point cannot
  // be placed on the overlay: nothing is shown then.
  bool ShowTapTargetArea(engine::Vec2 screenPos, const std::string& tipTxt, bool isCircleGuide, Action callback);
  // Bubble near the point, above it in the lower part of the screen, else below.
  void ShowTipsTargetPos(engine::Vec3 screenPos, const std::string& txt, float height);
  // Any-area mode: a tap anywhere runs callback; hole and bubble stay.
  void ShowTapAnyArea(Action callback);
  // A hole of `size` canvas units centred at the point; false when it cannot be placed.
  bool ShowGuideMaskPostion(engine::Vec3 screenPos, engine::Vec2 size, bool isCircleGuide);
  bool GuideMaskTarget(engine::RectTransform& rect, bool iscircleGuide);
  bool ScreenPointToOverlayPoint(engine::Vec2 screenPos, engine::Vec3& worldPos) const;

  void ShowHand(engine::Vec3 worldPos);
  void HideHand();
  void ShowDialog(engine::Vec3 worldPos, const std::string& txt, bool isDown);
  void HideTips();
  void HideHandAndTips();
  void HideGuideMask();
  void ShowOperateCanvasGroup(float duration, Action callBack = {});
  void HideOperateCanvasGroup(float duration, Action callBack = {});
  void OnGuideAreaClick();

  // The screen point a tap on the live button lands on; none while no
  // button takes taps (fading, hidden). For the autoplay.
  std::optional<engine::Vec2> LiveTapPoint() const;

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Canvas* OwnCanvas() const;
  float fadeValue_ = 0;
};

}  // namespace GameUI
