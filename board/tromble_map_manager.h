#pragma once
// Owns the two boards of the game scene: Level01Map (level 1, built in code)
// and Level02Map (every designed level and challenge mode, with the level
// generator beside it). At game start it picks the board and the level from
// the level number and the mode; next level and restart clear both boards,
// the door queues and the vehicles over successive frame ends and then load
// the board again. The passengers' move requests go to the board in use.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/assets/serialize.h"
#include "foundation/game_state.h"

class LevelInfo;
class MoveComponent;
namespace Orlen {
class LevelDataMap;
}

namespace Brask {

class InterComponent;
class MapComponent;

class TrombleMapManager : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::Ref<MapComponent> Level01Map;  // set in the scene
  engine::Ref<MapComponent> Level02Map;  // set in the scene
  engine::Ref<MapComponent> currentMap;  // the board in use: the last one a refresh chose
  GameMode _gameMode = GameMode::Normal;
  int Level = -1;  // the level being played; -1 until the game has started

  // The game scene's start: the passenger looks, the pools, then the board
  // of the saved level (Normal) or of the challenge mode.
  void OnTrombleStart(int level, GameMode gameMode);
  void TrombleReFreshNormalMapLevel(int level);
  void TrombleReFreshOtherMapLevel(GameMode gameMode);
  // Clears both boards, the door queues and the vehicles, one frame end
  // after another, then loads the board again. Ignored (logged) while a
  // reload is under way, so a double press builds one board.
  void TrombleClearAllMaps();
  // A clear-and-reload has started and has not yet loaded the board.
  bool IsReloading() const { return reloading_; }

  // ---- the passengers' requests, to the board in use ----
  void DoMove(MoveComponent* player, engine::Vec3 position, const Callback& callBack);
  void DoMove(MoveComponent* player, InterComponent* cell, const Callback& callBack);
  bool TryDoMove(MoveComponent* player, InterComponent* cell, const Callback& callBack);
  void InitPos(MoveComponent* player, engine::Vec3 position);

  // The generator beside Level02Map, looked up at every read.
  Orlen::LevelDataMap* GetLevel02DataMap() const;

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Routine ClearMapsRoutine();
  // Returns every passenger on a built board to its pool and clears every
  // obstacle mark, leaving every cell empty; false when the board has never been built.
  static bool ClearBoard(MapComponent* board);
  // Activates exactly the chosen board and loads the level onto it.
  void UseBoard(MapComponent* board, MapComponent* other, const LevelInfo& info);

  bool reloading_ = false;
};

}  // namespace Brask
