#pragma once
// Picks the level being played and publishes the scene's map manager.
//
// Minimal for now: the level root and the published map manager that the
// board reaches; the level sequence and stations come with the level manager.
#include "engine/object.h"
#include "engine/serialize.h"
#include "foundation/mono_singleton.h"

namespace Brask {
class TrombleMapManager;
}

class TrombleLevelManager : public MonoSingleton<TrombleLevelManager> {
 public:
  engine::Ref<Brask::TrombleMapManager> _mapManager;  // set in the scene
  engine::Ref<engine::Transform> gameRoot;            // set in the scene: root of a level's objects

  // The published map manager; none until a level manager has been created.
  static Brask::TrombleMapManager* MapManager() { return s_mapManager.get(); }
  engine::Transform* GetRootTran() const { return gameRoot.get(); }

  // Publishes the map manager at creation, before any behaviour's first frame.
  void Awake() override { s_mapManager = _mapManager; }
  void Serialize(engine::FieldVisitor& v) override;

 private:
  static inline engine::Ref<Brask::TrombleMapManager> s_mapManager;
};
