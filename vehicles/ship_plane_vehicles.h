#pragma once
// The ship and the plane: seated vehicles that lean while a station drives
// them, run their trail, and keep a turning part (the ship's paddle wheel,
// the plane's propeller) spinning from their first drive on.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_bus_component.h"

namespace TurningPart {

constexpr float kTurnDegrees = 360.0f;
constexpr float kTurnDuration = 2.0f;  // 180 degrees a second per running loop

// One more endless turn of `part` about its local `axis`. Each loop turns
// the part by its own steps, so loops started by later drives add up.
void Start(engine::Transform& part, engine::Vec3 axis);
// Stops every loop, leaving the part where it stands.
void Stop(engine::Transform* part);

}  // namespace TurningPart

class ShipVehicleComponent : public BaseBusComponent {
 public:
  engine::Ref<engine::Renderer> shipBodyRenderer;  // hull; takes the colour
  engine::Ref<engine::Renderer> oarRenderer;       // paddle wheel; takes the colour
  engine::Ref<engine::ParticleSystem> trailEffect;  // the wake
  engine::Ref<engine::Transform> rotateTran;        // turns about its local x

  VehicleType GetVehicleType() const override { return VehicleType::Ship; }
  // Also stops the paddle wheel.
  void Init(int specialCount) override;
  // Lean, wake, wheel and the base move; the caller hears of the arrival once upright.
  void DriveMove(engine::Vec3 position, float duration, Callback callBack) override;
  void ChangeColor(SkinType colour) override;
  void ResycleSelf() override;

  // true: wake on and one more turning loop; false: wake off (the wheel keeps turning).
  void SetMoveEffect(bool isMoveEffect);

  void Serialize(engine::FieldVisitor& v) override;
};

class PlaneVehicleComponent : public BaseBusComponent {
 public:
  engine::Ref<engine::Renderer> shipBodyRenderer;  // fuselage; takes the colour
  engine::Ref<engine::Renderer> oarRenderer;       // propeller; takes the colour
  std::vector<engine::Ref<engine::ParticleSystem>> trailEffects;
  engine::Ref<engine::Transform> rotateTran;  // turns about its local z

  VehicleType GetVehicleType() const override { return VehicleType::Plane; }
  void Init(int specialCount) override;
  void DriveMove(engine::Vec3 position, float duration, Callback callBack) override;
  void ChangeColor(SkinType colour) override;
  void ResycleSelf() override;

  void SetMoveEffect(bool isMoveEffect);

  void Serialize(engine::FieldVisitor& v) override;
};
