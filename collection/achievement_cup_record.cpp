/*
 * Keeps one saved win counter per challenge mode; reads and writes build the same key through
 * CupKey, and AddCup counts on from the clamped value.
 */
#include "collection/achievement_cup_record.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "foundation/game_services.h"

namespace {

// The mode's name is part of the key, so renaming a mode loses its saved cups.
std::string CupKey(GameMode mode) { return "AchievementCup_" + std::string(GameModeName(mode)); }

}  // namespace

int AchievementCupRecord::GetCupCount(GameMode mode) {
  std::string key = CupKey(mode);
  return engine::ClampSaved(key, GameServices::GetSaveStore().GetInt(key, 0), 0, engine::kMaxSavedCount);
}

void AchievementCupRecord::AddCup(GameMode mode) {
  // The count stops at the saved-count ceiling rather than wrapping round.
  const int count = GetCupCount(mode);
  if (count < engine::kMaxSavedCount) GameServices::GetSaveStore().SetInt(CupKey(mode), count + 1);
}

std::array<int, 5> AchievementCupRecord::BuildCupArray() {
  std::array<int, 5> cups{};
  // Slot 0 holds mode value 1, slot 4 holds mode value 5.
  for (int i = 0; i < 5; ++i) cups[static_cast<size_t>(i)] = GetCupCount(static_cast<GameMode>(i + 1));
  return cups;
}
