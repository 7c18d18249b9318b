/*
 * Keeps a time-ordered list of world positions that Tick trims and extends while the component is
 * registered with the effects system; the bounds are read from the same list.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/effects_system.h"
#include "engine/assets/serialize.h"

namespace engine {

void TrailRenderer::Tick(float now) {
  // Points are appended in time order, so the expired ones form a prefix and the search can stop
  // at the first live one.
  auto alive = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time < time; });
  points_.erase(points_.begin(), alive);
  if (!emitting) return;
  Vec3 pos = transform().position();
  // Distance is taken from the last recorded point, not the last frame, so slow movement adds up:
  // at 0.1, straight steps of 0.04 record on the third.
  if (points_.empty() || (pos - points_.back().position).Length() >= minVertexDistance) points_.push_back({pos, now});
}

void TrailRenderer::OnEnable() { World::Get().GetService<EffectsSystem>().Add(this); }

void TrailRenderer::OnDisable() {
  // A pooled object comes back elsewhere: no streak from its old place.
  points_.clear();
  if (auto* fx = World::Get().FindService<EffectsSystem>()) fx->Remove(this);
}

RenderBounds TrailRenderer::bounds() const {
  if (points_.empty()) return Renderer::bounds();
  RenderBounds b{points_[0].position, points_[0].position};
  for (auto& p : points_) {
    b.min = {std::min(b.min.x, p.position.x), std::min(b.min.y, p.position.y), std::min(b.min.z, p.position.z)};
    b.max = {std::max(b.max.x, p.position.x), std::max(b.max.y, p.position.y), std::max(b.max.z, p.position.z)};
  }
  return b;
}

void TrailRenderer::Serialize(FieldVisitor& v) {
  Renderer::Serialize(v);
  Field(v, "time", time);
  SerializeEnds(v, *this);
  Field(v, "minVertexDistance", minVertexDistance);
  Field(v, "emitting", emitting);
}

}  // namespace engine
