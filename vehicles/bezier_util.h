#pragma once
// The one curve the vehicles need: the quadratic Bezier of the fly-in path.
#include "engine/core/math.h"

class BezierUtil {
 public:
  BezierUtil() = delete;
  // (1-t)((1-t)p0 + t p1) + t((1-t)p1 + t p2), nested as written so that
  // points on the straight case land exactly where the linear blend puts them.
  static engine::Vec3 EvaluateQuadratic(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t);
};
