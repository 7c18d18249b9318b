/*
 * Fits root canvases to the screen, lists graphics in draw order and answers alpha, tap and mask
 * questions by walking from an object up through its parents. Refresh stores the scale on the root
 * alone, and nested canvases read it from there, so the root has to be refreshed before the factor
 * means anything. The draw list is gathered depth first from each root and then sorted by order.
 * Parent and root lookups are made afresh on each call, so they follow re-parenting and switching.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/assets/serialize.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The search starts at the parent, so a canvas on g itself doesn't count. Disabled canvases are
// passed over, which makes a canvas below a switched-off one a root in its own right.
Canvas* EnabledCanvasAbove(const GameObject& g) {
  for (GameObject* p = g.parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

struct DrawEntry {
  Graphic* graphic;
  int order;
};

// Adds an object's own graphics before those of its children, so children draw over their parent
// and later siblings over earlier ones. An inactive object cuts off its whole subtree.
void CollectGraphics(GameObject& g, int order, std::vector<DrawEntry>& out) {
  if (g.destroyed() || !g.activeInHierarchy()) return;
  for (auto& c : g.components())
    if (auto* gr = detail::ComponentAs<Graphic>(c.get()); gr && !gr->destroyed() && gr->enabled())
      out.push_back({gr, order});
  for (size_t i = 0; i < g.children().size(); ++i) {
    GameObject& child = *g.children()[i];
    int childOrder = order;
    if (auto* c = child.GetComponent<Canvas>()) {
      if (!c->enabled()) continue;  // a switched-off canvas shows nothing below it
      if (c->overrideSorting) childOrder = c->sortingOrder;
    }
    CollectGraphics(child, childOrder, out);
  }
}

}  // namespace

// ---- Canvas ----

float Canvas::ComputeScaleFactor(ScaleMode mode, Vec2 reference, float match, float constant, Vec2 screen) {
  // A zero or negative constant falls back to 1, because Refresh divides the screen size by the
  // result.
  if (mode == ScaleMode::ConstantPixelSize) return constant > 0 ? constant : 1;
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending in log space keeps the scale between the two ratios symmetric.
  float logW = std::log2(screen.x / reference.x);
  float logH = std::log2(screen.y / reference.y);
  // With a 1080x1920 reference and a 2160x960 screen the ratios are 2 and 0.5, their logs 1 and
  // -1. A match of 0.5 blends these to 0, giving scale 1, where a plain average of the ratios
  // would give 1.25.
  return std::exp2(Lerp(logW, logH, Clamp01(match)));
}

float Canvas::ComputeScaleFactor(ScaleMode mode, ScreenMatchMode fit, Vec2 reference, float match, float constant,
                                 Vec2 screen) {
  if (mode == ScaleMode::ScaleWithScreenSize && fit != ScreenMatchMode::MatchWidthOrHeight && reference.x > 0 &&
      reference.y > 0 && screen.x > 0 && screen.y > 0) {
    float w = screen.x / reference.x, h = screen.y / reference.y;
    // For a 1080x1920 reference on a 2160x2880 screen the ratios are 2 and 1.5: Expand takes 1.5,
    // Shrink takes 2.
    return fit == ScreenMatchMode::Expand ? std::min(w, h) : std::max(w, h);
  }
  return ComputeScaleFactor(mode, reference, match, constant, screen);
}

bool Canvas::isRootCanvas() const { return !EnabledCanvasAbove(gameObject()); }

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  while (Canvas* up = EnabledCanvasAbove(root->gameObject())) root = up;
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  // Refresh skips nested canvases, so their own scaleFactor_ isn't kept up to date and must not be
  // read here.
  return root->scaleFactor_;
}

int Canvas::effectiveSortingOrder() const {
  // Climbs to the nearest canvas that overrides sorting, or else to the root, the same order
  // CollectGraphics hands down.
  for (const Canvas* c = this; c; c = EnabledCanvasAbove(c->gameObject()))
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
  return sortingOrder;
}

RectTransform& Canvas::rectTransform() const { return EnsureRectTransform(gameObject()); }

void Canvas::Refresh() {
  if (destroyed() || !isRootCanvas()) return;
  World* w = World::TryGet();
  if (!w) return;
  Screen& screen = w->GetService<Screen>();
  Vec2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  // Must be set before the size and scale below, which both use it. On a 2160x4800 screen with a
  // 1080x1920 reference and match 0 the factor is 2, the size 1080x2400 units and the centre
  // (1080, 2400) pixels.
  scaleFactor_ =
      ComputeScaleFactor(scaleMode, screenMatchMode, referenceResolution, matchWidthOrHeight, constantScaleFactor, size);
  RectTransform& rt = rectTransform();
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0.5f, 0.5f});
  rt.SetSizeDelta(size / scaleFactor_);
  Transform& t = transform();
  t.SetRotation(Quat{});
  t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
  t.SetPosition({size.x / 2, size.y / 2, 0});
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) roots.push_back(c);
  return roots;
}

void Canvas::ForceUpdateCanvases(World& world) {
  for (Canvas* c : RootCanvases(world)) c->Refresh();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder(World& world) {
  std::vector<DrawEntry> entries;
  for (Canvas* root : RootCanvases(world)) CollectGraphics(root->gameObject(), root->sortingOrder, entries);
  // The sort has to be stable: graphics of equal order keep the hierarchy order they were
  // collected in.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DrawEntry& a, const DrawEntry& b) { return a.order < b.order; });
  std::vector<Graphic*> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.graphic);
  return out;
}

void Canvas::Awake() { EnsureRectTransform(gameObject()); }

void Canvas::OnEnable() {
  Refresh();
  // Controls on a canvas need the event system to receive taps.
  if (World* w = World::TryGet()) w->GetService<EventSystem>();
}

void Canvas::Serialize(FieldVisitor& v) {
  FieldEnum(v, "scaleMode", scaleMode);
  Field(v, "referenceResolution", referenceResolution);
  Field(v, "matchWidthOrHeight", matchWidthOrHeight);
  FieldEnum(v, "screenMatchMode", screenMatchMode);
  Field(v, "constantScaleFactor", constantScaleFactor);
  Field(v, "sortingOrder", sortingOrder);
  Field(v, "overrideSorting", overrideSorting);
}

// ---- CanvasGroup ----

namespace {

// Visits the enabled groups from g upwards until one ignores its parents.
// (Walks the component lists directly: this runs for every graphic on every ray cast.)
template <class F>
void ForEachGroup(const GameObject& g, F&& f) {
  for (const GameObject* o = &g; o; o = o->parent()) {
    bool stop = false;
    for (auto& c : o->components()) {
      const CanvasGroup* cg = detail::ComponentAs<CanvasGroup>(c.get());
      if (!cg || cg->destroyed() || !cg->enabled()) continue;
      f(*cg);
      stop = stop || cg->ignoreParentGroups;
    }
    // Checked only after all components of the object, so every enabled group beside the one that
    // ignores its parents still counts.
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& g) {
  float a = 1;
  // Each alpha is clamped before multiplying, so a group at 2 can't cancel a parent at 0.5: the
  // result is 0.5, not 1.
  ForEachGroup(g, [&](const CanvasGroup& cg) { a *= Clamp01(cg.alpha); });
  return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& cg) { ok = ok && cg.blocksRaycasts; });
  return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject& g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& cg) { ok = ok && cg.interactable; });
  return ok;
}

void CanvasGroup::Serialize(FieldVisitor& v) {
  Field(v, "alpha", alpha);
  Field(v, "interactable", interactable);
  Field(v, "blocksRaycasts", blocksRaycasts);
  Field(v, "ignoreParentGroups", ignoreParentGroups);
}

// ---- RectMask2D ----

bool RectMask2D::MasksContain(const GameObject& g, Vec2 screenPoint) {
  // Starts at g itself and, unlike the group walk, has nothing that ends it early except a mask
  // that misses the point. A mask without a RectTransform clips nothing.
  for (const GameObject* o = &g; o; o = o->parent())
    for (auto& c : o->components()) {
      const RectMask2D* m = detail::ComponentAs<RectMask2D>(c.get());
      if (!m || m->destroyed() || !m->enabled()) continue;
      auto* rt = o->GetComponent<RectTransform>();
      if (rt && !RectTransform::RectangleContainsScreenPoint(*rt, screenPoint)) return false;
    }
  return true;
}

Rect RectMask2D::screenRect() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Vec3 c[4];
  rt->GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // All four corners are compared, since a rotated or flipped rectangle may have its extremes at
  // any of them.
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
