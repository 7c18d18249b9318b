/*
 * Moves a content rectangle under a viewport by dragging, by normalised position, or by the speed
 * left after release. Limits are worked out in the view's local space, while the content moves by
 * its anchored position in its parent's space, so movements are converted both ways. The drag
 * handlers place the content directly; LateUpdate measures its speed meanwhile, then uses that
 * speed to glide and spring back once the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/assets/serialize.h"

namespace engine {

namespace {

float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Dragging past the end gives way less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float a = std::fabs(overStretching);
  // With a view of 400 and a pull of 100 past the end this gives about 48. The result approaches
  // 400 however long the pull, and keeps the pull's sign.
  return (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {  // do not overshoot
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

void ScrollRect::Awake() { EnsureRectTransform(gameObject()); }

// Ends a drag without invoking onEndDrag; later OnDrag and OnEndDrag calls do nothing until a new
// OnBeginDrag succeeds.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = viewRect();
  if (!v) return {};
  Rect r = v->rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Mat4 toView = v->transform().worldToLocalMatrix();
  Bounds b;
  for (int i = 0; i < 4; ++i) {
    Vec3 p = toView.MultiplyPoint(corners[i]);
    Vec2 q{p.x, p.y};
    if (i == 0) {
      b.min = b.max = q;
    } else {
      b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
      b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
  }
  Bounds view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = On(view.size(), axis) - On(b.size(), axis);
    if (excess <= 0) continue;
    // Growing around the pivot leaves the pivot where it was: content from -100 to 0 with pivot 1,
    // in a view 400 high, becomes -400 to 0, so its top edge stays put.
    float center = (On(b.min, axis) + On(b.max, axis)) / 2 - excess * (On(c->pivot(), axis) - 0.5f);
    float half = On(view.size(), axis) / 2;
    On(b.min, axis) = center - half;
    On(b.max, axis) = center + half;
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  // ContentBounds is at least as large as the view, so closing a gap at one edge can't open one at
  // the other. Content from -1000 to 0 in a view from -400 to 0, moved by -30, gives +30.
  Bounds view = ViewBounds(), c = ContentBounds();
  Vec2 min = c.min + delta, max = c.max + delta;
  if (horizontal) {
    if (min.x > view.min.x)
      offset.x = view.min.x - min.x;
    else if (max.x < view.max.x)
      offset.x = view.max.x - max.x;
  }
  if (vertical) {  // a short list sticks to the top
    if (max.y < view.max.y)
      offset.y = view.max.y - max.y;
    else if (min.y > view.min.y)
      offset.y = view.min.y - min.y;
  }
  return offset;
}

// The result isn't clamped, so content pulled past an end reads below 0 or above 1. With 1000 of
// content in a view of 400, 600 is hidden; a view starting 300 after the content's start reads
// 0.5.
float ScrollRect::NormalizedOn(int axis) const {
  Bounds view = ViewBounds(), c = ContentBounds();
  float hidden = On(c.size(), axis) - On(view.size(), axis);
  if (hidden <= 1e-4f) return On(view.min, axis) > On(c.min, axis) ? 1.0f : 0.0f;
  return (On(view.min, axis) - On(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds view = ViewBounds(), cb = ContentBounds();
  float hidden = On(cb.size(), axis) - On(view.size(), axis);
  float wantMin = On(view.min, axis) - value * hidden;
  Vec2 move{};
  On(move, axis) = wantMin - On(cb.min, axis);
  // Tiny moves are dropped, which also means no event and no change to the velocity.
  if (std::fabs(On(move, axis)) <= 0.01f) return;
  c->SetAnchoredPosition(c->anchoredPosition() + ViewToContentParent(move));
  On(velocity_, axis) = 0;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedOn(0, p.x);
  SetNormalizedOn(1, p.y);
}

Vec2 ScrollRect::ViewToContentParent(Vec2 d) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return d;
  Vec3 world = v->transform().localToWorldMatrix().MultiplyVector({d.x, d.y, 0});
  Transform* parent = c->transform().parent();
  Vec3 local = parent ? parent->worldToLocalMatrix().MultiplyVector(world) : world;
  return {local.x, local.y};
}

Vec2 ScrollRect::ContentParentToView(Vec2 d) const {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return d;
  Transform* parent = c->transform().parent();
  Vec3 world = parent ? parent->localToWorldMatrix().MultiplyVector({d.x, d.y, 0}) : Vec3{d.x, d.y, 0};
  Vec3 local = v->transform().worldToLocalMatrix().MultiplyVector(world);
  return {local.x, local.y};
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  if (p == now) return;
  c->SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
}

// Converts the point but doesn't test whether it lies inside the view, so a drag can carry on
// beyond the edges.
bool ScrollRect::PointerInView(Vec2 screenPos, Vec2& local) const {
  RectTransform* v = viewRect();
  return v && RectTransform::ScreenPointToLocalPointInRectangle(*v, screenPos, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  if (!PointerInView(e.position, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
  velocity_ = {};
  onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!PointerInView(e.position, local)) return;
  // Measured from the start of the drag, not from the last event, so the rubber resistance isn't
  // applied again to a move it has already shortened.
  Vec2 position = contentStartPosition_ + ViewToContentParent(local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(ContentParentToView(position - content->anchoredPosition()));
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    // The offset is the whole way back; taking off the rubber share leaves some overshoot
    // standing. Pulled 100 past the end in a view of 400, the content rests about 48 past it.
    if (offset.x != 0) offset.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) offset.y -= RubberDelta(offset.y, view.size().y);
  }
  position += ViewToContentParent(offset);
  SetContentAnchoredPosition(position);
  onDrag.Invoke(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  World* w = World::TryGet();
  float dt = w ? w->time().unscaledDeltaTime() : 0;
  if (dt <= 0) return;
  Vec2 offset = ViewToContentParent(CalculateOffset({}));
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = On(velocity_, axis);
      // Spring and glide share velocity_, so content flung past an end enters the spring at its
      // current speed. Clamped content takes the glide branch and is pushed back after the loop.
      if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
        float start = On(position, axis);
        On(position, axis) = SmoothDamp(start, start + On(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // The power makes the slowdown independent of the frame rate: at 0.135, a speed of 1000
        // falls to about 367 after half a second and to 135 after one.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        On(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position += ViewToContentParent(CalculateOffset(ContentParentToView(position - c->anchoredPosition())));
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia) {
    Vec2 now = c->anchoredPosition();
    Vec2 fresh = (now - prevPosition_) / dt;
    // Blending keeps one uneven frame from deciding the fling: a frame of 0.02 s weighs 0.2, while
    // one of 0.1 s or longer replaces the old speed.
    float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (fresh - velocity_) * t;
  }
  // Kept up outside drags too, so the first speed of a new drag isn't measured from an old
  // position.
  prevPosition_ = c->anchoredPosition();
}

void ScrollRect::Serialize(FieldVisitor& v) {
  Field(v, "content", content);
  Field(v, "viewport", viewport);
  Field(v, "horizontal", horizontal);
  Field(v, "vertical", vertical);
  FieldEnum(v, "movementType", movementType);
  Field(v, "elasticity", elasticity);
  Field(v, "inertia", inertia);
  Field(v, "decelerationRate", decelerationRate);
}

}  // namespace engine
