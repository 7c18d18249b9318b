#pragma once
// Primitive meshes built on the CPU for the drawing back end, with the same
// tessellation the engine counts (see PrimitiveTriangleCount): 24 segments
// around, 16 rings pole to pole. Flat faces may be cut into a grid (the GL
// renderer, with its depth buffer, keeps them whole).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace engine::sdl {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;  // outward, unit length
};

struct TriangleMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
  bool doubleSided = false;  // a quad is seen from both sides
  void Clear() {
    vertices.clear();
    triangles.clear();
    doubleSided = false;
  }
};

inline constexpr int kRoundSegments = 24;
inline constexpr int kSphereRings = 16;

// The primitive filling the local box (centre `offset`, size `size`); boxes
// and quads have each face cut into grid x grid cells (grid >= 1).
void BuildPrimitive(MeshShape shape, Vec3 size, Vec3 offset, int grid, TriangleMesh& out);

}  // namespace engine::sdl
