#pragma once
// One level's descriptor: which station surrounds the board (scene id), which
// designed-level template is loaded (level name) and what kind of level it is.
// Shared by value; never changed after construction.
#include <cstdint>
#include <string>

#include "engine/assets/serialize.h"
#include "foundation/game_state.h"

class LevelInfo {
 public:
  LevelInfo() = default;
  LevelInfo(int32_t senceId_, std::string levelName_, GameMode levelType_)
      : senceId(senceId_), levelName(std::move(levelName_)), levelType(levelType_) {}
  virtual ~LevelInfo() = default;
  LevelInfo(const LevelInfo&) = default;
  LevelInfo& operator=(const LevelInfo&) = default;

  int32_t senceId = 0;
  int32_t mapId = 0;
  std::string levelName;
  GameMode levelType = GameMode::Normal;

  int32_t GetSenceId() const { return senceId; }
  int32_t GetMapId() const { return mapId; }
  const std::string& GetLevelName() const { return levelName; }
  GameMode GetLevelType() const { return levelType; }

  // "LevelInfo[ senceId:2,levelType:Normal,levelName:Lv1_1]", for log lines.
  virtual std::string ToString() const;

  bool operator==(const LevelInfo& o) const {
    return senceId == o.senceId && mapId == o.mapId && levelName == o.levelName && levelType == o.levelType;
  }

  // Stored form: {"senceId": 3, "mapId": 0, "levelName": "Lv2_2", "levelType": 0}
  // (levelType is the GameMode number).
  void Serialize(engine::FieldVisitor& v);
};
