#include "board/level_load_links.h"

#include "board/map_component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/game_manager.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/move_component.h"
#include "props/guide_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace LevelLoadLinks {
namespace {

// The queue of the scene; none (logged) without one.
TrombleBusManager* Buses() {
  TrombleBusManager* bus = TrombleBusManager::Instance();
  if (!bus) engine::Log::Warning("TrombleBusManager is not in the scene; the level loads without vehicles");
  return bus;
}

}  // namespace

void SetVehicleType(VehicleType type) {
  if (TrombleBusManager* bus = Buses()) bus->vehicleType = type;
}

void CreateBus(SkinType colour, int specialNums) {
  if (TrombleBusManager* bus = Buses()) bus->TrombleCreateBus(colour, specialNums);
}

void InitBusQueue(std::function<void()> onDriveBus) {
  if (TrombleBusManager* bus = Buses()) bus->Init(std::move(onDriveBus));
}

void InitFindAllBus() {
  if (TrombleBusManager* bus = Buses()) bus->TrombleInitFindAllBus();
}

void ResycleAllBus() {
  if (TrombleBusManager* bus = Buses()) bus->TrombleResycleAllBus();
}

void DoorGameInit(BaseDoorBehaviour& door, Brask::MapComponent& board) { door.GameInit(&board); }

void ReportLevelBuilt(int level, int peopleCount, float maxTime) {
  // Only a flow controller that is already in the scene: making one here
  // would start a second level from its first frame.
  GameManager* flow = engine::FindObjectOfType<GameManager>();
  if (!flow) {
    engine::Log::Warningf("no GameManager in the scene: level {} built with {} passengers", level, peopleCount);
    return;
  }
  flow->Init(level, peopleCount, maxTime);
}

void ReportRebuildEnded() {
  if (GameManager* flow = engine::FindObjectOfType<GameManager>()) flow->RebuildEnded();
}

void RegisterTutorialPassenger(int index, MoveComponent* passenger) {
  GuideManager* guide = GuideManager::Instance();
  if (guide) {
    guide->RegisterPassenger(index, passenger);
    return;
  }
  // One line per level, at its first passenger.
  if (index == 0) engine::Log::Warning("no GuideManager in the scene; level 1 loads without its tutorial");
}

}  // namespace LevelLoadLinks
