/*
 * Wraps the base bus move with a lean, a trail and a turning part, in one shared template for ship
 * and plane. DriveMove leans the vehicle and switches the effects on, the base moves it, and the
 * arrival switches the trail off and straightens it before the caller is told. The turning part
 * follows its own rule: each drive adds an endless loop, and the loops end in Init or ResycleSelf.
 */
#include "vehicles/ship_plane_vehicles.h"

#include <memory>

#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "passengers/skin_manager.h"
#include "vehicles/vehicle_tilt.h"

namespace TurningPart {

void Start(engine::Transform& part, engine::Vec3 axis) {
  // The angle this loop has turned so far; the setter applies only the step
  // since the last one, on top of whatever other loops do to the part.
  auto turned = std::make_shared<float>(0.0f);
  engine::Ref<engine::Transform> target(&part);
  // The tween is started on the part itself, which is what Stop finds it by. Getter and setter are
  // separate lambdas, so the angle they share lives behind a shared_ptr.
  engine::To(
      &part, [turned] { return *turned; },
      [turned, target, axis](float angle) {
        // Incremental loops go on from the last end value, 0 to 360 and then 360 to 720, so the
        // angle does not jump back. From 90 to 99 the step is 9; two loops at that pace turn the
        // part by 18.
        const float step = angle - *turned;
        *turned = angle;
        if (engine::Transform* t = target.get()) t->Rotate(axis * step);
      },
      kTurnDegrees, kTurnDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}

void Stop(engine::Transform* part) {
  if (part) engine::KillTweens(part);
}

}  // namespace TurningPart

namespace {

void Paint(SkinType colour, engine::Renderer* body, engine::Renderer* turning) {
  SkinManager* skins = SkinManager::Instance();
  if (!skins) return;
  if (body) skins->ChangeBus(static_cast<int>(colour), 0, body);
  if (turning) skins->ChangeBus(static_cast<int>(colour), 0, turning);
}

// Lean, effects on, base move; on arrival effects off, upright, then the caller.
template <class V>
void TiltedDrive(V& vehicle, engine::Vec3 position, float duration, BaseVehicleMono::Callback callBack) {
  VehicleTilt::Lean(vehicle.transform());
  vehicle.SetMoveEffect(true);
  engine::Ref<V> self(&vehicle);
  // The qualified name calls the base move directly; a plain vehicle.DriveMove would be the
  // override that called this helper, and would recurse without end. `mutable` lets the captured
  // callBack be moved on to Straighten.
  vehicle.BaseBusComponent::DriveMove(position, duration, [self, callBack = std::move(callBack)]() mutable {
    V* v = self.get();
    if (!v) return;
    v->SetMoveEffect(false);
    VehicleTilt::Straighten(v->transform(), std::move(callBack));
  });
}

}  // namespace

// ---- ship ----

void ShipVehicleComponent::Init(int count) {
  BaseBusComponent::Init(count);
  // SetMoveEffect(false) leaves the wheel turning, so a reused ship would otherwise begin its ride
  // with the old loops and add new ones to them.
  TurningPart::Stop(rotateTran.get());
}

void ShipVehicleComponent::DriveMove(engine::Vec3 position, float duration, Callback callBack) {
  TiltedDrive(*this, position, duration, std::move(callBack));
}

void ShipVehicleComponent::SetMoveEffect(bool isMoveEffect) {
  engine::ParticleSystem* wake = trailEffect.get();
  if (!isMoveEffect) {
    if (wake) wake->Stop();
    return;
  }
  if (wake) wake->Play();
  // Nothing is stopped first: the drive in starts one loop at 180 degrees a second, the drive out
  // a second one, 360 together.
  if (engine::Transform* wheel = rotateTran.get()) TurningPart::Start(*wheel, {1, 0, 0});
}

void ShipVehicleComponent::ChangeColor(SkinType colour) { Paint(colour, shipBodyRenderer.get(), oarRenderer.get()); }

void ShipVehicleComponent::ResycleSelf() {
  BaseBusComponent::ResycleSelf();
  TurningPart::Stop(rotateTran.get());
}

void ShipVehicleComponent::Serialize(engine::FieldVisitor& v) {
  BaseBusComponent::Serialize(v);
  engine::Field(v, "shipBodyRenderer", shipBodyRenderer);
  engine::Field(v, "oarRenderer", oarRenderer);
  engine::Field(v, "trailEffect", trailEffect);
  engine::Field(v, "rotateTran", rotateTran);
}

// ---- plane ----

void PlaneVehicleComponent::Init(int count) {
  BaseBusComponent::Init(count);
  TurningPart::Stop(rotateTran.get());
}

void PlaneVehicleComponent::DriveMove(engine::Vec3 position, float duration, Callback callBack) {
  TiltedDrive(*this, position, duration, std::move(callBack));
}

void PlaneVehicleComponent::SetMoveEffect(bool isMoveEffect) {
  for (auto& trail : trailEffects)
    if (engine::ParticleSystem* t = trail.get()) {
      if (isMoveEffect) t->Play();
      else t->Stop();
    }
  // Trails are switched both ways, the propeller only on.
  if (!isMoveEffect) return;
  if (engine::Transform* propeller = rotateTran.get()) TurningPart::Start(*propeller, {0, 0, 1});
}

void PlaneVehicleComponent::ChangeColor(SkinType colour) { Paint(colour, shipBodyRenderer.get(), oarRenderer.get()); }

void PlaneVehicleComponent::ResycleSelf() {
  BaseBusComponent::ResycleSelf();
  TurningPart::Stop(rotateTran.get());
}

void PlaneVehicleComponent::Serialize(engine::FieldVisitor& v) {
  BaseBusComponent::Serialize(v);
  engine::Field(v, "shipBodyRenderer", shipBodyRenderer);
  engine::Field(v, "oarRenderer", oarRenderer);
  engine::Field(v, "trailEffects", trailEffects);
  engine::Field(v, "rotateTran", rotateTran);
}
