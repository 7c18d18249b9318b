/*
 * Checks the overlap test between spheres, oriented boxes and capsules with one table of shape
 * pairs. The pairs sit close to the contact distance on either side, so a small error in the
 * distance or axis computation flips a result.
 */
#include <gtest/gtest.h>

#include "engine/core/geometry.h"

using namespace engine;

namespace {

TEST(ShapeOverlap, Table) {
  // Builds an oriented box from its centre, half extents and rotation; the three axes are the
  // world axes turned by r, so they stay unit length and perpendicular.
  auto box = [](Vec3 c, Vec3 half, Quat r = {}) {
    OrientedBox b;
    b.center = c;
    b.axis[0] = r * Vec3::Right();
    b.axis[1] = r * Vec3::Up();
    b.axis[2] = r * Vec3::Forward();
    b.half = half;
    return Shape{b};
  };
  Quat turned = Quat::Euler(0, 45, 0);
  // Touching counts as overlap: radii 1 + 1 at distance 2. For the sphere near the corner the gap
  // is sqrt(0.5) = 0.707, more than its radius of 0.6. The capsule at height 2 is 0.4 above the
  // box top at 1.6, so radius 0.5 hits and 0.3 misses.
  struct Case {
    const char* what;
    Shape a, b;
    bool overlap;
  } cases[] = {
      {"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
      {"spheres apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.01f, 0, 0}, 1}, false},
      {"boxes apart", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), box({1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
      // The turned box reaches sqrt(0.5) = 0.707 along x.
      {"turned box corner reaches", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
       box({1.15f, 0, 0}, {0.5f, 0.5f, 0.5f}, turned), true},
      {"turned box corner short", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
       box({1.25f, 0, 0}, {0.5f, 0.5f, 0.5f}, turned), false},
      // Only an edge-edge axis separates these two.
      {"turned boxes edge to edge", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(45, 0, 0)),
       box({0, 1.3f, 1.3f}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 45, 0)), false},
      {"sphere near box corner", box({0, 0, 0}, {1, 1, 1}), Sphere{{1.5f, 1.5f, 0}, 0.6f}, false},
      {"sphere on box face", box({0, 0, 0}, {1, 1, 1}), Sphere{{1.5f, 0, 0}, 0.6f}, true},
      {"capsule across box", Capsule{{-3, 2, 0}, {3, 2, 0}, 0.5f}, box({0, 0, 0}, {1, 1.6f, 1}), true},
      {"capsule above box", Capsule{{-3, 2, 0}, {3, 2, 0}, 0.3f}, box({0, 0, 0}, {1, 1.6f, 1}), false},
      {"capsule diagonal past box corner", Capsule{{0, 3, 0}, {3, 0, 0}, 0.1f}, box({0, 0, 0}, {1, 1, 1}), false},
      {"capsules crossing", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.2f}, Capsule{{0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f}, true},
      {"capsules skew apart", Capsule{{-1, 0, 0}, {1, 0, 0}, 0.2f}, Capsule{{0, -1, 0.5f}, {0, 1, 0.5f}, 0.2f},
       false},
      {"sphere beside capsule end", Capsule{{0, 0, 0}, {0, 2, 0}, 0.5f}, Sphere{{0, 3, 0}, 0.6f}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.what;
    // The answer must not depend on argument order, even where the two shapes differ in kind.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
  }
}

}  // namespace
