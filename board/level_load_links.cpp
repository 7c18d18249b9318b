#include "board/level_load_links.h"

#include "board/map_component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/game_manager.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/move_component.h"
#include "vehicles/tromble_bus_manager.h"

namespace LevelLoadLinks {
namespace {

// A stand-in says what it stands in for, every time it is reached.
void Missing(const char* what) { engine::Log::Warningf("{} is not available yet; the level loads without it", what); }

template <class Bus>
void SetVehicleTypeOn(Bus* bus, VehicleType type) {
  if constexpr (requires(Bus& b) { b.vehicleType = type; }) {
    if (bus) bus->vehicleType = type;
  } else {
    (void)bus;
    Missing("TrombleBusManager.vehicleType");
  }
}

template <class Bus>
void CreateBusOn(Bus* bus, SkinType colour, int specialNums) {
  if constexpr (requires(Bus& b) { b.TrombleCreateBus(colour, specialNums); }) {
    if (bus) bus->TrombleCreateBus(colour, specialNums);
  } else {
    (void)bus;
    Missing("TrombleBusManager.TrombleCreateBus");
  }
}

template <class Bus>
void InitBusQueueOn(Bus* bus, std::function<void()> onDriveBus) {
  if constexpr (requires(Bus& b) { b.Init(onDriveBus); }) {
    if (bus) bus->Init(std::move(onDriveBus));
  } else {
    (void)bus;
    Missing("TrombleBusManager.Init");
  }
}

template <class Bus>
void InitFindAllBusOn(Bus* bus) {
  if constexpr (requires(Bus& b) { b.TrombleInitFindAllBus(); }) {
    if (bus) bus->TrombleInitFindAllBus();
  } else {
    (void)bus;
    Missing("TrombleBusManager.TrombleInitFindAllBus");
  }
}

template <class Bus>
void ResycleAllBusOn(Bus* bus) {
  if constexpr (requires(Bus& b) { b.TrombleResycleAllBus(); }) {
    if (bus) bus->TrombleResycleAllBus();
  } else {
    (void)bus;
    Missing("TrombleBusManager.TrombleResycleAllBus");
  }
}

template <class Door, class Board>
void DoorGameInitOn(Door& door, Board& board) {
  if constexpr (requires(Door& d, Board& m) { d.GameInit(m); }) {
    door.GameInit(board);
  } else if constexpr (requires(Door& d, Board& m) { d.GameInit(&m); }) {
    door.GameInit(&board);
  } else {
    (void)door;
    (void)board;
    Missing("BaseDoorBehaviour.GameInit");
  }
}

template <class Flow>
void ReportOn(Flow* flow, int level, int peopleCount, float maxTime) {
  if constexpr (requires(Flow& f) { f.Init(level, peopleCount, maxTime); }) {
    if (flow) flow->Init(level, peopleCount, maxTime);
  } else {
    (void)flow;
    Missing("GameManager.Init");
  }
}

// The queue of the scene; none (logged) without one.
TrombleBusManager* Buses() {
  TrombleBusManager* bus = TrombleBusManager::Instance();
  if (!bus) Missing("TrombleBusManager in the scene");
  return bus;
}

}  // namespace

void SetVehicleType(VehicleType type) { SetVehicleTypeOn(Buses(), type); }
void CreateBus(SkinType colour, int specialNums) { CreateBusOn(Buses(), colour, specialNums); }
void InitBusQueue(std::function<void()> onDriveBus) { InitBusQueueOn(Buses(), std::move(onDriveBus)); }
void InitFindAllBus() { InitFindAllBusOn(Buses()); }
void ResycleAllBus() { ResycleAllBusOn(Buses()); }

void DoorGameInit(BaseDoorBehaviour& door, Brask::MapComponent& board) { DoorGameInitOn(door, board); }

void ReportLevelBuilt(int level, int peopleCount, float maxTime) {
  // Only a flow controller that is already in the scene: making one here
  // would start a second level from its first frame.
  GameManager* flow = engine::FindObjectOfType<GameManager>();
  if (!flow) {
    engine::Log::Warningf("no GameManager in the scene: level {} built with {} passengers", level, peopleCount);
    return;
  }
  ReportOn(flow, level, peopleCount, maxTime);
}

void RegisterTutorialPassenger(int index, MoveComponent* passenger) {
  // The tutorial driver comes with the props; its list is filled once it is
  // in. One line per level, at its first passenger.
  (void)passenger;
  if (index == 0) Missing("GuideManager");
}

}  // namespace LevelLoadLinks
