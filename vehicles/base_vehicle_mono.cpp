#include "vehicles/base_vehicle_mono.h"

#include "passengers/move_component.h"

bool BaseVehicleMono::IsNeedSpecialPeople() const {
  return !IsFilled() && specialCount > 0 && curInCarSpecialCount_ < specialCount;
}

bool BaseVehicleMono::IsNeedNomralPeople() const {
  if (IsFilled()) return false;
  if (specialCount <= 0) return true;
  return curInCarSpecialCount_ + Capacity() - PeopleCount() - specialCount > 0;
}

bool BaseVehicleMono::Holds(const MoveComponent* passenger) const {
  for (const auto& r : _components)
    if (r.get() == passenger) return true;
  return false;
}

void BaseVehicleMono::AddPeopleToCar(MoveComponent* passenger) {
  if (!passenger || PeopleCount() >= Capacity() || Holds(passenger)) return;
  if (passenger->IsSpecial()) {
    _components.insert(_components.begin() + curInCarSpecialCount_, passenger);
    ++curInCarSpecialCount_;
  } else {
    _components.emplace_back(passenger);
  }
}
