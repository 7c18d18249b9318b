#pragma once
// The two vehicles that carry their riders in sight: the magic carpet and
// the flying sword. Their riders sit in the carpet's or the sword's own pose;
// the sword trails its tail while a station drives it.
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "vehicles/base_vehicle_with_people.h"

class MagicCarpetVehicleComponent : public BaseVehicleWithPeople {
 public:
  static constexpr const char* kRiderState = "SeatMagicCarpet";

  engine::Ref<engine::Renderer> bodyRender;  // slot 0 takes the vehicle colour

  VehicleType GetVehicleType() const override { return VehicleType::MagicCarpet; }
  void ChangeColor(SkinType colour) override;
  engine::GameObject* CreateSeatPeople(int index, bool isSpecial) override;
  float GetSeatScale() const override { return kSeatScale; }

  void Serialize(engine::FieldVisitor& v) override;
};

class FlySwordVehicleComponent : public BaseVehicleWithPeople {
 public:
  static constexpr const char* kRiderState = "FlySword";

  engine::Ref<engine::Renderer> bodyRender;  // slot 0 takes the vehicle colour
  engine::Ref<engine::ParticleSystem> tailEffect;

  VehicleType GetVehicleType() const override { return VehicleType::FlySword; }
  // Also stops the tail: a sword recycled mid-move never reached its end step.
  void Init(int specialCount) override;
  // The tail shows from the start of the move to the arrival.
  void DriveMove(engine::Vec3 position, float duration, Callback callBack) override;
  void ChangeColor(SkinType colour) override;
  engine::GameObject* CreateSeatPeople(int index, bool isSpecial) override;

  void Serialize(engine::FieldVisitor& v) override;
};
