#pragma once
// Primitive meshes built on the CPU for the drawing back end. At full detail
// they have the tessellation the engine counts (see PrimitiveTriangleCount):
// 24 segments around, 16 rings pole to pole; a round shape small on screen
// may be built with fewer segments and rings (RoundSegmentsFor,
// FewestRingsFor). Flat faces may be cut into a grid (the GL renderer, with
// its depth buffer, keeps them whole).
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
  bool facetted = false;     // every face flat: its corners share one normal (set by whoever needs it)
  // The mesh's parts, one for each surface material slot: part 0 is the
  // triangles before `secondPart`, part 1 those from it on (0: one part, the
  // whole mesh). A box's second part is its top and front; round shapes and
  // quads are one part.
  size_t secondPart = 0;
  size_t partCount() const { return secondPart > 0 && secondPart < triangles.size() ? 2 : 1; }
  void Clear() {
    vertices.clear();
    triangles.clear();
    doubleSided = false;
    facetted = false;
    secondPart = 0;
  }
};

inline constexpr int kRoundSegments = 24;
inline constexpr int kSphereRings = 16;
inline constexpr int kMinRoundSegments = 8;

// How far (output pixels) a straight edge may stray from the true outline:
// a pixel on a lit surface does not show, but the thin rim of an outline
// shell would thin and thicken by as much, so it keeps to half of one.
inline constexpr float kSurfaceStrayPixels = 1.0f;
inline constexpr float kOutlineStrayPixels = 0.5f;

// The segments around a round shape whose radius covers `radiusPixels` output
// pixels: few enough to be cheap, enough that no straight edge strays more
// than `strayPixels` from the true outline. A multiple of four from
// kMinRoundSegments to kRoundSegments.
int RoundSegmentsFor(float radiusPixels, float strayPixels = kSurfaceStrayPixels);

// The primitive filling the local box (centre `offset`, size `size`); boxes
// and quads have each face cut into grid x grid cells (grid >= 1). Round
// shapes have `segments` around (clamped to kMinRoundSegments..kRoundSegments,
// a multiple of four) and `rings` pole to pole (even, 4..kSphereRings; 0:
// two for every three segments). Triangles wind counter-clockwise seen from outside.
void BuildPrimitive(MeshShape shape, Vec3 size, Vec3 offset, int grid, TriangleMesh& out,
                    int segments = kRoundSegments, int rings = 0);

// The fewest rings pole to pole that stray from a round outline no further
// than `segments` around do: a ring turns through half the angle of a segment.
// Good for a shape scaled alike in height and width; full detail keeps kSphereRings.
int FewestRingsFor(int segments);

}  // namespace engine::sdl
