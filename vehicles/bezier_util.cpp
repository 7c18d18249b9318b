/*
 * Blends three points by nested linear steps, giving p0 at t = 0 and p2 at t = 1.
 */
#include "vehicles/bezier_util.h"

engine::Vec3 BezierUtil::EvaluateQuadratic(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
  const float u = 1 - t;
  auto blend = [&](float a, float b, float c) { return u * (u * a + t * b) + t * (u * b + t * c); };
  return {blend(p0.x, p1.x, p2.x), blend(p0.y, p1.y, p2.y), blend(p0.z, p1.z, p2.z)};
}
