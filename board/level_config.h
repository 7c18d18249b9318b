#pragma once
// The fixed descriptors beside the level manager: the first level (built in
// code) and the level of each challenge mode. The scene may store others.
#include <array>

#include "board/level_info.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class LevelConfig : public engine::Behaviour {
 public:
  LevelConfig();

  LevelInfo firstLevelInfo{1, "", GameMode::Normal};
  std::array<LevelInfo, 8> loopLevelInfos;  // scene k + 3, "Lv2_" + (k + 2); never read by the flow
  LevelInfo bossLevelInfo{2, "Lv2_1", GameMode::BossComing};
  LevelInfo busFourLevelInfo{12, "Lv0_2", GameMode::BusFour};
  LevelInfo blackLevelInfo{2, "Lv2_1", GameMode::Black};
  LevelInfo specialLevelInfo{13, "LV2_1", GameMode::Special};
  LevelInfo busFiveLevelInfo{11, "Lv0_1", GameMode::BusFive};

  // The descriptor a challenge mode plays; Special for any mode without one of its own.
  const LevelInfo& ForMode(GameMode mode) const;

  void Serialize(engine::FieldVisitor& v) override;
};
