/*
 * Places the tutorial's hand, bubble, hole and tap buttons over a screen point and runs one stored
 * callback when the live button is tapped. Screen points pass through ScreenPointToOverlayPoint,
 * which turns them into world positions or refuses them. ShowTapTargetArea and ShowTapAnyArea
 * choose the live button, store the action and start the fade-in; OnGuideAreaClick runs the
 * action, drops the mask and fades out. The fades share one canvas group and one tween owner, so a
 * new fade replaces the one before it.
 */
#include "props/guide_canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/tween/tween.h"
#include "screens/screen_controls.h"

namespace GameUI {
namespace {

constexpr float kTipLeft = 0.35f, kTipRight = 0.65f;  // the bubble keeps inside this band of the width
constexpr float kLowerPart = 0.55f;                    // a point below this share of the height is "low"
constexpr float kBubbleReach = 0.55f;                  // share of the bubble's height between point and bubble

}  // namespace

engine::Image* GuideCanvasComponents::TipsPanelImg() {
  return ScreenControls::Find(gameObject(), "TipsPanel", _tipsPanelImg);
}

void GuideCanvasComponents::Awake() {
  UIPanel::Awake();
  ScreenControls::Find(gameObject(), "TipsPanel/TargetArea", TargetAreaBtn);
  ScreenControls::Find(gameObject(), "TipsPanel/AllArea", AllAreaBtn);
  // Must follow the two finds, since binding skips a null button. The call is virtual, so a
  // GuideCanvas runs its own version.
  BindButtonEvent();
}

void GuideCanvas::Awake() {
  GuideCanvasComponents::Awake();
  if (dialogRect) {
    // The first text and the first image under the bubble are the ones ShowDialog fills and turns,
    // so their order in the layout matters.
    _dialogText = dialogRect->gameObject().GetComponentInChildren<engine::Text>(true);
    _dialogImg = dialogRect->gameObject().GetComponentInChildren<engine::Image>(true);
  }
  if (engine::Image* tips = TipsPanelImg()) _tipsPanelCanvasGroup = tips->GetComponent<engine::CanvasGroup>();
  if (!_tipsPanelCanvasGroup) engine::Log::Warning("GuideCanvas: TipsPanel has no fade group; its controls never fade");
}

void GuideCanvas::BindButtonEvent() {
  // Both buttons share one handler and one stored action. What sets the two modes apart is which
  // button is active.
  for (engine::Button* b : {TargetAreaBtn.get(), AllAreaBtn.get()})
    if (b) b->onClick.AddListener([this] { OnGuideAreaClick(); });
}

void GuideCanvas::LShow() {
  UIPanel::LShow();
  // The panel opens with no hand, bubble or tap button; a later show call turns on what it needs.
  // The mask is not touched here.
  HideHandAndTips();
  if (AllAreaBtn) AllAreaBtn->gameObject().SetActive(false);
  if (TargetAreaBtn) TargetAreaBtn->gameObject().SetActive(false);
}

engine::Canvas* GuideCanvas::OwnCanvas() const {
  if (auto* own = GetComponent<engine::Canvas>()) return own;
  return panelRect ? panelRect->canvas() : nullptr;
}

// Converts a screen point to a world position on the overlay's plane. worldPos is written only
// when the result is true, so callers must not read it after a false.
bool GuideCanvas::ScreenPointToOverlayPoint(engine::Vec2 screenPos, engine::Vec3& worldPos) const {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return false;
  engine::Vec2 local;
  if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*rect, screenPos, local)) return false;
  // A point off the screen's overlay cannot be shown or tapped.
  if (!rect->rect().Contains(local)) return false;
  worldPos = rect->transform().TransformPoint({local.x, local.y, 0});
  return true;
}

bool GuideCanvas::ShowTapTargetArea(engine::Vec2 screenPos, const std::string& tipTxt, bool isCircleGuide,
                                    Action callback) {
  // Half the button's height, so the bubble is spaced from the button's edge and not from its
  // centre.
  float h = TargetAreaBtn ? TargetAreaBtn->GetComponent<engine::RectTransform>()->rect().height * 0.5f : 0;
  ShowTipsTargetPos({screenPos.x, screenPos.y, 0}, tipTxt, h);
  engine::Vec3 w;
  if (!ScreenPointToOverlayPoint(screenPos, w) || !TargetAreaBtn) {
    engine::Log::Error("不在视野范围");
    return false;
  }
  TargetAreaBtn->transform().SetPosition(w);
  // The hand points up at the target from the lower edge of its frame, so it
  // never covers what it shows.
  engine::Vec3 frame[4];
  // Read after the button has moved, or the hand would go to the previous target's lower edge.
  TargetAreaBtn->GetComponent<engine::RectTransform>()->GetWorldCorners(frame);
  ShowHand({w.x, frame[0].y, w.z});
  if (AllAreaBtn) AllAreaBtn->gameObject().SetActive(false);
  TargetAreaBtn->gameObject().SetActive(true);
  // There is a single slot and no queue: a new target drops the action of the one before it.
  _onClickAction = std::move(callback);
  // The hole takes its place from the button's rectangle, so the button has to be in position by
  // now.
  if (!GuideMaskTarget(*TargetAreaBtn->GetComponent<engine::RectTransform>(), isCircleGuide)) return false;
  ShowOperateCanvasGroup(kFadeSeconds, {});
  return true;
}

