/*
 * Builds both position tweens from one helper that reads and writes a single coordinate, axis 0
 * for x and 1 for y.
 */
#include "screens/screen_controls.h"

namespace ScreenControls {

namespace {

engine::Tween DOAnchorAxis(engine::RectTransform& rect, int axis, float value, float duration) {
  // The callbacks hold a Ref, not the bare reference, so a step that finds the rectangle gone
  // reads 0 and writes nothing.
  engine::Ref<engine::RectTransform> ref(&rect);
  auto get = [ref, axis] {
    engine::RectTransform* r = ref.get();
    if (!r) return 0.0f;
    return axis == 0 ? r->anchoredPosition().x : r->anchoredPosition().y;
  };
  auto set = [ref, axis](float v) {
    engine::RectTransform* r = ref.get();
    if (!r) return;
    engine::Vec2 p = r->anchoredPosition();
    (axis == 0 ? p.x : p.y) = v;
    r->SetAnchoredPosition(p);
  };
  return engine::To(&rect, get, set, value, duration);
}

}  // namespace

engine::Tween DOAnchorPosX(engine::RectTransform& rect, float x, float duration) {
  return DOAnchorAxis(rect, 0, x, duration);
}

engine::Tween DOAnchorPosY(engine::RectTransform& rect, float y, float duration) {
  return DOAnchorAxis(rect, 1, y, duration);
}

}  // namespace ScreenControls
