/*
 * Fills the loop levels' default descriptors, picks a challenge mode's descriptor and exchanges
 * all of them with stored data.
 */
#include "board/level_config.h"

#include <fmt/format.h>

LevelConfig::LevelConfig() {
  // k = 0 gives scene 3 with "Lv2_2", and k = 7 gives scene 10 with "Lv2_9".
  for (int k = 0; k < static_cast<int>(loopLevelInfos.size()); ++k)
    loopLevelInfos[static_cast<size_t>(k)] = LevelInfo(k + 3, fmt::format("Lv2_{}", k + 2), GameMode::Normal);
}

const LevelInfo& LevelConfig::ForMode(GameMode mode) const {
  switch (mode) {
    case GameMode::BusFour: return busFourLevelInfo;
    case GameMode::Black: return blackLevelInfo;
    case GameMode::BossComing: return bossLevelInfo;
    case GameMode::BusFive: return busFiveLevelInfo;
    default: return specialLevelInfo;
  }
}

void LevelConfig::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "firstLevelInfo", firstLevelInfo);
  int n = v.BeginList("loopLevelInfos", static_cast<int>(loopLevelInfos.size()));
  // The visitor's count may differ from the array's eight: surplus entries are not visited, and
  // with a shorter list the remaining entries keep their constructor values.
  for (int i = 0; i < n && i < static_cast<int>(loopLevelInfos.size()); ++i) {
    v.BeginElement(i);
    engine::Field(v, "", loopLevelInfos[static_cast<size_t>(i)]);
    v.EndElement();
  }
  v.EndList();
  engine::Field(v, "bossLevelInfo", bossLevelInfo);
  engine::Field(v, "busFourLevelInfo", busFourLevelInfo);
  engine::Field(v, "blackLevelInfo", blackLevelInfo);
  engine::Field(v, "specialLevelInfo", specialLevelInfo);
  engine::Field(v, "busFiveLevelInfo", busFiveLevelInfo);
}
