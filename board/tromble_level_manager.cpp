#include "board/tromble_level_manager.h"

#include "board/tromble_map_manager.h"

void TrombleLevelManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "_mapManager", _mapManager);
  engine::Field(v, "gameRoot", gameRoot);
}
