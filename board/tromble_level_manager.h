#pragma once
// Decides which level is played: picks the current and the next descriptor
// from the catalogue by level number and pending boss challenge, fills the
// progress strip's scene ids, puts the level's station in place, advances or
// restarts the level, hands out the level icons, and publishes the scene's
// map manager.
#include <map>
#include <memory>
#include <vector>

#include "board/level_config.h"
#include "board/level_data_config.h"
#include "board/level_info.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"
#include "foundation/mono_singleton.h"
#include "passengers/level_bus_station.h"

namespace Brask {
class TrombleMapManager;
}


class TrombleLevelManager : public MonoSingleton<TrombleLevelManager> {
 public:
  bool isGameOver = false;                            // guard of the win
  engine::Ref<LevelConfig> levelConfig;               // set in the scene
  engine::Ref<Brask::TrombleMapManager> _mapManager;  // set in the scene
  engine::Ref<engine::Transform> gameRoot;            // set in the scene: root of a level's objects
  engine::Ref<engine::Transform> busStationRoot;      // set in the scene: parent of the stations
  engine::Ref<LevelBusStation> curLevelBusStation;
  std::shared_ptr<LevelDataConfig> levelDataConfig;   // loaded on first use
  bool isBossChange = false;                          // the boss level is played in place of the regular one
  LevelInfo levelInfo;                                // the level being played
  LevelInfo nextLevelInfo;                            // the level after it
  std::vector<int32_t> levelSenceIndexs;              // five scene ids for the progress strip

  // The published map manager; none until a level manager has been created.
  static Brask::TrombleMapManager* MapManager() { return s_mapManager.get(); }

  // The catalogue, loaded from "LevelDataConfig" on first use; none when it
  // cannot be loaded.
  LevelDataConfig* GetLevelDataConfig();
  LevelConfig* GetLevelConfig() const { return levelConfig.get(); }
  engine::Transform* GetRootTran() const { return gameRoot.get(); }
  LevelBusStation* GetLevelBusStation() const { return curLevelBusStation.get(); }

  // Fills the progress strip, then the current and the next descriptor.
  void Init(int level);
  // Saves the level the win of the level being played earns, at the win,
  // so that quitting on a result dialog loses nothing; once per win.
  void SaveWin();
  // Advances the level (saved, unless the win already saved it) and reloads
  // the board.
  void NextLevel();
  // Reloads the current level.
  void TrombleRestartGame();
  // Puts the station of scene id index in place (always a fresh one); none,
  // with "没有这个场景" + index, when there is no such station.
  LevelBusStation* ActiveEvn(int index);
  // The icon of scene id typeName.
  bool TryGetSprite(int typeName, engine::AssetRef<engine::Sprite>& sprite);

  // Publishes the map manager at creation, before any behaviour's first frame.
  void Awake() override { s_mapManager = _mapManager; }
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void BuildProgressScenes(int level);
  // The level after level l once it is won; 0 when the number stays (a boss
  // level, whose number moved on when the challenge was accepted).
  int LevelAfterWin(int l) const;
  // A catalogue with the entries Init and the strip index; logs when not.
  const LevelDataConfig* UsableCatalogue();

  engine::Ref<engine::GameObject> stationObject_;  // the station instance now in place
  std::map<int32_t, engine::AssetRef<engine::Sprite>> _iconTypes;
  bool iconsBuilt_ = false;
  bool winSaved_ = false;  // the board's win is saved; Next only moves on
  static inline engine::Ref<Brask::TrombleMapManager> s_mapManager;
};
