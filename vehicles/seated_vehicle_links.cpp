#include "vehicles/seated_vehicle_links.h"

#include <string>

#include "engine/log.h"
#include "foundation/game_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace SeatedVehicleLinks {

namespace {

template <class Flow>
concept CountsPeople = requires(Flow& f) { f.SubPeople(); };

template <class Queue>
concept DrivesOff = requires(Queue& q) { q.DriveBus(); };

template <class Flow>
void CallSubPeople() {
  if constexpr (CountsPeople<Flow>) {
    if (Flow* flow = Flow::Instance()) flow->SubPeople();
  }
}

template <class Queue>
void CallDriveBus(std::string_view vehicleName) {
  if constexpr (DrivesOff<Queue>) {
    if (Queue* queue = Queue::Instance()) {
      queue->DriveBus();
      return;
    }
    engine::Log::Warning("DriveBus: no bus queue in the scene; " + std::string(vehicleName) + " stays");
  } else {
    engine::Log::Info("DriveBus requested by " + std::string(vehicleName));
  }
}

}  // namespace

void SubPeople() { CallSubPeople<GameManager>(); }

void DriveBus(std::string_view vehicleName) { CallDriveBus<TrombleBusManager>(vehicleName); }

bool QueueDrivesOff() { return DrivesOff<TrombleBusManager>; }

}  // namespace SeatedVehicleLinks
