#include "engine/sdl/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace engine::sdl {
namespace {

Vec3 TriangleNormal(const TriangleMesh& m, const std::array<uint32_t, 3>& t) {
  Vec3 a = m.vertices[t[0]].position, b = m.vertices[t[1]].position, c = m.vertices[t[2]].position;
  return Vec3::Cross(b - a, c - a);
}

// Culling back faces relies on every triangle of a closed shape turning
// counter-clockwise seen from outside, at every level of detail.
TEST(PrimitiveMesh, TrianglesWindOutwardAtEveryDetail) {
  const MeshShape shapes[] = {MeshShape::Box, MeshShape::Quad, MeshShape::Sphere, MeshShape::Cylinder,
                              MeshShape::Capsule};
  for (MeshShape shape : shapes)
    for (int segments : {8, 12, 16, 20, 24})
      for (int rings : {0, FewestRingsFor(segments)}) {
        TriangleMesh m;
        BuildPrimitive(shape, {0.6f, 2.0f, 0.8f}, {0.1f, -0.2f, 0.3f}, 1, m, segments, rings);
        ASSERT_FALSE(m.triangles.empty());
        for (const auto& t : m.triangles) {
          Vec3 n = TriangleNormal(m, t);
          if (n.Length() < 1e-7f) continue;  // a sliver at a pole
          for (uint32_t v : t)
            ASSERT_GT(Vec3::Dot(n, m.vertices[v].normal), 0)
                << "shape " << int(shape) << ", " << segments << " segments, " << rings << " rings";
        }
      }
}

// One ring for every two segments keeps the rings' edges as near the outline
// as the segments'; full detail keeps the counted rings.
TEST(PrimitiveMesh, FewestRingsHalveTheSegments) {
  const std::pair<int, int> cases[] = {{8, 4}, {12, 6}, {16, 8}, {20, 10}, {24, kSphereRings}, {3, 4}};
  for (auto [segments, rings] : cases) EXPECT_EQ(FewestRingsFor(segments), rings) << segments;
  TriangleMesh fewer, usual;
  BuildPrimitive(MeshShape::Sphere, {1, 1, 1}, {}, 1, fewer, 8, FewestRingsFor(8));
  BuildPrimitive(MeshShape::Sphere, {1, 1, 1}, {}, 1, usual, 8);
  EXPECT_EQ(fewer.triangles.size(), 48u);  // 4 rings of 8, the poles single triangles
  EXPECT_EQ(usual.triangles.size(), 80u);  // 6 rings
}

TEST(PrimitiveMesh, FullDetailHasTheCountedTriangles) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Quad, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule}) {
    TriangleMesh m;
    BuildPrimitive(shape, {1, 2, 1}, {}, 1, m);
    EXPECT_EQ(int(m.triangles.size()), PrimitiveTriangleCount(shape)) << int(shape);
  }
}

TEST(PrimitiveMesh, FewerSegmentsForSmallerOutlines) {
  struct Case {
    float radiusPixels;
    int segments;
    float strayPixels;
  } cases[] = {{0, 8, 1}, {10, 8, 1}, {20, 12, 1}, {40, 16, 1}, {60, 20, 1}, {100, 24, 1}, {1e6f, 24, 1},
               {3, 8, 0.5f}, {10, 12, 0.5f}, {20, 16, 0.5f}, {40, 20, 0.5f}, {80, 24, 0.5f}};
  for (const Case& c : cases)
    EXPECT_EQ(RoundSegmentsFor(c.radiusPixels, c.strayPixels), c.segments) << c.radiusPixels << " " << c.strayPixels;
  // A surface may stray a pixel; an outline's thin rim keeps to half of one.
  EXPECT_EQ(RoundSegmentsFor(20), RoundSegmentsFor(20, kSurfaceStrayPixels));
  EXPECT_LT(kOutlineStrayPixels, kSurfaceStrayPixels);
  TriangleMesh coarse, fine;
  BuildPrimitive(MeshShape::Capsule, {1, 2, 1}, {}, 1, coarse, 8);
  BuildPrimitive(MeshShape::Capsule, {1, 2, 1}, {}, 1, fine, 24);
  EXPECT_LT(coarse.triangles.size() * 4, fine.triangles.size());
  // Odd requests are rounded to what the shapes are built with.
  BuildPrimitive(MeshShape::Sphere, {1, 1, 1}, {}, 1, coarse, 3);
  BuildPrimitive(MeshShape::Sphere, {1, 1, 1}, {}, 1, fine, 8);
  EXPECT_EQ(coarse.triangles.size(), fine.triangles.size());
}

}  // namespace
}  // namespace engine::sdl
