/*
 * Starts tweens on the body's local rotation; Straighten moves its callback into the completion
 * handler, which skips an empty one.
 */
#include "vehicles/vehicle_tilt.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"

namespace VehicleTilt {

void Lean(engine::Transform& body) { engine::DOLocalRotate(body, {0, 0, kTiltAngle}, kTiltDuration); }

void Straighten(engine::Transform& body, std::function<void()> done) {
  engine::DOLocalRotate(body, {0, 0, 0}, kTiltDuration).OnComplete([done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace VehicleTilt
