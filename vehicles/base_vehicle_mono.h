#pragma once
// Base of every vehicle.
//
// Minimal for now: the kind the vehicle pool matches on; boarding, seats,
// doors and drive-off come with the vehicles.
#include "engine/object.h"
#include "vehicles/vehicle_type.h"

class BaseVehicleMono : public engine::Behaviour {
 public:
  virtual VehicleType GetVehicleType() const { return VehicleType::Bus; }
};
