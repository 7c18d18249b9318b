#pragma once
// What a walking passenger asks of a vehicle without knowing its kind.
//
// Minimal for now: the door contract; sounds and seats come with the vehicles.
class IVehicleDoor {
 public:
  virtual ~IVehicleDoor() = default;
  virtual void OpenDoor() = 0;
  virtual void CloseDoor() = 0;
};
