/*
 * Passes a vehicle's passenger count and drive-off on to the scene's managers, looked up on each
 * call, so a missing one costs no more than a warning.
 */
#include "vehicles/seated_vehicle_links.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/game_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace SeatedVehicleLinks {

void SubPeople() {
  if (GameManager* flow = GameManager::Instance()) flow->SubPeople();
}

void DriveBus(std::string_view vehicleName) {
  if (TrombleBusManager* queue = TrombleBusManager::Instance()) {
    queue->DriveBus();
    return;
  }
  engine::Log::Warning("DriveBus: no bus queue in the scene; " + std::string(vehicleName) + " stays");
}

}  // namespace SeatedVehicleLinks
