/*
 * Gives a board cell its walk callback, its stored settings and its link to the board in play.
 */
#include "board/inter_component.h"

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"

namespace Brask {

void InterComponent::OnReach(MoveComponent* /*moveComponent*/, const std::function<void()>& CallBack) {
  if (CallBack) CallBack();
}

void InterComponent::CheakPlayerGrid() {
  // With no manager or no current map there is nothing to re-test, and the call does nothing.
  TrombleMapManager* manager = TrombleLevelManager::MapManager();
  MapComponent* board = manager ? manager->currentMap.get() : nullptr;
  if (board) board->UpdatePlayerBackState(MapPos);
}

// Taken once at start; turning the cell later does not change it.
void InterComponent::Start() { forword = transform().forward(); }

void InterComponent::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "isObstacle", isObstacle);
  engine::Field(v, "GridType", GridType);
  engine::Field(v, "mark", mark);
  engine::Field(v, "IsTroop", IsTroop);
}

}  // namespace Brask
