#pragma once
// What loading a level asks of the parts around the board: the vehicle
// queue, the doors, the level flow and the tutorial, one function a need,
// so that the board's loading reads as a list of steps. A part missing from
// the scene is a log line, never a crash.
#include <functional>

#include "passengers/skin_type.h"
#include "vehicles/vehicle_type.h"

class BaseDoorBehaviour;
class MoveComponent;
namespace Brask {
class MapComponent;
}

namespace LevelLoadLinks {

// TrombleBusManager.vehicleType := type.
void SetVehicleType(VehicleType type);
// TrombleBusManager.TrombleCreateBus(colour, specialNums): one vehicle at the end of the queue.
void CreateBus(SkinType colour, int specialNums);
// TrombleBusManager.Init(onDriveBus): current and next from the queue, placed at the station.
void InitBusQueue(std::function<void()> onDriveBus);
// TrombleBusManager.TrombleInitFindAllBus(): the first level's whole queue from the colour counts.
void InitFindAllBus();
// TrombleBusManager.TrombleResycleAllBus(): every vehicle of the level back to the pool.
void ResycleAllBus();

// BaseDoorBehaviour.GameInit(board): the door finds its exit cell and sets itself up.
void DoorGameInit(BaseDoorBehaviour& door, Brask::MapComponent& board);

// GameManager.Init(level, peopleCount, maxTime): the board reports the level built.
void ReportLevelBuilt(int level, int peopleCount, float maxTime);

// GameManager.RebuildEnded(): the map manager's rebuild is over, built or not.
void ReportRebuildEnded();

// GuideManager: the first level's passenger at index i of the cells joins
// the tutorial's list; indices 2, 5, 7 and 8 become blueP4, blueP3, blueP1
// and redP2.
void RegisterTutorialPassenger(int index, MoveComponent* passenger);

}  // namespace LevelLoadLinks
