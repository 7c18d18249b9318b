#pragma once
// One level's descriptor.
//
// Minimal for now: the fields the board passes on; the catalogue, the text
// form and the read-only properties come with the level catalogue.
#include <cstdint>
#include <string>

#include "foundation/game_state.h"

class LevelInfo {
 public:
  LevelInfo() = default;
  LevelInfo(int32_t senceId_, std::string levelName_, GameMode levelType_)
      : senceId(senceId_), levelName(std::move(levelName_)), levelType(levelType_) {}

  int32_t senceId = 0;
  int32_t mapId = 0;
  std::string levelName;
  GameMode levelType = GameMode::Normal;
};
