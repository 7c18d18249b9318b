#pragma once
// The player's wins per challenge mode, one cup per win, saved under
// "AchievementCup_" followed by the mode's name.
#include <array>

#include "foundation/game_state.h"

class AchievementCupRecord {
 public:
  AchievementCupRecord() = delete;

  static int GetCupCount(GameMode mode);
  static void AddCup(GameMode mode);
  // The counts of the five challenge modes in mode order (BusFour first).
  static std::array<int, 5> BuildCupArray();
};
