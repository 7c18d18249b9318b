#pragma once
// What other code may ask of a vehicle without knowing its kind: its sound
// player, its seat renderers and its doors. Components implement these next
// to their engine base; callers find them with GetComponent<IVehicleDoor>().
#include <cstdint>

namespace engine {
class Renderer;
}

class IVehicleAudio {
 public:
  enum class VehicleSoundType : int32_t {
    DiDi = 0,      // the current vehicle when play of a level starts
    MoveIn = 1,    // the next vehicle starts moving to the boarding place
    LeaveOut = 2,  // a full vehicle drives off
  };

  virtual ~IVehicleAudio() = default;
  virtual void PlaySound(VehicleSoundType type) = 0;
};

using VehicleSoundType = IVehicleAudio::VehicleSoundType;

class IVehicleSeats {
 public:
  virtual ~IVehicleSeats() = default;
  // The renderer of seat `index`.
  virtual engine::Renderer* GetSeat(int index) = 0;
};

// A walking passenger opens the doors when it enters the vehicle's "AirWall"
// trigger; the vehicle closes them when the passenger arrives.
class IVehicleDoor {
 public:
  virtual ~IVehicleDoor() = default;
  virtual void OpenDoor() = 0;
  virtual void CloseDoor() = 0;
};
