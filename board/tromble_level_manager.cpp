/*
 * Picks the current and next level's records from the catalogue, stores progress after a win, and
 * advances or restarts the board. Init chooses the records and fills the list of scene ids. After
 * a win, SaveWin may store the next number; NextLevel then sets it on the map manager and clears
 * the board, with winSaved_ telling it whether progress was already settled. Both NextLevel and
 * the restart are ignored while the map manager is reloading.
 */
#include "board/tromble_level_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/tromble_map_manager.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "foundation/player_progress_prefs.h"
#include "passengers/game_res_loader.h"
#include "passengers/level_bus_station.h"
#include "passengers/tromble_grid_manager.h"

namespace {

// Index i of a list of n entries, wrapped into it (the catalogue may be short).
size_t Wrap(int i, size_t n) {
  // The remainder takes the sign of i, so a negative one is shifted up: with n = 5, -2 becomes 3
  // and 7 becomes 2. n must not be 0.
  int m = static_cast<int>(n);
  int r = i % m;
  return static_cast<size_t>(r < 0 ? r + m : r);
}

}  // namespace

LevelDataConfig* TrombleLevelManager::GetLevelDataConfig() {
  // A load that yields nothing leaves the pointer empty, so the next call tries again.
  if (!levelDataConfig) levelDataConfig = GameResLoader::LoadLevelDataConfig<LevelDataConfig>();
  return levelDataConfig.get();
}

const LevelDataConfig* TrombleLevelManager::UsableCatalogue() {
  const LevelDataConfig* c = GetLevelDataConfig();
  if (!c) {
    engine::Log::Error("关卡配置LevelDataConfig加载失败");
    return nullptr;
  }
  // Callers read element 0 of these lists and take remainders by the size of levelInfos, so an
  // empty list must stop them here.
  if (c->initInfos.empty() || c->levelInfos.empty() || c->bossLevelInfo.empty()) {
    engine::Log::Error("关卡配置LevelDataConfig缺少initInfos, levelInfos或bossLevelInfo");
    return nullptr;
  }
  return c;
}

void TrombleLevelManager::Init(int level) {
  winSaved_ = false;
  BuildProgressScenes(level);
  const LevelDataConfig* c = UsableCatalogue();
  if (!c) return;
  const auto& infos = c->levelInfos;
  const int n = static_cast<int>(infos.size());

  // levelInfo keeps its former content here; LevelAfterWin answers for level 1 before reading it.
  if (level <= 1) {
    nextLevelInfo = c->initInfos[0];
  } else if (level == 2) {
    levelInfo = c->initInfos[0];
    nextLevelInfo = infos[0];
  } else if (!isBossChange) {
    // Level 3 uses entry 0. With 10 entries, level 12 uses entry 9 and its next wraps to entry 0;
    // level 5 uses entry 2 and has the boss next.
    int i = (level - 3) % n;
    levelInfo = infos[static_cast<size_t>(i)];
    nextLevelInfo = level % 5 == 0 ? c->bossLevelInfo[0] : infos[i + 1 == n ? 0 : static_cast<size_t>(i + 1)];
  } else {
    engine::Log::Info("boss 来袭");
    levelInfo = c->bossLevelInfo[0];
    // Finds the record that follows the stored boss level: 10 with 20 entries gives 7 + 1 = 8, the
    // entry level 11 uses. A k equal to n, or a negative one from a small stored number, falls
    // back to entry 0.
    int k = ((PlayerProgressPrefs::GetBossLevel() - 3) % n) + 1;
    nextLevelInfo = infos[k >= n || k < 0 ? 0 : static_cast<size_t>(k)];
  }
}

void TrombleLevelManager::BuildProgressScenes(int level) {
  levelSenceIndexs.clear();
  const LevelDataConfig* c = UsableCatalogue();
  if (!c) return;
  const auto& infos = c->levelInfos;
  const size_t n = infos.size();
  const int boss = PlayerProgressPrefs::GetBossLevel();

  if (level >= 6 && boss != 5) {
    int L = isBossChange ? boss : level;
    // Finds the block of five holding L: level 8 gives base 5 and index 3, so entries 3 to 7 stand
    // for levels 6 to 10. A shorter catalogue repeats its ids.
    int base = ((L - 1) / 5) * 5;
    size_t i = Wrap(base - 2, n);
    while (levelSenceIndexs.size() < 5) {
      levelSenceIndexs.push_back(infos[i].senceId);
      i = i + 1 == n ? 0 : i + 1;
    }
    engine::Log::Info("设置完成");
  } else {
    // Stands for levels 1 to 5: -1 for level 1, the initial record for level 2, then the first
    // three regular entries. A stored boss level of 5 stays on this block even when the level is
    // already past it.
    levelSenceIndexs.push_back(-1);
    levelSenceIndexs.push_back(c->initInfos[0].senceId);
    for (int k = 0; k < 3; ++k) levelSenceIndexs.push_back(infos[Wrap(k, n)].senceId);
    engine::Log::Info(fmt::format("设置完成1 当前{}是否为boss关卡{}", level, boss));
  }
  for (int32_t id : levelSenceIndexs) engine::Log::Info(fmt::format("-->{}", id));
}

