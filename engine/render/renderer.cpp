/*
 * Holds what renderers have in common: material slots, property overrides, default bounds, draw
 * call counts and serialization. Shared materials stay shared until material() or materials() is
 * called, which puts a private clone in the slot and remembers it in ownCopies_. Renderers add
 * themselves to the SceneRenderer on awake and remove themselves on destroy, and report changes
 * that affect its cached counts through CountChanged.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_stats.h"
#include "engine/assets/serialize.h"

namespace engine {

RenderBounds RenderBounds::Transformed(const Mat4& m, Vec3 c, Vec3 s) {
  Vec3 h = s * 0.5f;
  RenderBounds b{m.MultiplyPoint(c), m.MultiplyPoint(c)};
  // The three low bits of i pick the sign on x, y and z, so i = 5 is +x, -y, +z. All eight corners
  // are needed because a rotation can make any of them the extreme: a unit square turned 45
  // degrees reaches about 0.707 from its centre, not 0.5.
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    Vec3 w = m.MultiplyPoint(corner);
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
  }
  return b;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  materials_ = std::move(list);
  CountChanged();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    CountChanged();
  } else {
    // Replacing slot 0 leaves the number of slots, and so the draw calls, as they were; only
    // filling an empty list needs CountChanged.
    materials_[0] = std::move(m);
  }
}

void Renderer::CountChanged() {
  if (World* w = World::TryGet())
    if (SceneRenderer* s = w->FindService<SceneRenderer>()) s->CountChanged();
}

// Callers rule out a null m first, since an expired entry locks to null and would match it.
bool Renderer::IsOwnCopy(const std::shared_ptr<Material>& m) const {
  for (auto& w : ownCopies_)
    if (w.lock() == m) return true;
  return false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  std::erase_if(ownCopies_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
  for (auto& m : materials_) {
    // Copies made earlier are kept, so repeated calls return the same materials and edits to them
    // last.
    if (!m || IsOwnCopy(m)) continue;
    m = m->Clone();
    ownCopies_.push_back(m);
  }
  return materials_;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) return nullptr;
  auto& m = materials_[0];
  if (m && !IsOwnCopy(m)) {
    std::erase_if(ownCopies_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    m = m->Clone();
    ownCopies_.push_back(m);
  }
  return m;
}

Color Renderer::EffectiveColor(int slot, std::string_view name) const {
  // The property block wins over the material for any slot, even one out of range. White is only
  // for a missing material; a material without the property gives clear.
  if (block_.HasColor(name)) return block_.GetColor(name);
  if (slot < 0 || slot >= materialCount() || !materials_[size_t(slot)]) return Color::White();
  return materials_[size_t(slot)]->GetColor(name);
}

RenderBounds Renderer::bounds() const {
  Vec3 p = transform().position();
  return {p, p};
}

int Renderer::drawCallCount() const {
  if (triangleCount() <= 0) return 0;
  // Drawn once per material slot; with no material a default one is used.
  return std::max(1, materialCount());
}

void Renderer::OnAwakeInternal() { World::Get().GetService<SceneRenderer>().Add(this); }

void Renderer::OnDestroyInternal() {
  if (World* w = World::TryGet())
    if (SceneRenderer* s = w->FindService<SceneRenderer>()) s->Remove(this);
}

void Renderer::Awake() {
  // Any World that shows a renderer counts its draws, headless or not.
  World::Get().GetService<SceneRenderer>();
}

void Renderer::Serialize(FieldVisitor& v) {
  // Walked by hand: an absent or empty list keeps the materials set so far
  // (a template may give them in code and only tweak switches here).
  int n = v.BeginList("materials", materialCount());
  if (v.reading()) {
    if (n > 0) {
      std::vector<std::shared_ptr<Material>> loaded;
      for (int i = 0; i < n; ++i) {
        std::string path;
        v.BeginElement(i);
        v.Value("", path);
        v.EndElement();
        // An empty path still takes up a slot, so the materials after it keep their indices.
        loaded.push_back(path.empty() ? nullptr : Material::Load(path));
      }
      SetSharedMaterials(std::move(loaded));
    }
  } else {
    for (int i = 0; i < n && i < materialCount(); ++i) {
      std::string path = materials_[size_t(i)] ? materials_[size_t(i)]->assetPath() : std::string();
      v.BeginElement(i);
      v.Value("", path);
      v.EndElement();
    }
  }
  v.EndList();
  // Read after the list, so when both are given this one replaces slot 0 and the other slots stay.
  if (v.reading()) {  // a one-slot shorthand that templates may use instead of the list
    std::string single;
    Field(v, "material", single);
    if (!single.empty()) SetSharedMaterial(Material::Load(single));
  }
  Field(v, "castShadows", castShadows);
  Field(v, "receiveShadows", receiveShadows);
  Field(v, "sortingOrder", sortingOrder);
}

}  // namespace engine
