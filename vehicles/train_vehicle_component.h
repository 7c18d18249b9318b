#pragma once
// The train: a seated vehicle with one sliding automatic door and a trail
// effect that runs while a station drives it in or away.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_bus_component.h"
#include "vehicles/vehicle_interfaces.h"

class TrainVehicleComponent : public BaseBusComponent, public IVehicleDoor {
 public:
  static constexpr float kDoorOpenX = -0.3f;
  static constexpr float kDoorClosedX = 0.0f;
  static constexpr float kDoorOpenDuration = 0.2f;
  static constexpr float kDoorCloseDuration = 0.3f;

  std::vector<engine::Ref<engine::Renderer>> renderers;  // body parts that take the colour
  engine::Ref<engine::ParticleSystem> trailEffect;
  engine::Ref<engine::Transform> autoDoorTran;  // closed at local x 0, open at -0.3

  VehicleType GetVehicleType() const override { return VehicleType::Train; }
  // The trail plays from the start of the move to its end; linear, unlike the base move.
  void DriveMove(engine::Vec3 position, float duration, Callback callBack) override;
  void OnReachTarget(int index, bool isSpecial) override;
  void ChangeColor(SkinType colour) override;
  void OpenDoor() override;
  void CloseDoor() override;
  void Serialize(engine::FieldVisitor& v) override;
};