// height is in canvas units, while p is in pixels. On a 1080 by 1920 screen a point at (100, 400)
// has x raised to 378, the band's left edge, and counts as low because 400 is under 1056. With a
// canvas 960 units high, a 200-unit bubble and height 50, the offset is (110 + 50) * 2 = 320
// pixels, which puts the bubble at y 720.
void GuideCanvas::ShowTipsTargetPos(engine::Vec3 p, const std::string& txt, float height) {
  const float W = static_cast<float>(engine::Screen::Get().width());
  const float H = static_cast<float>(engine::Screen::Get().height());
  float x = p.x;
  if (x <= kTipLeft * W) x = kTipLeft * W;
  if (x >= kTipRight * W) x = kTipRight * W;
  // isDown describes the target, not the bubble: a low target gets its bubble above it, a high one
  // below.
  const bool isDown = p.y < kLowerPart * H;
  // Canvas units to pixels by the overlay's own height, whatever the screen's shape.
  auto* rect = GetComponent<engine::RectTransform>();
  float unitsHigh = rect ? rect->rect().height : 0;
  // A missing or flat rectangle would mean dividing by zero, so the scale falls back to one pixel
  // per unit.
  float pixelsPerUnit = unitsHigh > 1e-3f ? H / unitsHigh : 1;
  float bubbleH = dialogRect ? dialogRect->rect().height : 0;
  float offset = (bubbleH * kBubbleReach + height) * pixelsPerUnit;
  float y = isDown ? p.y + offset : p.y - offset;
  engine::Log::Infof("---screen->({:.2f}, {:.2f}, {:.2f})", x, y, p.z);
  engine::Vec3 w;
  // An empty tip or an unplaceable point returns here and leaves the bubble as it was, including
  // one already on show.
  if (txt.empty() || !ScreenPointToOverlayPoint({x, y}, w)) return;
  ShowDialog(w, txt, isDown);
}

void GuideCanvas::ShowTapAnyArea(Action callback) {
  // The target button goes off so that a tap on the old target counts as a tap anywhere.
  if (TargetAreaBtn) TargetAreaBtn->gameObject().SetActive(false);
  HideHand();
  if (AllAreaBtn) AllAreaBtn->gameObject().SetActive(true);
  _onClickAction = std::move(callback);
  ShowOperateCanvasGroup(kFadeSeconds, {});
}

bool GuideCanvas::ShowGuideMaskPostion(engine::Vec3 p, engine::Vec2 size, bool isCircleGuide) {
  if (maskRoot) maskRoot->SetActive(true);
  if (!targetRect) {
    engine::Log::Error("GuideCanvas: no hole frame in the layout");
    return false;
  }
  targetRect->SetSizeDelta(size);
  engine::Vec3 w;
  if (!ScreenPointToOverlayPoint({p.x, p.y}, w)) {
    engine::Log::Errorf("GuideCanvas: the hole at ({:.1f}, {:.1f}) is off the screen", p.x, p.y);
    return false;
  }
  // The frame has to be sized and placed before GuideMaskTarget reads it for the hole.
  targetRect->transform().SetPosition(w);
  return GuideMaskTarget(*targetRect, isCircleGuide);
}

bool GuideCanvas::GuideMaskTarget(engine::RectTransform& rect, bool iscircleGuide) {
  // Exactly one shape is enabled, so a switch from circle to rectangle does not leave both images
  // drawing.
  if (rectImg) rectImg->SetEnabled(!iscircleGuide);
  if (circleImg) circleImg->SetEnabled(iscircleGuide);
  if (maskRoot) maskRoot->SetActive(true);
  engine::Image* img = iscircleGuide ? circleImg.get() : rectImg.get();
  if (!img) {
    engine::Log::Error("GuideCanvas: no mask image for the hole");
    return false;
  }
  engine::Canvas* canvas = OwnCanvas();
  if (iscircleGuide) {
    // Each mask helper is made on first use and then kept, so it is given the camera and canvas of
    // that moment. guideBase only points at the one in use; the unique_ptr members own them.
    if (!_circleGuide) _circleGuide = std::make_unique<CircleGuideMask>(uiCamera.get(), canvas);
    guideBase = _circleGuide.get();
  } else {
    if (!_rectGuide) _rectGuide = std::make_unique<RectGuideMask>(uiCamera.get(), canvas);
    guideBase = _rectGuide.get();
  }
  return guideBase->ApplyMask(rect, *img);
}

