#include "board/tromble_level_manager.h"

#include "board/tromble_map_manager.h"

void TrombleLevelManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "_mapManager", _mapManager);
  engine::Field(v, "gameRoot", gameRoot);
}

// Least bodies until the level manager lands: the level number and the
// reload are its own.
void TrombleLevelManager::NextLevel() {}
void TrombleLevelManager::TrombleRestartGame() {}
