/*
 * Turns drags and arrow clicks into a goal for a horizontal scroll view and eases the view towards
 * it. OnBeginDrag notes the time and pointer, OnEndDrag derives a speed and picks the goal, and
 * Update moves the view while _isLerp is set and no drag is on. The arrows' visibility follows
 * targethorizontal, the goal, not the current position.
 */
#include "foundation/special_slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/assets/serialize.h"

void SpecialSlider::Start() {
  if (!rect) rect = GetComponent<engine::ScrollRect>();
}

void SpecialSlider::OnBeginDrag(engine::PointerEventData&) {
  if (!Pages()) return;
  _downTime = engine::World::Get().time().time();
  _downPosX = engine::Input::Get().mousePosition().x;
  isDrag = true;
}

void SpecialSlider::OnEndDrag(engine::PointerEventData&) {
  if (!Pages()) return;
  const float dx = engine::Input::Get().mousePosition().x - _downPosX;
  const float dt = engine::World::Get().time().time() - _downTime;
  // A drag within one game-time instant (time scale 0, say) counts as a
  // fling in its direction, or as no movement at all.
  if (dt > 0) {
    _speed = dx / dt;
  } else {
    _speed = dx == 0 ? 0 : std::copysign(std::numeric_limits<float>::infinity(), dx);
  }
  isDrag = false;
  _isLerp = true;
  _timer = 0;

  const float position = rect ? rect->horizontalNormalizedPosition() : 0;
  const int nearest = NearestPage(position);
  // 300 pixels in 0.5 seconds give 600, which settles on the nearest page; in 0.2 seconds they
  // give 1500, which steps from the previous goal wherever the drag left the content. An empty
  // page list yields -1 and keeps the goal.
  if (std::fabs(_speed) <= kSwipeSpeed) {
    if (nearest >= 0) targethorizontal = page[static_cast<size_t>(nearest)];
  } else if (_speed > kSwipeSpeed) {
    // Content dragged right shows the page before.
    targethorizontal = std::max(targethorizontal - kPageStep, 0.0f);
  } else {
    targethorizontal = std::min(targethorizontal + kPageStep, 1.0f);
  }
  RefreshArrows();
}

void SpecialSlider::onLeftArrowClk() {
  _timer = 0;
  _isLerp = true;
  // From 1/3 one step leads to 0, and further clicks stay there.
  targethorizontal = std::max(targethorizontal - kPageStep, 0.0f);
  RefreshArrows();
}

void SpecialSlider::onRightArrowClk() {
  _timer = 0;
  _isLerp = true;
  targethorizontal = std::min(targethorizontal + kPageStep, 1.0f);
  RefreshArrows();
}

void SpecialSlider::Update() {
  if (!Pages() || isDrag || !_isLerp) return;
  // At speed 2 the timer passes 1 after about half a second.
  _timer += engine::World::Get().time().deltaTime() * speed;
  if (engine::ScrollRect* view = rect.get()) {
    // Each frame moves a share of what is left, so the easing slows down.
    const float p = view->horizontalNormalizedPosition();
    // The share grows with the timer: from 0 towards 1, a timer of 0.25 moves to 0.25, and 0.5 on
    // the next frame moves to 0.625.
    view->SetHorizontalNormalizedPosition(p + (targethorizontal - p) * std::clamp(_timer, 0.0f, 1.0f));
  }
  // Tested after the move: past 1 the clamped share is the whole remainder, so the view reaches
  // its goal before the easing stops.
  if (_timer > 1) {
    _timer = 0;
    _isLerp = false;
  }
}

int SpecialSlider::NearestPage(float position) const {
  int best = -1;
  float bestDistance = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    const float d = std::fabs(page[i] - position);
    // The strict comparison lets the earlier page win a tie.
    if (best < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

void SpecialSlider::RefreshArrows() {
  const float t = targethorizontal;
  // The limits lie well between the page positions, so rounding from repeated steps of a third
  // cannot flip an arrow.
  const bool left = t >= 0.25f;
  const bool right = t < 0.75f;
  if (engine::GameObject* g = leftArrow.get()) g->SetActive(left);
  if (engine::GameObject* g = rightArrow.get()) g->SetActive(right);
}

void SpecialSlider::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "rect", rect);
  engine::Field(v, "page", page);
  engine::Field(v, "pageNum", pageNum);
  engine::Field(v, "speed", speed);
  engine::Field(v, "targethorizontal", targethorizontal);
  engine::Field(v, "leftArrow", leftArrow);
  engine::Field(v, "rightArrow", rightArrow);
}
