#pragma once
// Where the passengers knocked off the seat row by the hit car wait, hidden,
// in order of arrival, until a vehicle of their colour is called up as the
// next one and takes them aboard (bandaged), or the level is cleared.
#include <vector>

#include "engine/core/object.h"
#include "foundation/mono_singleton.h"

class BaseVehicleMono;
class MoveComponent;

class WaitingAreaManager : public Mirot_MonoSingleton<WaitingAreaManager> {
 public:
  // Counts the passenger off the level, hides it and keeps it; a passenger
  // already waiting changes nothing.
  void AddPeople(MoveComponent* moveComponent);
  // Every waiting passenger back to the pool.
  void Clean();
  // Boards waiting passengers of the vehicle's colour, ordinary ones looked
  // at first, at most Capacity of them looked at, each only if the vehicle
  // still needs its kind.
  void CheakBus(BaseVehicleMono* busComponent);

  const std::vector<engine::Ref<MoveComponent>>& WaitPeoples() const { return waitPeoples; }

 private:
  std::vector<engine::Ref<MoveComponent>> waitPeoples;
};
