#pragma once
// The motorbike: three riders seated as pooled figures in the order they
// arrive (not the order they reserved), the first in the driving pose. The
// bike leans and runs its tail while a station drives it.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_vehicle_mono.h"

class MotoVehicleComponent : public BaseVehicleMono {
 public:
  static constexpr int kCapacity = 3;
  static constexpr float kSeatScale = 0.4f;
  static constexpr const char* kDriverState = "DrivingMoto";
  static constexpr const char* kPillionState = "SeatMoto";
  static constexpr const char* kRestState = "Sitting";

  engine::Ref<engine::Renderer> bodyRender;  // slot 0 takes the vehicle colour
  std::vector<engine::Ref<engine::Transform>> seatPoints;  // seat 0 is the driver's
  engine::Ref<engine::ParticleSystem> tailEffect;
  // Seated figures in the order their pop-in ended.
  std::vector<engine::Ref<engine::GameObject>> _peoples;
  // Riders seated this trip; below 3 it is the next rider's seat.
  int peopleCount = 0;

  int SeatedCount() const { return static_cast<int>(_peoples.size()); }

  int Capacity() const override { return kCapacity; }
  bool IsPass() const override { return SeatedCount() == kCapacity; }
  VehicleType GetVehicleType() const override { return VehicleType::Moto; }
  void Init(int specialCount) override;
  // Lean, tail and the base move; the caller hears of the arrival once upright.
  void DriveMove(engine::Vec3 position, float duration, Callback callBack) override;
  // Seats the rider on the next free seat; `index` is not used.
  void AddCustomer(int index, bool isSpecial, bool isHurt) override;
  engine::Transform* GetSeatPoint(int index) override;
  void AddHurtPlayer(MoveComponent* passenger) override;
  void ChangeColor(SkinType colour) override;
  void ResycleSelf() override;

  // One coloured seated figure at `seat` in the driver's or the pillion pose.
  engine::GameObject* CreateSeatPeople(int seat, bool isSpecial);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void OnSeated(engine::GameObject& figure, int ride);
  int ride_ = 0;  // see BaseVehicleWithPeople
};
