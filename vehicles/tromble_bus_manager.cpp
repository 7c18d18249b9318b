#include "vehicles/tromble_bus_manager.h"

#include "passengers/move_component.h"

bool TrombleBusManager::TrombleIsCanAboardCurrentBus(MoveComponent* passenger) const {
  BaseVehicleMono* bus = CurrentBus.get();
  if (!bus || !passenger || bus->IsFilled()) return false;
  if (bus->IsBusMoving || bus->skinType != passenger->skinType) return false;
  return passenger->IsSpecial() ? bus->IsNeedSpecialPeople() : bus->IsNeedNomralPeople();
}

bool TrombleBusManager::TrombleIsCurrentBusIsFilled() const {
  BaseVehicleMono* bus = CurrentBus.get();
  return bus && bus->IsFilled();
}

bool TrombleBusManager::TrombleIsCurrentBusMoving() const {
  BaseVehicleMono* bus = CurrentBus.get();
  return bus && bus->IsBusMoving;
}

SkinType TrombleBusManager::TrombleGetCurrentBusSkinType() const {
  BaseVehicleMono* bus = CurrentBus.get();
  return bus ? bus->skinType : SkinType::None;
}

void TrombleBusManager::TrombleAddPeopleToBus(MoveComponent* passenger) {
  if (BaseVehicleMono* bus = CurrentBus.get()) bus->AddPeopleToCar(passenger);
}

bool TrombleBusManager::TromblePeopleMoveToBus(MoveComponent* passenger, const Callback& callBack) {
  BaseVehicleMono* bus = CurrentBus.get();
  if (!bus || !passenger || !bus->HasReserved(*passenger)) return false;
  passenger->gameObject().SetParent(&bus->gameObject(), true);
  if (callBack) callBack();
  return true;
}
