/*
 * Computes the scroll position that puts an item in the middle of a scroll view's viewport and
 * tweens the view there. Awake looks up the view, its content and its viewport. CenterOnItem then
 * takes its goal from CenteredPosition, which compares the WorldCenter of the item with that of
 * the viewport.
 */
#include "foundation/scroll_center_on_item.h"

#include <algorithm>

#include "engine/assets/serialize.h"

void ScrollCenterOnItem::Awake() {
  scrollRect = GetComponent<engine::ScrollRect>();
  if (engine::ScrollRect* view = scrollRect.get()) {
    contentTransform = view->content;
    // A view with no viewport set falls back to this object's own rectangle.
    viewPointTransform = view->viewport ? view->viewport : engine::Ref<engine::RectTransform>(
                                                                GetComponent<engine::RectTransform>());
  }
}

engine::Vec3 ScrollCenterOnItem::WorldCenter(const engine::RectTransform& r) {
  const engine::Vec3 local = r.transform().localPosition();
  const engine::Rect size = r.rect();
  const engine::Vec2 pivot = r.pivot();
  // localPosition places the pivot, so the offset leads from there to the middle: with width 100,
  // a pivot of 0 adds 50 and a pivot of 0.5 adds nothing.
  const engine::Vec3 centre{local.x + (0.5f - pivot.x) * size.width, local.y + (0.5f - pivot.y) * size.height,
                            local.z};
  const engine::Transform* parent = r.transform().parent();
  return parent ? parent->TransformPoint(centre) : centre;
}

engine::Vec2 ScrollCenterOnItem::CenteredPosition(const engine::RectTransform& target) const {
  const engine::ScrollRect* view = scrollRect.get();
  const engine::RectTransform* content = contentTransform.get();
  const engine::RectTransform* viewport = viewPointTransform.get();
  if (!view || !content || !viewport) return {};
  const engine::Transform& space = view->transform();
  const engine::Vec3 item = space.InverseTransformPoint(WorldCenter(target));
  const engine::Vec3 middle = space.InverseTransformPoint(WorldCenter(*viewport));
  const engine::Vec2 now = view->normalizedPosition();
  const engine::Rect c = content->rect();
  const engine::Rect v = viewport->rect();
  auto axis = [](float position, float gap, float contentSize, float viewSize) {
    const float room = contentSize - viewSize;
    if (room <= 0) return position;  // nothing to scroll on this axis
    // With content 1000 and view 400, room is 600. An item 150 right of the middle gives a gap of
    // -150, so 0.5 becomes 0.75.
    return std::clamp(position - gap / room, 0.0f, 1.0f);
  };
  return {axis(now.x, middle.x - item.x, c.width, v.width), axis(now.y, middle.y - item.y, c.height, v.height)};
}

void ScrollCenterOnItem::CenterOnItem(engine::RectTransform& target) {
  engine::ScrollRect* view = scrollRect.get();
  // Without this check, the {} that CenteredPosition returns for a missing part would become the
  // tween's goal.
  if (!view || !contentTransform || !viewPointTransform) return;
  const engine::Vec2 end = CenteredPosition(target);
  // The tween's callbacks test this handle on each call, because the view may be destroyed before
  // the tween ends.
  engine::Ref<engine::ScrollRect> handle = view;
  engine::To(
      view, [handle] { return handle ? handle->normalizedPosition() : engine::Vec2{}; },
      [handle](engine::Vec2 p) {
        if (handle) handle->SetNormalizedPosition(p);
      },
      end, duration);
}

void ScrollCenterOnItem::Serialize(engine::FieldVisitor& v) { engine::Field(v, "duration", duration); }
