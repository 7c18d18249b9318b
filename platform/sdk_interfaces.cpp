/*
 * Clamps grid-ad corners into the screen, converts viewport points to them, and names the grid
 * types.
 */
#include "platform/sdk_interfaces.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Orlen {

const char* GridAdTypeName(GridAdType t) {
  switch (t) {
    case GridAdType::Simple: return "Simple";
    case GridAdType::Multilattice: return "Multilattice";
    case GridAdType::Matrix: return "Matrix";
  }
  return "Simple";
}

namespace {
// Into 0..1; NaN and -0 read as 0 so the log never shows "nan" or "-0".
float ClampFraction(float v) {
  // A comparison with NaN is false, so the negated test catches it; v <= 0 would let NaN through
  // and return 1.
  if (!(v > 0)) return 0;
  return v < 1 ? v : 1;
}
}  // namespace

GridAdPosition::GridAdPosition(float l, float t) : left(ClampFraction(l)), top(ClampFraction(t)) {}

GridAdPosition::GridAdPosition(engine::Vec2 v) : GridAdPosition(v.x, v.y) {
  engine::Log::Info(fmt::format("left{}top{}", left, top));
}

std::string GridAdPosition::ToString() const { return fmt::format("({}, {})", left, top); }

GridAdPosition IGridAdSDK::GetLeftTopViewportPosition(engine::Vec3 viewportPoint) {
  // The origin moves from bottom to top: viewport (0.25, 0.75) becomes left 0.25, top 0.25.
  return GridAdPosition(engine::Vec2{viewportPoint.x, 1 - viewportPoint.y});
}

}  // namespace Orlen
