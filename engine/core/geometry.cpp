/*
 * Answers ray, overlap, containment, bounds and closest-point questions about boxes, spheres and
 * capsules. The public functions unpack a Shape with std::visit and hand the concrete types to the
 * helpers. Spheres and capsules are treated as a point or a segment with a radius, so their
 * overlap tests compare a squared distance with a squared radius and need no square root. Box axes
 * and ray directions must have unit length, since dot products with them are used as distances.
 * Touching counts as overlapping.
 */
#include "engine/core/geometry.h"

#include <limits>

namespace engine {
namespace {

constexpr float kEps = 1e-6f;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Splits the offset from the centre along the box axes and clamps each part to the half size. With
// half size 1 at the origin, (3, 0.5, 0) gives (1, 0.5, 0); a point inside comes back itself, up
// to rounding.
Vec3 ClosestPointOnBox(const OrientedBox& box, Vec3 p) {
  Vec3 d = p - box.center;
  Vec3 q = box.center;
  for (int i = 0; i < 3; ++i) {
    float dist = std::clamp(Vec3::Dot(d, box.axis[i]), -box.half[i], box.half[i]);
    q += box.axis[i] * dist;
  }
  return q;
}

float SqrDistanceToBox(const OrientedBox& box, Vec3 p) { return (ClosestPointOnBox(box, p) - p).SqrLength(); }

// Slab test: the ray is inside the box between its latest entry and its earliest exit over the
// three axes. From x = -5 towards +x with half size 1, t1 is 4 and t2 is 6, so the hit is at 4
// with the normal against the axis.
std::optional<RayShapeHit> RayBox(const Ray& ray, const OrientedBox& box, float maxDistance) {
  Vec3 rel = ray.origin - box.center;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int i = 0; i < 3; ++i) {
    float o = Vec3::Dot(rel, box.axis[i]);
    float d = Vec3::Dot(ray.direction, box.axis[i]);
    float h = box.half[i];
    // Parallel to these faces: there is no crossing to divide for, so the origin has to lie
    // between them.
    if (std::fabs(d) < kEps) {
      if (o < -h || o > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o) / d, t2 = (h - o) / d;
    float sign = -1;  // entering through the -h face
    // A negative d meets the +h face first, so times and normal are turned around.
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  // A negative tEnter means the ray starts inside the box or has it behind; enterAxis stays -1
  // when no axis gave a crossing.
  if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return std::nullopt;
  return RayShapeHit{tEnter, box.axis[enterAxis] * enterSign};
}

// Solves t*t + 2*b*t + cc = 0 for a unit direction and takes the smaller root. From distance 5
// straight at radius 1: b = -5, cc = 24, disc = 1, t = 4.
std::optional<RayShapeHit> RaySphere(const Ray& ray, Vec3 c, float r, float maxDistance) {
  Vec3 m = ray.origin - c;
  float b = Vec3::Dot(m, ray.direction);
  float cc = m.SqrLength() - r * r;
  if (cc <= 0) return std::nullopt;  // starts inside
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return std::nullopt;
  Vec3 n = (ray.GetPoint(t) - c).Normalized();
  return RayShapeHit{t, n};
}

// Takes the nearest hit of the two end spheres and the cylinder between them. The origin is tested
// against the whole capsule first, because RaySphere notices just those starts that lie inside an
// end sphere.
std::optional<RayShapeHit> RayCapsule(const Ray& ray, const Capsule& cap, float maxDistance) {
  if ((ClosestPointOnSegment(cap.a, cap.b, ray.origin) - ray.origin).SqrLength() <= cap.radius * cap.radius)
    return std::nullopt;
  std::optional<RayShapeHit> best = RaySphere(ray, cap.a, cap.radius, maxDistance);
  auto keep = [&best](std::optional<RayShapeHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  keep(RaySphere(ray, cap.b, cap.radius, maxDistance));
  Vec3 axis = cap.b - cap.a;
  float len = axis.Length();
  if (len < kEps) return best;
  Vec3 u = axis / len;
  Vec3 m = ray.origin - cap.a;
  // Without their parts along the axis, ray and origin become a line against a circle. dp need not
  // have unit length, hence A in the formula.
  Vec3 dp = ray.direction - u * Vec3::Dot(ray.direction, u);
  Vec3 mp = m - u * Vec3::Dot(m, u);
  float A = dp.SqrLength();
  if (A < kEps) return best;  // parallel to the axis: only the caps can be hit
  float B = Vec3::Dot(mp, dp);
  float C = mp.SqrLength() - cap.radius * cap.radius;
  float disc = B * B - A * C;
  if (disc < 0) return best;
  float t = (-B - std::sqrt(disc)) / A;
  if (t < 0 || t > maxDistance) return best;
  Vec3 p = ray.GetPoint(t);
  float s = Vec3::Dot(p - cap.a, u);
  // A hit on the endless cylinder beyond the segment does not count; the end spheres cover that
  // region.
  if (s < 0 || s > len) return best;
  keep(RayShapeHit{t, (p - (cap.a + u * s)).Normalized()});
  return best;
}

// Separating-axis test of two oriented boxes (15 axes).
bool BoxBox(const OrientedBox& a, const OrientedBox& b) {
  // Dot products of the axes express b in a's frame. kEps widens AbsR because the cross product of
  // near-parallel edges is almost zero, and rounding there could report a gap that is not real.
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vec3::Dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + kEps;
    }
  Vec3 d = b.center - a.center;
  float t[3] = {Vec3::Dot(d, a.axis[0]), Vec3::Dot(d, a.axis[1]), Vec3::Dot(d, a.axis[2])};
  // Along an axis the boxes are apart when the centre distance exceeds the sum of their reaches:
  // aligned boxes of half size 1 with centres 3 apart give 3 > 2. One such axis settles it.
  for (int i = 0; i < 3; ++i) {
    float ra = a.half[i];
    float rb = b.half[0] * AbsR[i][0] + b.half[1] * AbsR[i][1] + b.half[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = a.half[0] * AbsR[0][j] + a.half[1] * AbsR[1][j] + a.half[2] * AbsR[2][j];
    float rb = b.half[j];
    float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tj) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
      float rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
      float tt = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
      if (tt > ra + rb) return false;
    }
  return true;
}

// Squared distance from a segment to a box. The distance along the segment is
// convex, so a golden-section search finds its minimum.
float SqrDistanceSegmentBox(Vec3 p, Vec3 q, const OrientedBox& box) {
  auto f = [&](float t) { return SqrDistanceToBox(box, p + (q - p) * t); };
  constexpr float kInvPhi = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // Each round keeps 0.618 of the interval and reuses one of the two values, so it costs one
  // evaluation. After 40 rounds about 4e-9 of the interval is left.
  for (int i = 0; i < 40; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kInvPhi * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kInvPhi * (hi - lo);
      f2 = f(x2);
    }
  }
  // The search approaches the two ends without evaluating them, so they are added here.
  return std::min({f1, f2, f(0), f(1)});
}

float SqrDistanceSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  float s, t;
  ClosestPointsOfSegments(p1, q1, p2, q2, s, t);
  return ((p1 + (q1 - p1) * s) - (p2 + (q2 - p2) * t)).SqrLength();
}

}  // namespace

