/*
 * Loads levels onto the two boards and passes passenger moves on to the one in use. OnTrombleStart
 * and ClearMapsRoutine both have the level manager run Init first, then call one of the two
 * refresh methods, which choose a board and a LevelInfo and end in UseBoard. UseBoard sets
 * currentMap, which the move methods read. Level and _gameMode outlive the start so that a reload
 * can make the same choice again.
 */
#include "board/tromble_map_manager.h"

#include "board/inter_component.h"
#include "board/level_config.h"
#include "board/level_data_map.h"
#include "board/level_info.h"
#include "board/level_load_links.h"
#include "board/map_component.h"
#include "board/map_node.h"
#include "board/tromble_level_manager.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/pool_manager.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"

namespace Brask {

void TrombleMapManager::OnTrombleStart(int level, GameMode gameMode) {
  if (SkinManager* skins = SkinManager::Instance()) {
    skins->peopleSkinNumber = 1;
    skins->LoadPeopleResources();
    skins->Init();
  } else {
    engine::Log::Error("TrombleMapManager: 场景里没有SkinManager, 乘客无法创建");
  }
  if (PoolManager* pools = PoolManager::Instance()) pools->Init();

  Level = level;
  TrombleLevelManager* levels = TrombleLevelManager::Instance();
  if (gameMode != GameMode::Normal) {
    // The boss flag is settled before Init, which picks the descriptor by it. A challenge mode
    // clears it; Normal sets it when the saved boss level is not 0.
    levels->isBossChange = false;
    levels->Init(level);
    TrombleReFreshOtherMapLevel(gameMode);
  } else {
    levels->isBossChange = PlayerProgressPrefs::GetBossLevel() != 0;
    levels->Init(level);
    TrombleReFreshNormalMapLevel(level);
  }
  // Stored after the load, so code running inside the load still sees the previous mode.
  _gameMode = gameMode;
}

void TrombleMapManager::UseBoard(MapComponent* board, MapComponent* other, const LevelInfo& info) {
  if (!board) {
    // The board in use stays as it is: nothing was loaded in its place.
    engine::Log::Errorf("TrombleMapManager: 没有棋盘, 无法加载 {}", info.ToString());
    return;
  }
  // Set before MapInit, so a move requested while the board is being built already goes to the new
  // board.
  currentMap = board;
  if (other) other->gameObject().SetActive(false);
  board->gameObject().SetActive(true);
  board->MapInit(this, info);
}

void TrombleMapManager::TrombleReFreshNormalMapLevel(int level) {
  // Level 1, like 0 or a negative number, plays firstLevelInfo on Level01Map, whatever Init chose.
  // From 2 on, Level02Map gets levelInfo, so Init must have run for this level.
  const bool first = level < 2;
  MapComponent* board = first ? Level01Map.get() : Level02Map.get();
  MapComponent* other = first ? Level02Map.get() : Level01Map.get();
  engine::Log::Infof("{}", level);
  TrombleLevelManager* levels = TrombleLevelManager::Instance();
  if (!first) {
    engine::Log::Info("-------进入方案2---------》" + levels->levelInfo.ToString());
    UseBoard(board, other, levels->levelInfo);
    return;
  }
  LevelConfig* config = levels->GetLevelConfig();
  UseBoard(board, other, config ? config->firstLevelInfo : LevelConfig().firstLevelInfo);
}

void TrombleMapManager::TrombleReFreshOtherMapLevel(GameMode gameMode) {
  LevelConfig* config = TrombleLevelManager::Instance()->GetLevelConfig();
  LevelInfo info = config ? config->ForMode(gameMode) : LevelConfig().ForMode(gameMode);
  UseBoard(Level02Map.get(), Level01Map.get(), info);
}

void TrombleMapManager::TrombleClearAllMaps() {
  if (reloading_) {
    engine::Log::Info("关卡正在重新加载, 忽略这次请求");
    return;
  }
  if (!gameObject().activeInHierarchy()) {
    engine::Log::Error("TrombleMapManager: 对象未激活, 无法重新加载关卡");
    return;
  }
  // Only the end of the routine lowers this flag. Raising it without a routine that runs through
  // would block every later reload, hence the checks come first.
  reloading_ = true;
  engine::StartRoutine(*this, ClearMapsRoutine());
  // Whatever was animating belongs to the level being cleared.
  engine::World::Get().GetService<engine::Tweens>().KillAll(false);
}

bool TrombleMapManager::ClearBoard(MapComponent* board) {
  if (!board || !board->map || board->map->empty()) return false;
  for (MapRow& row : *board->map)
    for (auto& node : row) {
      InterComponent* cell = node ? node->GetInterComponent() : nullptr;
      if (!cell) continue;
      cell->isObstacle = false;
      if (MoveComponent* occupant = cell->playerMoveComponent.get()) occupant->ResycleSelf();
      // A pooled figure is nobody's occupant, so the board reads empty until the reload.
      cell->playerMoveComponent = nullptr;
    }
  // True even if no passenger stood on it: the result means the board is built, and costs the
  // routine one more frame end.
  return true;
}

engine::Routine TrombleMapManager::ClearMapsRoutine() {
  bool first = ClearBoard(Level01Map.get());
  co_await engine::EndOfFrame{};
  // Two built boards take five frame ends in all, one takes four, none takes three.
  if (first) co_await engine::EndOfFrame{};
  if (ClearBoard(Level02Map.get())) co_await engine::EndOfFrame{};
  if (MapComponent* board = currentMap.get()) board->ResycleAllDoorsPeople();
  co_await engine::EndOfFrame{};
  LevelLoadLinks::ResycleAllBus();
  co_await engine::EndOfFrame{};

  // Lowered before the load, so a reload requested while the board is being built is not ignored.
  reloading_ = false;
  // Init precedes the refresh, which may read levelInfo. Level is read after the waits, so a
  // change made during them counts.
  TrombleLevelManager::Instance()->Init(Level);
  if (_gameMode != GameMode::Normal)
    TrombleReFreshOtherMapLevel(_gameMode);
  else
    TrombleReFreshNormalMapLevel(Level);
  // Every build step runs above; a board that could not be built never reported.
  LevelLoadLinks::ReportRebuildEnded();
}

void TrombleMapManager::DoMove(MoveComponent* player, engine::Vec3 position, const Callback& callBack) {
  // With no board in use the request is dropped and callBack is not run; TryDoMove returns false
  // in that case.
  if (MapComponent* map = currentMap.get()) map->MoveToPos(player, position, callBack);
}

void TrombleMapManager::DoMove(MoveComponent* player, InterComponent* cell, const Callback& callBack) {
  if (MapComponent* map = currentMap.get()) map->MoveToGrid(player, cell, callBack);
}

bool TrombleMapManager::TryDoMove(MoveComponent* player, InterComponent* cell, const Callback& callBack) {
  MapComponent* map = currentMap.get();
  return map && map->TryMoveToGrid(player, cell, callBack);
}

void TrombleMapManager::InitPos(MoveComponent* player, engine::Vec3 position) {
  if (MapComponent* map = currentMap.get()) map->InitPos(player, position);
}

Orlen::LevelDataMap* TrombleMapManager::GetLevel02DataMap() const {
  MapComponent* board = Level02Map.get();
  return board ? board->GetComponent<Orlen::LevelDataMap>() : nullptr;
}

void TrombleMapManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "Level01Map", Level01Map);
  engine::Field(v, "Level02Map", Level02Map);
}

}  // namespace Brask
