#pragma once
// A scroll view: its content rectangle moves under a viewport when dragged.
//
// Normalised positions run from 0 to 1 on each axis: 0 shows the left
// (bottom) end of the content, 1 the right (top) end. Content no larger than
// the viewport on an axis reads 0 there (1 when it sits past the view's start).
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds an overshoot takes to settle (about)
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of velocity left after one second

  UIEvent<Vec2> onValueChanged;
  UIEvent<const PointerEventData&> onBeginDrag;
  UIEvent<const PointerEventData&> onDrag;
  UIEvent<const PointerEventData&> onEndDrag;

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Serialize(FieldVisitor& v) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* viewRect() const;
  // Both in the view's local space; the content's grown to the view's size
  // where it is smaller, around its pivot.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content, moved by delta (view space), would have to move
  // back to stay within the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float v);
  // Conversions of movements between view space and the content's parent space.
  Vec2 ViewToContentParent(Vec2 d) const;
  Vec2 ContentParentToView(Vec2 d) const;
  void SetContentAnchoredPosition(Vec2 p);
  bool PointerInView(Vec2 screenPos, Vec2& local) const;

  bool dragging_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  Vec2 velocity_{};
  Vec2 prevPosition_{};
};

}  // namespace engine
