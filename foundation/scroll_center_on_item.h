#pragma once
// Scrolls a scroll view so that one of its content's children sits in the
// middle of the viewport.
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

class ScrollCenterOnItem : public engine::Behaviour {
 public:
  float duration = 0.3f;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> contentTransform;
  engine::Ref<engine::RectTransform> viewPointTransform;

  void Awake() override;

  // Animates the normalised position over `duration`; does nothing without a
  // scroll view and content.
  void CenterOnItem(engine::RectTransform& target);
  // The normalised position that centres target, each axis clamped to 0..1;
  // an axis whose content is no larger than the viewport keeps its position.
  engine::Vec2 CenteredPosition(const engine::RectTransform& target) const;

  // The centre of a rectangle in world space.
  static engine::Vec3 WorldCenter(const engine::RectTransform& r);

  void Serialize(engine::FieldVisitor& v) override;
};
