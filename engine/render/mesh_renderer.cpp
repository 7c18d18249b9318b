#include "engine/render/mesh_renderer.h"

#include <array>
#include <string>

#include "engine/assets/serialize.h"

namespace engine {
namespace {

constexpr std::array<std::pair<MeshShape, std::string_view>, 6> kShapeNames{{
    {MeshShape::None, "None"},
    {MeshShape::Box, "Box"},
    {MeshShape::Cylinder, "Cylinder"},
    {MeshShape::Sphere, "Sphere"},
    {MeshShape::Capsule, "Capsule"},
    {MeshShape::Quad, "Quad"},
}};

// Tessellation of the generated primitives.
constexpr int kRoundSegments = 24;  // around the axis
constexpr int kSphereRings = 16;    // pole to pole

}  // namespace

std::string_view MeshShapeName(MeshShape s) {
  for (auto& [shape, name] : kShapeNames)
    if (shape == s) return name;
  return "None";
}

MeshShape MeshShapeFromName(std::string_view name) {
  for (auto& [shape, n] : kShapeNames)
    if (n == name) return shape;
  return MeshShape::None;
}

int PrimitiveTriangleCount(MeshShape s) {
  // A sphere: two triangles per quad of the middle rings, one per segment at each pole.
  constexpr int sphere = kRoundSegments * 2 * (kSphereRings - 2) + 2 * kRoundSegments;
  switch (s) {
    case MeshShape::None: return 0;
    case MeshShape::Box: return 12;
    case MeshShape::Quad: return 2;
    case MeshShape::Cylinder: return kRoundSegments * 2 + kRoundSegments * 2;  // side and two cap fans
    case MeshShape::Sphere: return sphere;
    case MeshShape::Capsule: return sphere + kRoundSegments * 2;  // two half spheres and the side
  }
  return 0;
}

RenderBounds MeshRenderer::bounds() const {
  if (shape_ == MeshShape::None) return Renderer::bounds();
  Vec3 size = meshSize;
  if (shape_ == MeshShape::Quad) size.z = 0;
  return RenderBounds::Transformed(transform().localToWorldMatrix(), meshOffset, size);
}

void MeshRenderer::SetShape(MeshShape s) {
  if (s == shape_) return;
  shape_ = s;
  CountChanged();
}

void MeshRenderer::Serialize(FieldVisitor& v) {
  Renderer::Serialize(v);
  std::string name(MeshShapeName(shape_));
  Field(v, "shape", name);
  if (v.reading()) SetShape(MeshShapeFromName(name));
  Field(v, "meshSize", meshSize);
  Field(v, "meshOffset", meshOffset);
}

}  // namespace engine