// Gives the level to play after winning l; 0 means the number must not be advanced again. At the
// maximum the same level is returned.
int TrombleLevelManager::LevelAfterWin(int l) const {
  if (l == 1) return 2;
  // After a boss level the number was already advanced when the challenge was accepted.
  if (levelInfo.levelType == GameMode::BossComing) return 0;
  return std::min(l + 1, PlayerProgressPrefs::kMaxLevel);
}

void TrombleLevelManager::SaveWin() {
  Brask::TrombleMapManager* M = MapManager();
  if (!M || winSaved_) return;
  // Set even when nothing is stored below, so NextLevel knows this win is settled.
  winSaved_ = true;
  // A level won again after a restart earns nothing new: no second point.
  if (int next = LevelAfterWin(M->Level); next > PlayerProgressPrefs::GetLevel()) PlayerProgressPrefs::SetLevel(next);
}

void TrombleLevelManager::NextLevel() {
  Brask::TrombleMapManager* M = MapManager();
  if (!M) {
    engine::Log::Error("没有地图管理器, 无法进入下一关");
    return;
  }
  // A double press must neither skip a level nor build two boards.
  if (M->IsReloading()) {
    engine::Log::Info("关卡正在重新加载, 忽略下一关");
    return;
  }
  const int next = LevelAfterWin(M->Level);
  if (next > 0) {
    M->Level = next;
    // After SaveWin this write is skipped: replaying level 4 with 7 stored would otherwise lower
    // progress to 5.
    if (!winSaved_) PlayerProgressPrefs::SetLevel(next);
  }
  winSaved_ = false;
  if (TrombleGridManager* seats = TrombleGridManager::Instance()) seats->ClearAllGrisTromble();
  M->TrombleClearAllMaps();
}

// Clears seats and board without touching Level or the stored progress.
void TrombleLevelManager::TrombleRestartGame() {
  Brask::TrombleMapManager* M = MapManager();
  if (!M || M->Level == -1) {
    engine::Log::Info("关卡初始化异常");
    return;
  }
  if (M->IsReloading()) {
    engine::Log::Info("关卡正在重新加载, 忽略重新开始");
    return;
  }
  if (TrombleGridManager* seats = TrombleGridManager::Instance()) seats->ClearAllGrisTromble();
  M->TrombleClearAllMaps();
}

LevelBusStation* TrombleLevelManager::ActiveEvn(int index) {
  // The old station goes before the new one is loaded, so a failed load leaves no station rather
  // than the previous one.
  if (engine::GameObject* old = stationObject_.get()) engine::DestroyImmediate(old);
  stationObject_.reset();
  curLevelBusStation.reset();

  std::shared_ptr<engine::Template> tmpl = GameResLoader::LoadBusStation(index);
  if (!tmpl) {
    engine::Log::Error(fmt::format("没有这个场景{}", index));
    return nullptr;
  }
  engine::GameObject* parent = busStationRoot ? &busStationRoot->gameObject() : nullptr;
  engine::GameObject* station = engine::Instantiate(*tmpl, parent);
  if (!station) return nullptr;
  // Kept even if the component turns out to be missing, so the next call can still destroy the
  // object.
  stationObject_ = station;
  curLevelBusStation = station->GetComponent<LevelBusStation>();
  station->SetActive(true);
  if (!curLevelBusStation) engine::Log::Error(fmt::format("场景LV{}没有LevelBusStation", index));
  return curLevelBusStation.get();
}

bool TrombleLevelManager::TryGetSprite(int typeName, engine::AssetRef<engine::Sprite>& sprite) {
  // The map is filled on the first request only; later calls just look it up.
  if (!iconsBuilt_) {
    iconsBuilt_ = true;
    // A repeated scene id keeps its first icon.
    if (const LevelDataConfig* c = GetLevelDataConfig())
      for (const LevelIcon& icon : c->levelIcons) _iconTypes.emplace(icon.iconType, icon.sprite);
  }
  auto it = _iconTypes.find(typeName);
  if (it == _iconTypes.end()) {
    // Emptied on a miss so the caller does not go on showing an earlier picture.
    sprite = {};
    return false;
  }
  sprite = it->second;
  return true;
}

void TrombleLevelManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "levelConfig", levelConfig);
  engine::Field(v, "_mapManager", _mapManager);
  engine::Field(v, "gameRoot", gameRoot);
  engine::Field(v, "busStationRoot", busStationRoot);
}
