#pragma once
// The vehicle queue: the current and the next vehicle, boarding, drive-off.
//
// Minimal for now: the current vehicle and the boarding queries the seat row
// and the board ask. The queue, the stations and the fill-bus routine come
// with the vehicles.
#include <functional>

#include "engine/object.h"
#include "foundation/mono_singleton.h"
#include "passengers/skin_type.h"
#include "vehicles/base_vehicle_mono.h"

class MoveComponent;

class TrombleBusManager : public Mirot_MonoSingleton<TrombleBusManager> {
 public:
  using Callback = std::function<void()>;

  engine::Ref<BaseVehicleMono> CurrentBus;
  engine::Ref<BaseVehicleMono> NextBus;

  // A current vehicle, not full, not moving, of the passenger's colour and
  // still needing the passenger's kind.
  bool TrombleIsCanAboardCurrentBus(MoveComponent* passenger) const;
  bool TrombleIsCurrentBusIsFilled() const;
  bool TrombleIsCurrentBusMoving() const;
  // The current vehicle's colour; None without one.
  SkinType TrombleGetCurrentBusSkinType() const;
  void TrombleAddPeopleToBus(MoveComponent* passenger);
  // The walk into the vehicle; here the passenger is in at once.
  bool TromblePeopleMoveToBus(MoveComponent* passenger, const Callback& callBack);
  // Taps are open again: refreshes prop buttons 1 and 2 and plays the
  // current vehicle's horn. Least body until the queue lands.
  void OnTrombleGameStart() {}
};
