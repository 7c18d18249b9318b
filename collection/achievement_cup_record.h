#pragma once
// The player's wins per challenge mode, one cup per win, saved under
// "AchievementCup_" followed by the mode's name.
#include "foundation/game_state.h"

class AchievementCupRecord {
 public:
  AchievementCupRecord() = delete;

  static int GetCupCount(GameMode mode);
  static void AddCup(GameMode mode);
};
