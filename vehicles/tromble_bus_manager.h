#pragma once
// The level's vehicle queue: builds the vehicles (all at once from the
// passenger colour counts on the first level, from the level plan on the
// others), keeps the current vehicle at the station's boarding point and the
// next one at its waiting point, answers whether a passenger may board now,
// forwards boarding to the current vehicle, drives a full vehicle off while
// the next moves in, declares the win when a vehicle leaves and none
// follows, switches the fill-bus and hit-car buttons around each vehicle
// change, and runs the fill-bus prop.
//
// A vehicle is in at most one of BusComponents, NextBus, CurrentBus and
// DeleteListBus. The station's drive-out (0.5 s) ends before the move-in
// (0.6 s or longer) it started with, so a vehicle is promoted to current
// before its arrival is handled.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/mono_singleton.h"
#include "passengers/skin_type.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/vehicle_type.h"

class LevelBusStation;
class MoveComponent;

class TrombleBusManager : public Mirot_MonoSingleton<TrombleBusManager> {
 public:
  using Callback = std::function<void()>;

  static constexpr int kLoad = 3;  // passengers per vehicle in the colour-count build
  static constexpr float kFullArrivalDelay = 0.2f;
  static constexpr const char* kDriveBusCall = "DriveBus";

  std::vector<engine::Ref<BaseVehicleMono>> BusComponents;  // built, behind the next one
  std::vector<engine::Ref<BaseVehicleMono>> DeleteListBus;  // handed over for recycling
  engine::Ref<BaseVehicleMono> CurrentBus;
  engine::Ref<BaseVehicleMono> NextBus;
  VehicleType vehicleType = VehicleType::Bus;  // the level's vehicle kind, written by the board at load

  // The station of the level being played; none outside a level.
  LevelBusStation* GetLevelBusStation() const;

  // First level: the whole queue from SkinManager's colour counts, then the
  // current and the next vehicle parked.
  void TrombleInitFindAllBus();
  // Other levels: one planned vehicle at the spawn point.
  void TrombleCreateBus(SkinType type, int specialNums);
  // Other levels, after the first planned vehicles: the current and the next
  // vehicle parked; onDriveBusAction runs after every drive-off.
  void Init(Callback onDriveBusAction);

  // A current vehicle, not full, not moving, of the passenger's colour and
  // still needing the passenger's kind.
  bool TrombleIsCanAboardCurrentBus(MoveComponent* passenger) const;
  bool TrombleIsCurrentBusIsFilled() const;
  bool TrombleIsCurrentBusMoving() const;
  // The current vehicle's colour; None without one.
  SkinType TrombleGetCurrentBusSkinType() const;
  void TrombleAddPeopleToBus(MoveComponent* passenger);
  // Walks a reserved passenger to the station's boarding point.
  bool TromblePeopleMoveToBus(MoveComponent* passenger, const Callback& callBack);
  void TromblePeopleFlyToBus(MoveComponent* passenger, const Callback& callBack);

  // The current vehicle drives out, the next moves in.
  void DriveBus();
  // The fill-bus prop: one passenger per frame for every free place.
  void AddCurrentPTrombleeople();
  // Level reset: every vehicle of the queue back to the pool.
  void TrombleResycleAllBus();
  // Play begins: prop buttons on within their limits, the current vehicle's DiDi.
  void OnTrombleGameStart();

  // Fill-bus and hit-car buttons: off while vehicles move, on (within their
  // limits) when one has stopped. Nothing at all in a boss change.
  void UpdatePropButtons(bool isStay);

 private:
  void BuildBus(SkinType colour, int specialCount);
  BaseVehicleMono* PopQueuedBus();
  void ParkFirstBuses();
  void OnBusDrivenAway(BaseVehicleMono* vehicle);
  void OnNextBusArrived(BaseVehicleMono* vehicle);
  void RecycleDeletedBuses();
  bool InDeleteList(const BaseVehicleMono* vehicle) const;
  engine::Routine FillBusRoutine();

  Callback _onDriveBusAction;
  bool _hasFindAllBus = false;
};
