#pragma once
// The station of the rocket levels: the next vehicle waits below ground and
// rises into the boarding place through a launcher, two sliding doors over a
// centre platform that sinks while the vehicle comes in. At rest the
// launcher is closed and up.
#include <functional>

#include "passengers/level_bus_station.h"

class LauncherStation : public LevelBusStation {
 public:
  using Done = std::function<void()>;

  // Local x of the doors and local y of the platform.
  static constexpr float kDoorLClosed = 1.11f;
  static constexpr float kDoorLOpen = 4.6f;
  static constexpr float kDoorRClosed = -1.3f;
  static constexpr float kDoorROpen = -4.48f;
  static constexpr float kCenterUp = 0.0f;
  static constexpr float kCenterDown = -1.0f;

  static constexpr float kOpenDuration = 0.4f;
  static constexpr float kRiseDuration = 0.5f;  // each of the two rises
  static constexpr float kCloseDuration = 0.2f;
  static constexpr float kDevKeyDuration = 0.8f;

  engine::Ref<engine::Transform> doorLTran;
  engine::Ref<engine::Transform> doorRTran;
  engine::Ref<engine::Transform> centerTran;

  // 1.6 s in all: open (0.4), rise to half a unit below the waiting height
  // under the boarding place (0.5), rise into it (0.5), close (0.2), callback.
  void DriveNextBusMoveIn(BaseVehicleMono* nextBus, MoveCallback callback) override;

  // Platform down in the first half, then both doors open; done when the right door is.
  void OpenLauncher(float duration, Done callback);
  // Both doors close in the first half, then the platform rises.
  void CloseLauncher(float duration, Done callback);

  // The level reset: a move-in under way stops for good (its later steps would
  // drive a vehicle that is back in the pool) and the launcher is closed and up.
  void ResycleAllPosChildCar() override;

  // Developer keys: I opens, U closes.
  void Update() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  int moveIn_ = 0;  // bumped by the level reset; a move-in step of an older count does nothing
};
