#pragma once
// The buses: the ordinary three-place bus and the multi-seat bus with one
// place per seat point. Both slide the halves of their BusBody open when a
// passenger walks into the "AirWall" trigger and shut when it arrives.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_bus_component.h"
#include "vehicles/vehicle_interfaces.h"

class BusBody;

class BusComponent : public BaseBusComponent, public IVehicleDoor {
 public:
  static constexpr float kDoorDuration = 0.5f;

  std::vector<engine::Ref<engine::Renderer>> renders;  // body parts that take the bus colour
  engine::Ref<BusBody> busBody;                        // on the bus's own object; found at creation

  VehicleType GetVehicleType() const override { return VehicleType::Bus; }
  void Awake() override;
  // Doors start closing; the passenger is seated without waiting for them.
  void OnReachTarget(int index, bool isSpecial) override;
  void ChangeColor(SkinType colour) override;
  void OpenDoor() override;
  void CloseDoor() override;
  void Serialize(engine::FieldVisitor& v) override;
};

class MultiBusComponent : public BaseBusComponent, public IVehicleDoor {
 public:
  std::vector<engine::Ref<engine::Renderer>> renders;
  engine::Ref<BusBody> busBody;

  // One place per seat point; it leaves when every seat point has its figure.
  int Capacity() const override { return static_cast<int>(seatPoints.size()); }
  bool IsPass() const override { return SeatedCount() == static_cast<int>(seatPoints.size()); }
  VehicleType GetVehicleType() const override { return VehicleType::BusMutil; }
  void Awake() override;
  void OnReachTarget(int index, bool isSpecial) override;
  void ChangeColor(SkinType colour) override;
  void OpenDoor() override;
  void CloseDoor() override;
  void Serialize(engine::FieldVisitor& v) override;
};
