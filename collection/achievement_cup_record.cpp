#include "collection/achievement_cup_record.h"

#include <string>

#include "engine/prefs.h"

namespace {

std::string CupKey(GameMode mode) { return "AchievementCup_" + std::string(GameModeName(mode)); }

}  // namespace

int AchievementCupRecord::GetCupCount(GameMode mode) {
  std::string key = CupKey(mode);
  return engine::ClampSaved(key, engine::PreferenceStore::Get().GetInt(key, 0), 0, engine::kMaxSavedCount);
}

void AchievementCupRecord::AddCup(GameMode mode) {
  engine::PreferenceStore::Get().SetInt(CupKey(mode), GetCupCount(mode) + 1);
}
