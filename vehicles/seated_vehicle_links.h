#pragma once
// The two calls a seated vehicle makes into parts of the game that land
// separately: the level's remaining-passenger count and the bus queue's
// drive-off. Each goes to the real operation as soon as the owning class
// declares it; until then the nearest safe thing happens.
#include <string_view>

namespace SeatedVehicleLinks {

// GameManager.SubPeople(): one passenger fewer left in the level.
// Until the game flow keeps that count, nothing is counted.
void SubPeople();

// TrombleBusManager.DriveBus(): the current vehicle is full and standing.
// Until the queue drives vehicles off, the request is written as the info
// line "DriveBus requested by <vehicle>".
void DriveBus(std::string_view vehicleName);

// True once the bus queue has its DriveBus (the request then reaches it).
bool QueueDrivesOff();

}  // namespace SeatedVehicleLinks
