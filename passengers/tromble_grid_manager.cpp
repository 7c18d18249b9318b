#include "passengers/tromble_grid_manager.h"

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "passengers/move_component.h"
#include "vehicles/tromble_bus_manager.h"

namespace {

Brask::MapComponent* CurrentMap() {
  Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager();
  return manager ? manager->currentMap.get() : nullptr;
}

}  // namespace

void TrombleGridManager::TryToGrisTromble(MoveComponent* mc, Callback onCompleted) {
  if (!mc) return;
  mc->HideOutline();
  mc->gameObject().SetParent(&gameObject(), true);
  if (Brask::MapComponent* map = CurrentMap()) map->UpdatePlayerState(mc->MapPos_Old);

  TrombleBusManager* buses = TrombleBusManager::Instance();
  if (buses && buses->TrombleIsCanAboardCurrentBus(mc)) {
    if (mc->MoveToCar) return;
    buses->TrombleAddPeopleToBus(mc);
    mc->Run();
    engine::Ref<MoveComponent> walker(mc);
    engine::Ref<TrombleBusManager> queue(buses);
    mc->MoveOut([walker, queue, onCompleted]() {
      if (walker && queue) queue->TromblePeopleMoveToBus(walker.get(), onCompleted);
    });
    return;
  }
  MoveToGridTromble(mc, std::move(onCompleted));
}

void TrombleGridManager::MoveToGridTromble(MoveComponent* mc, Callback onCompleted) {
  if (!mc || IsFilled()) return;
  _moveComponents.emplace_back(mc);
  if (IsFilled())
    if (Brask::MapComponent* map = CurrentMap()) map->CanMovePlayer = false;
  mc->Run();
  engine::Ref<MoveComponent> walker(mc);
  mc->MoveOut([walker, onCompleted]() {
    if (MoveComponent* w = walker.get()) w->Idle();
    if (onCompleted) onCompleted();
  });
}
