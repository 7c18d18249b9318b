#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// It sits beside the object's Transform: position, rotation and scale stay in
// the Transform (so tweens and world-space math work on UI objects as on any
// other), and the rectangle reads and writes the Transform's local position.
// `anchoredPosition` is the pivot's offset from the anchor reference point in
// the parent rectangle; when a rectangle changes size, the objects laid out
// inside it keep their anchored positions.
//
// On an overlay canvas the world space is screen pixels (origin bottom-left,
// y up): the root canvas's Transform puts its centre at the screen centre and
// scales by the canvas scale factor.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Canvas;
class FieldVisitor;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  // The anchored position is kept, so the rectangle moves around its pivot.
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 p);
  // Corner offsets from the anchor corners (stretching layouts).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Stretches over the whole parent.
  void StretchToParent();

  // The rectangle in its own local space (pivot at the origin).
  Rect rect() const;
  // Corners in world space (screen pixels on an overlay canvas), in the
  // order bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  void GetLocalCorners(Vec3 corners[4]) const;

  RectTransform* parentRect() const;
  // The nearest canvas on this object or a parent; none outside a canvas.
  Canvas* canvas() const;

  // A screen point cast onto the rectangle's plane, in the rectangle's local
  // space; false when the plane is edge-on to the screen.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint, Vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);

  void Awake() override { Settle(); }
  void Serialize(FieldVisitor& v) override;

 private:
  // A rectangle read from data before it was put on an object keeps its
  // anchored position here until it has a Transform to write to.
  bool Settle() const;
  // The point in the parent's local space that anchoredPosition is measured from.
  Vec2 AnchorReference() const;
  // Applies a change of this rectangle's own geometry while every rectangle
  // laid out inside it keeps its anchored position.
  template <class F> void ChangeGeometry(F&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable bool hasPending_ = false;
  mutable Vec2 pendingPosition_{};
};

// The RectTransform of a UI object, added when missing.
RectTransform& EnsureRectTransform(GameObject& g);

}  // namespace engine
