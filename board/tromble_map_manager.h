#pragma once
// Owns the two boards of the game scene and forwards the passengers' requests
// to the board in use.
//
// Minimal for now: the board in use and the position request; the level
// start, the clear-and-reload routine and the walk requests come with it.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/serialize.h"
#include "foundation/game_state.h"

class MoveComponent;

namespace Brask {

class MapComponent;

class TrombleMapManager : public engine::Behaviour {
 public:
  engine::Ref<MapComponent> Level01Map;
  engine::Ref<MapComponent> Level02Map;
  engine::Ref<MapComponent> currentMap;  // the board in use
  int Level = 0;
  GameMode _gameMode = GameMode::Normal;

  // Chooses the board for the level and the mode and loads it. For now only
  // the level and the mode are kept; the board load comes with the map manager.
  void OnTrombleStart(int level, GameMode gameMode) {
    Level = level;
    _gameMode = gameMode;
  }

  void InitPos(MoveComponent* player, engine::Vec3 position);
  // Clears the boards and reloads the level; for now only the level
  // manager's pick of the level is redone (the board reload comes with it).
  void TrombleClearAllMaps();
  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace Brask
