#include "board/tromble_map_manager.h"

#include "board/map_component.h"
#include "board/tromble_level_manager.h"

namespace Brask {

void TrombleMapManager::InitPos(MoveComponent* player, engine::Vec3 position) {
  if (MapComponent* map = currentMap.get()) map->InitPos(player, position);
}

void TrombleMapManager::TrombleClearAllMaps() { TrombleLevelManager::Instance()->Init(Level); }

void TrombleMapManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "Level01Map", Level01Map);
  engine::Field(v, "Level02Map", Level02Map);
}

}  // namespace Brask
