/*
 * Lines up a group's shown children along one axis and remembers which children it placed and at
 * what size. Rebuild does the placing; enabling the group or showing or hiding a child calls it
 * directly, while LateUpdate calls it when the remembered list no longer matches. Nested groups
 * are asked whether they show anything, so empty ones take no room.
 */
#include "engine/ui/layout_group.h"

#include "engine/assets/serialize.h"

namespace engine {

namespace {

float On(Vec2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

float SizeOn(const Rect& r, RectTransform::Axis axis) {
  return axis == RectTransform::Axis::Horizontal ? r.width : r.height;
}

}  // namespace

std::vector<LayoutGroup::Entry> LayoutGroup::ShownChildren() const {
  std::vector<Entry> shown;
  const Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject& child = self.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    RectTransform* rect = child.GetComponent<RectTransform>();
    if (!rect) continue;
    if (const LayoutGroup* inner = child.GetComponent<LayoutGroup>(); inner && !inner->HasShownChildren()) continue;
    shown.push_back({rect, SizeOn(rect->rect(), axis_)});
  }
  return shown;
}

// Looks down through nested groups and stops at the first shown child that is not a group, so
// groups holding only empty groups count as empty.
bool LayoutGroup::HasShownChildren() const {
  const Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject& child = self.GetChild(i)->gameObject();
    if (!child.activeSelf() || !child.GetComponent<RectTransform>()) continue;
    const LayoutGroup* inner = child.GetComponent<LayoutGroup>();
    if (!inner || inner->HasShownChildren()) return true;
  }
  return false;
}

void LayoutGroup::Rebuild() {
  RectTransform* own = GetComponent<RectTransform>();
  if (!own) return;
  std::vector<Entry> shown = ShownChildren();
  float content = 0;
  for (const Entry& e : shown) content += e.size;
  // There is one gap fewer than there are children: sizes 100 and 60 with spacing 10 make 170.
  if (shown.size() > 1) content += spacing * static_cast<float>(shown.size() - 1);
  // Must come before the box is read below, because it changes the box.
  if (fitSize) own->SetSizeWithCurrentAnchors(axis_, content + paddingStart + paddingEnd);

  const Rect box = own->rect();
  const bool horizontal = axis_ == Axis::Horizontal;
  // Along a row x grows from the start; down a column y falls from it.
  const float start = horizontal ? box.x + paddingStart : box.y + box.height - paddingStart;
  const float end = horizontal ? box.x + box.width - paddingEnd : box.y + paddingEnd;
  const float middle = (start + end) * 0.5f;
  const float direction = horizontal ? 1.0f : -1.0f;
  // Sizes 100 and 60 with spacing 10, centred on 0, start at -85. The centres fall at -35 and 55,
  // and the run ends at 85.
  float cursor = middle - direction * content * 0.5f;
  for (const Entry& e : shown) {
    const float centre = cursor + direction * e.size * 0.5f;
    // The child's position is its pivot's; its centre lies half a size from it.
    const float pivotAt = centre + (On(e.rect->pivot(), axis_) - 0.5f) * e.size;
    Vec3 p = e.rect->transform().localPosition();
    (horizontal ? p.x : p.y) = pivotAt;
    e.rect->transform().SetLocalPosition(p);
    cursor += direction * (e.size + spacing);
  }
  // LateUpdate compares against this list; without it the group would be laid out again every
  // frame.
  laidOut_ = std::move(shown);
}

void LayoutGroup::OnChildActiveChanged() {
  // Rebuilds this group first, since with fitSize its own size may change and the outer group
  // measures it.
  if (isActiveAndEnabled()) Rebuild();
  // A group inside a group: its parent may now show or hide it.
  if (GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr)
    if (LayoutGroup* outer = parent->GetComponent<LayoutGroup>(); outer && outer->isActiveAndEnabled()) outer->Rebuild();
}

void LayoutGroup::LateUpdate() {
  // Compares children, order and sizes but not positions, so a child that was merely moved stays
  // where it is.
  if (ShownChildren() != laidOut_) Rebuild();
}

void LayoutGroup::Serialize(FieldVisitor& v) {
  Field(v, "spacing", spacing);
  Field(v, "paddingStart", paddingStart);
  Field(v, "paddingEnd", paddingEnd);
  Field(v, "fitSize", fitSize);
}

}  // namespace engine