bool Bounds::Contains(Vec3 p) const {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
         max.z >= o.min.z;
}

Vec3 ClosestPointOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float l2 = ab.SqrLength();
  // kEps is squared to match l2; a shorter segment counts as the point a, which avoids dividing by
  // zero.
  if (l2 < kEps * kEps) return a;
  float t = std::clamp(Vec3::Dot(p - a, ab) / l2, 0.0f, 1.0f);
  return a + ab * t;
}

// Gives the nearest points as fractions 0..1 along each segment. It solves for the endless lines,
// clamps s and derives t from it; if t then leaves its range, it is set to that end and s is
// worked out again.
void ClosestPointsOfSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrLength(), e = d2.SqrLength(), f = Vec3::Dot(d2, r);
  if (a <= kEps && e <= kEps) {
    s = t = 0;
    return;
  }
  if (a <= kEps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  float c = Vec3::Dot(d1, r);
  if (e <= kEps) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  float b = Vec3::Dot(d1, d2);
  float denom = a * e - b * b;
  // Parallel segments have no single answer, so s starts at 0 and t is fitted to it.
  s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

std::optional<RayShapeHit> IntersectRay(const Ray& ray, const Shape& shape, float maxDistance) {
  return std::visit(Overloaded{
                        [&](const OrientedBox& b) { return RayBox(ray, b, maxDistance); },
                        [&](const Sphere& s) { return RaySphere(ray, s.center, s.radius, maxDistance); },
                        [&](const Capsule& c) { return RayCapsule(ray, c, maxDistance); },
                    },
                    shape);
}

bool Overlaps(const Shape& a, const Shape& b) {
  return std::visit(
      Overloaded{
          [](const Sphere& x, const Sphere& y) {
            float r = x.radius + y.radius;
            return (x.center - y.center).SqrLength() <= r * r;
          },
          [](const Sphere& s, const Capsule& c) {
            float r = s.radius + c.radius;
            return (ClosestPointOnSegment(c.a, c.b, s.center) - s.center).SqrLength() <= r * r;
          },
          [](const Capsule& c, const Sphere& s) {
            float r = s.radius + c.radius;
            return (ClosestPointOnSegment(c.a, c.b, s.center) - s.center).SqrLength() <= r * r;
          },
          [](const Capsule& x, const Capsule& y) {
            float r = x.radius + y.radius;
            return SqrDistanceSegments(x.a, x.b, y.a, y.b) <= r * r;
          },
          [](const OrientedBox& b, const Sphere& s) { return SqrDistanceToBox(b, s.center) <= s.radius * s.radius; },
          [](const Sphere& s, const OrientedBox& b) { return SqrDistanceToBox(b, s.center) <= s.radius * s.radius; },
          [](const OrientedBox& b, const Capsule& c) { return SqrDistanceSegmentBox(c.a, c.b, b) <= c.radius * c.radius; },
          [](const Capsule& c, const OrientedBox& b) { return SqrDistanceSegmentBox(c.a, c.b, b) <= c.radius * c.radius; },
          [](const OrientedBox& x, const OrientedBox& y) { return BoxBox(x, y); },
      },
      a, b);
}

// A box accepts points up to 0.001 outside, as kEps is compared with a squared distance; spheres
// and capsules have no margin.
bool ContainsPoint(const Shape& s, Vec3 p) {
  return std::visit(Overloaded{
                        [&](const OrientedBox& b) { return SqrDistanceToBox(b, p) <= kEps; },
                        [&](const Sphere& x) { return (p - x.center).SqrLength() <= x.radius * x.radius; },
                        [&](const Capsule& c) {
                          return (ClosestPointOnSegment(c.a, c.b, p) - p).SqrLength() <= c.radius * c.radius;
                        },
                    },
                    s);
}

Bounds BoundsOf(const Shape& s) {
  return std::visit(Overloaded{
                        [](const OrientedBox& b) {
                          Vec3 e;
                          // The reach along a world axis is the sum of what each box axis adds:
                          // half size 1 turned 45 degrees about z gives 0.707 + 0.707 = 1.414 in x
                          // and y.
                          for (int j = 0; j < 3; ++j)
                            e[j] = std::fabs(b.axis[0][j]) * b.half.x + std::fabs(b.axis[1][j]) * b.half.y +
                                   std::fabs(b.axis[2][j]) * b.half.z;
                          return Bounds{b.center - e, b.center + e};
                        },
                        [](const Sphere& x) {
                          Vec3 r{x.radius, x.radius, x.radius};
                          return Bounds{x.center - r, x.center + r};
                        },
                        [](const Capsule& c) {
                          Vec3 r{c.radius, c.radius, c.radius};
                          Vec3 lo{std::min(c.a.x, c.b.x), std::min(c.a.y, c.b.y), std::min(c.a.z, c.b.z)};
                          Vec3 hi{std::max(c.a.x, c.b.x), std::max(c.a.y, c.b.y), std::max(c.a.z, c.b.z)};
                          return Bounds{lo - r, hi + r};
                        },
                    },
                    s);
}

Vec3 ClosestPoint(const Shape& s, Vec3 p) {
  return std::visit(Overloaded{
                        [&](const OrientedBox& b) { return ClosestPointOnBox(b, p); },
                        [&](const Sphere& x) {
                          Vec3 d = p - x.center;
                          // Testing for inside first also keeps a point at the centre from being
                          // normalized.
                          return d.SqrLength() <= x.radius * x.radius ? p : x.center + d.Normalized() * x.radius;
                        },
                        [&](const Capsule& c) {
                          Vec3 q = ClosestPointOnSegment(c.a, c.b, p);
                          Vec3 d = p - q;
                          return d.SqrLength() <= c.radius * c.radius ? p : q + d.Normalized() * c.radius;
                        },
                    },
                    s);
}

}  // namespace engine
