#pragma once
// A row or a column of UI objects: the group places its shown children side
// by side along one axis, in sibling order (left to right, top to bottom),
// `spacing` apart, and centres the run of them in its own rectangle. A hidden
// child takes no room, so hiding a button closes its gap and the others stay
// centred; a child that is itself a group with nothing shown counts as hidden.
//
// Only the position along the axis is set; the other axis is left to the
// child. With `fitSize` the group's own size along the axis follows its
// content (plus the padding at both ends), so a dialog shrinks round what it
// shows. The layout is redone when the group is enabled, as soon as a child
// is shown or hidden, and in any frame in which a child was resized; it does
// not fight a tween that moves a child between such changes.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class LayoutGroup : public Behaviour {
 public:
  using Axis = RectTransform::Axis;

  float spacing = 0;
  // Room kept before the first and after the last child (top and bottom of a
  // column, left and right of a row).
  float paddingStart = 0;
  float paddingEnd = 0;
  bool fitSize = false;

  Axis axis() const { return axis_; }
  // Lays the children out now.
  void Rebuild();
  // True when the group shows at least one child.
  bool HasShownChildren() const;

  void Awake() override { EnsureRectTransform(gameObject()); }
  void OnEnable() override { Rebuild(); }
  // At once, so a button shown or hidden is where it is drawn before the next frame.
  void OnChildActiveChanged() override;
  void LateUpdate() override;
  void Serialize(FieldVisitor& v) override;

 protected:
  explicit LayoutGroup(Axis axis) : axis_(axis) {}

 private:
  struct Entry {
    RectTransform* rect;
    float size;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> ShownChildren() const;

  Axis axis_;
  std::vector<Entry> laidOut_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(Axis::Vertical) {}
};

}  // namespace engine
