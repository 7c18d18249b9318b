#include "screens/screen_links.h"

#include <fmt/format.h>

#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/prefs.h"

namespace ScreenLinks {

namespace {

// Stands in for the level manager's flag until it has one.
bool s_bossChange = false;

engine::PreferenceStore& Store() { return engine::PreferenceStore::Get(); }

}  // namespace

bool IsBossChange() { return s_bossChange; }
void SetBossChange(bool on) { s_bossChange = on; }

void LevelManagerNextLevel() { Store().SetInt("LevelInfo", GetLevel() + 1); }

int MapLevel() {
  Brask::TrombleMapManager* map = TrombleLevelManager::MapManager();
  return map ? map->Level : 0;
}

int GetLevel() { return Store().GetInt("LevelInfo", 1); }
int GetPassedLevelCount() { return GetLevel() - 1; }
int GetBossLevel() { return Store().GetInt("BOSS_LEVEL", 0); }
void SetBossLevel(int value) { Store().SetInt("BOSS_LEVEL", value); }
void SetBossBeaten() { Store().SetInt("BossInfo", 1); }
void SetSkinOwned(int id) { Store().SetInt(fmt::format("SkinInfo{0}", id), 1); }

std::string GetProvince() { return Store().GetString("PROVINCE_USER", ""); }

std::shared_ptr<engine::Sprite> PeopleIcon(int index) { return nullptr; }

}  // namespace ScreenLinks
