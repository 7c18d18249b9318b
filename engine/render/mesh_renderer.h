#pragma once
// A renderer of one primitive mesh (box, cylinder, sphere, capsule, quad).
// Authored models are stand-ins: a primitive sized to the model's box.
#include <string_view>

#include "engine/render/renderer.h"

namespace engine {

enum class MeshShape { None, Box, Cylinder, Sphere, Capsule, Quad };

std::string_view MeshShapeName(MeshShape s);
// Unknown names read as None.
MeshShape MeshShapeFromName(std::string_view name);
// Triangles of the engine's generated primitive meshes; a GPU back end builds
// its meshes with the same counts so the statistics agree with the headless pass.
int PrimitiveTriangleCount(MeshShape s);

class MeshRenderer : public Renderer {
 public:
  MeshShape shape() const { return shape_; }
  void SetShape(MeshShape s);
  Vec3 meshSize{1, 1, 1};  // the primitive's box in local units (a quad ignores z)
  Vec3 meshOffset{};       // the box centre in local units

  RenderBounds bounds() const override;
  int triangleCount() const override { return PrimitiveTriangleCount(shape_); }
  bool countVaries() const override { return false; }
  void Serialize(FieldVisitor& v) override;

 private:
  MeshShape shape_ = MeshShape::Box;
};

// A figure's deforming mesh; drawn like a mesh renderer here.
class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace engine
