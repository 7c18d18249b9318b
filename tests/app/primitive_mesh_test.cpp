#include "engine/sdl/primitive_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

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
    for (int segments : {8, 12, 16, 20, 24}) {
      TriangleMesh m;
      BuildPrimitive(shape, {0.6f, 2.0f, 0.8f}, {0.1f, -0.2f, 0.3f}, 1, m, segments);
      ASSERT_FALSE(m.triangles.empty());
      for (const auto& t : m.triangles) {
        Vec3 n = TriangleNormal(m, t);
        if (n.Length() < 1e-7f) continue;  // a sliver at a pole
        for (uint32_t v : t)
          ASSERT_GT(Vec3::Dot(n, m.vertices[v].normal), 0) << "shape " << int(shape) << ", " << segments << " segments";
      }
    }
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
  } cases[] = {{0, 8}, {3, 8}, {10, 12}, {20, 16}, {40, 20}, {80, 24}, {1e6f, 24}};
  for (const Case& c : cases) EXPECT_EQ(RoundSegmentsFor(c.radiusPixels), c.segments) << c.radiusPixels;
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
