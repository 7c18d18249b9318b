/*
 * Places a polyline's points in world space and derives its bounds, triangle count and saved
 * fields from them.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/assets/serialize.h"

namespace engine {

// An index out of range reads as the zero vector, which in local space becomes the object's
// origin.
Vec3 LineRenderer::WorldPosition(int i) const {
  Vec3 p = GetPosition(i);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

RenderBounds LineRenderer::bounds() const {
  if (positions.empty()) return Renderer::bounds();
  Vec3 first = WorldPosition(0);
  RenderBounds b{first, first};
  for (int i = 1; i < positionCount(); ++i) {
    Vec3 p = WorldPosition(i);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

int LineRenderer::triangleCount() const {
  // Two triangles a segment: 4 points give 3 segments and 6 triangles, or 8 when looped. Two
  // points get no closing segment, as it would retrace the first; an empty line gives -1, reported
  // as 0.
  int segments = positionCount() - 1 + (loop && positionCount() > 2 ? 1 : 0);
  return segments > 0 ? segments * 2 : 0;
}

void LineRenderer::Serialize(FieldVisitor& v) {
  Renderer::Serialize(v);
  Field(v, "positions", positions);
  Field(v, "useWorldSpace", useWorldSpace);
  Field(v, "loop", loop);
  SerializeEnds(v, *this);
}

}  // namespace engine
