#pragma once
// The lean the motorbike, the ship and the plane take while a station drives
// them: 5 degrees about the local z axis in 0.2 s, upright again in 0.2 s
// after the move, and only then is the caller told of the arrival.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace VehicleTilt {

constexpr float kTiltAngle = 5.0f;
constexpr float kTiltDuration = 0.2f;

// Leans `body` over (default easing, shortest way).
void Lean(engine::Transform& body);
// Turns `body` upright again, then calls `done` when given.
void Straighten(engine::Transform& body, std::function<void()> done);

}  // namespace VehicleTilt
