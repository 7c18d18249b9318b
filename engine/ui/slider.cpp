/*
 * Keeps a number within two bounds and lets the pointer set it. A press or drag becomes a share of
 * the track, then a value passed to Set, which clamps it, redraws and then notifies. Drawing moves
 * the anchors of the fill and handle, so their parent rectangles act as the track.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/assets/serialize.h"

namespace engine {

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // The bounds may be set in either order, but std::clamp needs the lower one first.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  float next = ClampValue(v);
  // Compared after clamping and rounding, so dragging within one whole step raises no event.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  if (v == min_) return;
  min_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its share has changed: 5 in 0 to 10 sits at
  // 0.5, but at about 0.17 once the minimum is 4.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (v == max_) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (min_ == max_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, Clamp01(n))); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  auto put = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.get()) {
    auto* image = fill->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else {
      Vec2 lo{0, 0}, hi{1, 1};
      if (reversed())
        put(lo, 1 - n);
      else
        put(hi, n);
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float at = reversed() ? 1 - n : n;
    put(lo, at);
    put(hi, at);
    handle->SetAnchors(lo, hi);
  }
}

// The handle's parent comes first because the handle's anchors are shares of that rectangle, which
// makes the handle follow the pointer.
RectTransform* Slider::clickRect() const {
  if (RectTransform* h = handleRect.get())
    if (RectTransform* p = h->parentRect()) return p;
  if (RectTransform* f = fillRect.get())
    if (RectTransform* p = f->parentRect()) return p;
  return GetComponent<RectTransform>();
}

void Slider::SetFromPointer(Vec2 screenPos) {
  RectTransform* area = clickRect();
  if (!area) return;
  Vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, screenPos, local)) return;
  Rect r = area->rect();
  // r.x is the left edge seen from the pivot: with width 200 and a centred pivot it is -100, so
  // local.x 50 gives 0.75, or 0.25 when reversed.
  float n = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  n = Clamp01(n);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Serialize(FieldVisitor& v) {
  Selectable::Serialize(v);
  Field(v, "fillRect", fillRect);
  Field(v, "handleRect", handleRect);
  FieldEnum(v, "direction", direction_);
  Field(v, "minValue", min_);
  Field(v, "maxValue", max_);
  Field(v, "wholeNumbers", whole_);
  float val = value_;
  Field(v, "value", val);
  if (v.reading()) {
    // The bounds must already be read for this clamp; onValueChanged isn't invoked on loading.
    value_ = ClampValue(val);
    UpdateVisuals();
  }
}

}  // namespace engine
