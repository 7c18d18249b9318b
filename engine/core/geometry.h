#pragma once
// World-space shapes and the tests between them: rays against shapes, shape
// overlaps, bounds and closest points. Pure math; colliders build these shapes
// from their transforms and the physics service runs the tests.
#include <optional>
#include <variant>

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box given by its corners.
struct Bounds {
  Vec3 min, max;
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return size() * 0.5f; }
  bool Contains(Vec3 p) const;
  bool Intersects(const Bounds& o) const;
};

// A box with its own axes (unit length) and half extents along them.
struct OrientedBox {
  Vec3 center;
  Vec3 axis[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  Vec3 half;
};

struct Sphere {
  Vec3 center;
  float radius = 0;
};

// The points within radius of the segment a..b.
struct Capsule {
  Vec3 a, b;
  float radius = 0;
};

using Shape = std::variant<OrientedBox, Sphere, Capsule>;

struct RayShapeHit {
  float distance = 0;
  Vec3 normal;
};

// The first point where the ray enters the shape, within maxDistance. A ray
// that starts inside a shape does not hit it (so a camera inside a trigger
// still picks what lies beyond).
std::optional<RayShapeHit> IntersectRay(const Ray& ray, const Shape& shape, float maxDistance);
bool Overlaps(const Shape& a, const Shape& b);
bool ContainsPoint(const Shape& s, Vec3 p);
Bounds BoundsOf(const Shape& s);
// The point of the shape nearest to p (p itself when inside).
Vec3 ClosestPoint(const Shape& s, Vec3 p);

// Closest points of two segments p1..q1 and p2..q2 (parameters s, t in [0, 1]).
void ClosestPointsOfSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t);
Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p);

}  // namespace engine