void GuideCanvas::ShowHand(engine::Vec3 worldPos) {
  if (!handRect) return;
  handRect->transform().SetPosition(worldPos);
  handRect->gameObject().SetActive(true);
}

void GuideCanvas::HideHand() {
  if (handRect) handRect->gameObject().SetActive(false);
}

void GuideCanvas::ShowDialog(engine::Vec3 worldPos, const std::string& txt, bool isDown) {
  if (!dialogRect) return;
  dialogRect->gameObject().SetActive(true);
  dialogRect->transform().SetPosition(worldPos);
  if (_dialogText) _dialogText->SetText(txt);
  // The bubble's pointer is on its lower edge: turned over, it points up at a high target.
  if (_dialogImg) _dialogImg->transform().SetLocalEulerAngles({0, 0, isDown ? 0.0f : 180.0f});
}

void GuideCanvas::HideTips() {
  if (dialogRect) dialogRect->gameObject().SetActive(false);
}

void GuideCanvas::HideHandAndTips() {
  HideHand();
  HideTips();
}

void GuideCanvas::HideGuideMask() {
  if (maskRoot) maskRoot->SetActive(false);
}

void GuideCanvas::ShowOperateCanvasGroup(float duration, Action callBack) {
  engine::CanvasGroup* group = _tipsPanelCanvasGroup.get();
  if (!group) {
    // With nothing to fade the callback runs at once, before this returns, so callers cannot count
    // on a delay.
    if (callBack) callBack();
    return;
  }
  // A fade still running would write the same alpha as the new one. Both fades use this as the
  // tween's owner, which is how either one can stop the other.
  engine::KillTweens(this);
  group->alpha = 0;
  group->interactable = false;
  // The lambdas hold a Ref and test it on each use, because the group may be gone before the tween
  // ends.
  engine::Ref<engine::CanvasGroup> g = group;
  engine::To(this, [g] { return g ? g->alpha : 1.0f; }, [g](float a) { if (g) g->alpha = a; }, 1.0f, duration)
      .OnComplete([g, callBack] {
        // Taps are accepted from here on, once the fade-in has finished.
        if (g) g->interactable = true;
        if (callBack) callBack();
      });
}

void GuideCanvas::HideOperateCanvasGroup(float duration, Action callBack) {
  engine::CanvasGroup* group = _tipsPanelCanvasGroup.get();
  if (!group) {
    if (callBack) callBack();
    return;
  }
  engine::KillTweens(this);
  group->alpha = 1;
  // Nothing turns this back on when the fade-out ends; the next fade-in does so when it completes.
  group->interactable = false;
  engine::Ref<engine::CanvasGroup> g = group;
  engine::To(this, [g] { return g ? g->alpha : 0.0f; }, [g](float a) { if (g) g->alpha = a; }, 0.0f, duration)
      .OnComplete([callBack] {
        if (callBack) callBack();
      });
}

void GuideCanvas::OnGuideAreaClick() {
  // The callback may show the next target (and so replace itself) or end the tutorial.
  Action action = _onClickAction;
  if (action) action();
  HideGuideMask();
  // The hand and the bubble stay active until the fade-out completes, then go together.
  HideOperateCanvasGroup(kFadeSeconds, [this] { HideHandAndTips(); });
}

std::optional<engine::Vec2> GuideCanvas::LiveTapPoint() const {
  for (engine::Button* b : {TargetAreaBtn.get(), AllAreaBtn.get()}) {
    // Skips a button that cannot take a tap, so during a fade the caller gets no point and has to
    // ask again later.
    if (!b || !b->IsInteractable()) continue;
    engine::Vec3 c[4];
    b->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, so their midpoint is the centre: (100, 200) and (180, 260)
    // give (140, 230).
    return engine::Vec2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  return std::nullopt;
}

void GuideCanvas::Serialize(engine::FieldVisitor& v) {
  // Covers the fields set in the scene. The dialog text, dialog image and fade group are left out
  // because Awake finds them again.
  UIPanel::Serialize(v);
  engine::Field(v, "handRect", handRect);
  engine::Field(v, "dialogRect", dialogRect);
  engine::Field(v, "uiCamera", uiCamera);
  engine::Field(v, "rectImg", rectImg);
  engine::Field(v, "circleImg", circleImg);
  engine::Field(v, "maskRoot", maskRoot);
  engine::Field(v, "targetRect", targetRect);
}

}  // namespace GameUI
