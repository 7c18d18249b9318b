#pragma once
// Picks the level being played and publishes the scene's map manager.
//
// Minimal for now: the level root, the published map manager, the flags and
// descriptors the level flow reads, and the two ways on; the level sequence,
// the stations and the board reload come with the level manager.
#include "board/level_info.h"
#include "engine/object.h"
#include "engine/serialize.h"
#include "foundation/mono_singleton.h"

namespace Brask {
class TrombleMapManager;
}

class TrombleLevelManager : public MonoSingleton<TrombleLevelManager> {
 public:
  bool isGameOver = false;                            // guard of the win
  engine::Ref<Brask::TrombleMapManager> _mapManager;  // set in the scene
  engine::Ref<engine::Transform> gameRoot;            // set in the scene: root of a level's objects
  bool isBossChange = false;                          // the boss level is played in place of the regular one
  LevelInfo levelInfo;                                // the level being played
  LevelInfo nextLevelInfo;                            // the level after it

  // The published map manager; none until a level manager has been created.
  static Brask::TrombleMapManager* MapManager() { return s_mapManager.get(); }
  engine::Transform* GetRootTran() const { return gameRoot.get(); }

  // Advances the level (saved) and reloads the board.
  void NextLevel();
  // Reloads the current level.
  void TrombleRestartGame();

  // Publishes the map manager at creation, before any behaviour's first frame.
  void Awake() override { s_mapManager = _mapManager; }
  void Serialize(engine::FieldVisitor& v) override;

 private:
  static inline engine::Ref<Brask::TrombleMapManager> s_mapManager;
};
