/*
 * Turns anchors, pivot and size into rectangles and positions inside the parent, and maps screen
 * points onto them. Sizes are worked out from the parents on each call, but the position is kept
 * only as the transform's local position, and the anchored position is derived from it. A change
 * of anchors, pivot or size therefore goes through ChangeGeometry, which puts the anchored
 * positions back for this object and those inside it. A position set before there is an owner
 * waits until Settle can apply it.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/assets/serialize.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

void CollectInside(GameObject& g, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  for (auto& child : g.children()) {
    if (child->destroyed()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;  // an object without a rectangle lays its children out in a zero rectangle
    out.emplace_back(rt, rt->anchoredPosition());
    CollectInside(*child, out);
  }
}

}  // namespace

// Returns false while there is no owner. Once there is one, it applies a waiting position against
// the anchors and sizes of that moment, not those from when the position was set.
bool RectTransform::Settle() const {
  if (!owner_) return false;
  if (hasPending_) {
    hasPending_ = false;
    const_cast<RectTransform*>(this)->SetAnchoredPosition(pendingPosition_);
  }
  return true;
}

RectTransform* RectTransform::parentRect() const {
  if (!owner_ || !owner_->parent()) return nullptr;
  return owner_->parent()->GetComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const { return owner_ ? owner_->GetComponentInParent<Canvas>() : nullptr; }

// In local space, with the pivot at the origin. A parent 200 wide, anchors 0.25 to 0.75 and a
// sizeDelta of 20 give a width of 120; with pivot 0.5, x is -60.
Rect RectTransform::rect() const {
  Vec2 parentSize{};
  if (RectTransform* p = parentRect()) {
    Rect pr = p->rect();
    parentSize = {pr.width, pr.height};
  }
  float w = parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

// The point in the parent's space from which the anchored position is measured: the spot in the
// anchor box at this object's own pivot fraction. For a parent spanning -100 to 100, anchors 0 to
// 1 and pivot 0.25, it is -50.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return Mix(lo, hi, pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
  if (!Settle()) return hasPending_ ? pendingPosition_ : Vec2{};
  Vec3 lp = owner_->transform().localPosition();
  return Vec2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (!owner_) {
    hasPending_ = true;
    pendingPosition_ = p;
    return;
  }
  // Drops any older waiting position, which the next Settle would otherwise put over this one.
  hasPending_ = false;
  Vec2 ref = AnchorReference();
  Transform& t = owner_->transform();
  Vec3 lp = t.localPosition();
  t.SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

// Anchored positions are saved before the change and set again after it, because the change moves
// the reference points. If a parent with pivot 0.5 grows from 100 to 200, a child anchored to its
// right edge at -10 goes from local 40 to 90. The walk covers everything inside, so the setters
// return early when nothing changes.
template <class F>
void RectTransform::ChangeGeometry(F&& change) {
  if (!Settle()) {
    change();
    return;
  }
  std::vector<std::pair<RectTransform*, Vec2>> saved;
  saved.emplace_back(this, anchoredPosition());
  CollectInside(*owner_, saved);
  change();
  for (auto& [rt, pos] : saved) rt->SetAnchoredPosition(pos);
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (v == anchorMin_) return;
  ChangeGeometry([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vec2 v) {
  if (v == anchorMax_) return;
  ChangeGeometry([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Sets both in one change, so the objects inside are walked once.
  ChangeGeometry([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vec2 v) {
  if (v == pivot_) return;
  // The anchored position is kept, so the rectangle itself shifts: with point anchors and width
  // 100, going from pivot 0.5 to 0 moves it 50 to the right.
  ChangeGeometry([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vec2 v) {
  if (v == sizeDelta_) return;
  ChangeGeometry([&] { sizeDelta_ = v; });
}

// The anchor corners stretch with the parent; what lies beyond them is sizeDelta.
Vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vec2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vec2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Measured before the size changes. The position moves along so that the opposite corner stays
  // put: with width 100, pivot 0.5 and position 0, a new minimum of -30 gives d 20, width 80 and
  // position 10, and the maximum is still 50.
  Vec2 d = v - offsetMin();
  SetSizeDelta(sizeDelta_ - d);
  SetAnchoredPosition(anchoredPosition() + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(anchoredPosition() + Vec2{d.x * pivot_.x, d.y * pivot_.y});
}

// Solves rect() for sizeDelta: a size of 50 across a parent of 200 with anchors 0 to 1 needs -150.
// The other axis keeps its value.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 parentSize{};
  if (RectTransform* p = parentRect()) parentSize = {p->rect().width, p->rect().height};
  Vec2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::StretchToParent() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

// Runs from the lower left corner to the upper left, upper right and lower right, with y pointing
// up.
void RectTransform::GetLocalCorners(Vec3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  GetLocalCorners(corners);
  if (!owner_) return;
  Mat4 m = owner_->transform().localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

// The point found may lie outside the rectangle; only the plane is tested. On failure localPoint
// is left as it was.
bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                       Vec2& localPoint) {
  if (!rect.owner_) return false;
  // Overlay canvases face the screen: the ray runs straight into it along +z.
  Mat4 toLocal = rect.owner_->transform().worldToLocalMatrix();
  Vec3 o = toLocal.MultiplyPoint({screenPoint.x, screenPoint.y, 0});
  Vec3 d = toLocal.MultiplyVector({0, 0, 1});
  // A rectangle turned edge-on runs along the ray, so there is no single crossing and the division
  // below would blow up.
  if (std::fabs(d.z) < 1e-6f) return false;
  float t = -o.z / d.z;
  localPoint = {o.x + d.x * t, o.y + d.y * t};
  return true;
}

bool RectTransform::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                       Vec3& worldPoint) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  worldPoint = rect.owner_->transform().TransformPoint({local.x, local.y, 0});
  return true;
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

void RectTransform::Serialize(FieldVisitor& v) {
  Vec2 aMin = anchorMin_, aMax = anchorMax_, pv = pivot_, size = sizeDelta_, pos = anchoredPosition();
  Field(v, "anchorMin", aMin);
  Field(v, "anchorMax", aMax);
  Field(v, "pivot", pv);
  Field(v, "sizeDelta", size);
  Field(v, "anchoredPosition", pos);
  if (!v.reading()) return;
  // Reading goes through the setters so that the objects inside keep their anchored positions. The
  // position comes last, because each setter before it puts the old one back.
  SetAnchors(aMin, aMax);
  SetPivot(pv);
  SetSizeDelta(size);
  SetAnchoredPosition(pos);
}

// Calling it again returns the component already there, so Awake methods and accessors can all use
// it.
RectTransform& EnsureRectTransform(GameObject& g) {
  if (auto* rt = g.GetComponent<RectTransform>()) return *rt;
  return *g.AddComponent<RectTransform>();
}

}  // namespace engine
