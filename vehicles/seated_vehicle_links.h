#pragma once
// The two calls a seated vehicle makes into the level around it: the
// level's remaining-passenger count and the bus queue's drive-off.
#include <string_view>

namespace SeatedVehicleLinks {

// GameManager.SubPeople(): one passenger fewer left in the level; nothing
// without a level flow in the scene.
void SubPeople();

// TrombleBusManager.DriveBus(): the current vehicle is full and standing.
// Without a bus queue in the scene the vehicle stays, with a warning line.
void DriveBus(std::string_view vehicleName);

}  // namespace SeatedVehicleLinks
