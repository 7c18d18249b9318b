#include "screens/screen_links.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/prefs/prefs.h"
#include "passengers/game_res_loader.h"
#include "passengers/skin_materials_data_config.h"
#include "foundation/player_progress_prefs.h"

namespace ScreenLinks {

namespace {

// The flag of a scene without a level manager (screen tools and tests).
bool s_bossChange = false;

engine::PreferenceStore& Store() { return engine::PreferenceStore::Get(); }

// Looked up, never made: a level manager made here would have no board.
TrombleLevelManager* Levels() { return engine::FindObjectOfType<TrombleLevelManager>(); }

}  // namespace

bool IsBossChange() {
  TrombleLevelManager* levels = Levels();
  return levels ? levels->isBossChange : s_bossChange;
}

void SetBossChange(bool on) {
  s_bossChange = on;
  if (TrombleLevelManager* levels = Levels()) levels->isBossChange = on;
}

void LevelManagerNextLevel() {
  // The level manager advances the saved level and rebuilds the board; a
  // scene without one only advances the saved level.
  if (TrombleLevelManager* levels = Levels(); levels && TrombleLevelManager::MapManager())
    levels->NextLevel();
  else
    Store().SetInt("LevelInfo", std::min(GetLevel() + 1, PlayerProgressPrefs::kMaxLevel));
}

int MapLevel() {
  Brask::TrombleMapManager* map = TrombleLevelManager::MapManager();
  return map ? map->Level : 0;
}

std::vector<int32_t> LevelSceneIds() {
  TrombleLevelManager* levels = Levels();
  return levels ? levels->levelSenceIndexs : std::vector<int32_t>{};
}

std::shared_ptr<engine::Sprite> LevelIcon(int sceneId) {
  TrombleLevelManager* levels = Levels();
  engine::AssetRef<engine::Sprite> sprite;
  if (!levels || !levels->TryGetSprite(sceneId, sprite)) return nullptr;
  return sprite.shared();
}

int GetLevel() {
  return engine::ClampSaved("LevelInfo", Store().GetInt("LevelInfo", 1), 1, PlayerProgressPrefs::kMaxLevel);
}
int GetPassedLevelCount() { return GetLevel() - 1; }
int GetBossLevel() {
  return engine::ClampSaved("BOSS_LEVEL", Store().GetInt("BOSS_LEVEL", 0), 0, PlayerProgressPrefs::kMaxLevel);
}
void SetBossLevel(int value) { Store().SetInt("BOSS_LEVEL", value); }
void SetBossBeaten() { Store().SetInt("BossInfo", 1); }
void SetSkinOwned(int id) { Store().SetInt(fmt::format("SkinInfo{0}", id), 1); }

std::string ProvinceScoredFor(int level) { return PlayerProgressPrefs::ProvinceScoredFor(level); }

std::shared_ptr<engine::Sprite> PeopleIcon(int index) {
  std::shared_ptr<SkinMaterialsDataConfig> config = GameResLoader::GetSkinMaterialsConfig();
  return config ? config->GetPeopleIcon(index) : nullptr;
}

}  // namespace ScreenLinks
