#pragma once
// The level catalogue (stored asset "LevelDataConfig"): the designed levels in
// play order and the pictures of the progress strip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/level_info.h"
#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"

// The progress-strip picture of one scene id.
struct LevelIcon {
  int32_t iconType = 0;                     // the scene id
  engine::AssetRef<engine::Sprite> sprite;  // loaded when first drawn

  void Serialize(engine::FieldVisitor& v);
};

class LevelDataConfig {
 public:
  std::vector<LevelInfo> initInfos;      // entry 0 is level 2, the first designed level
  std::vector<LevelInfo> levelInfos;     // level 3 onwards, repeated when exhausted
  std::vector<LevelInfo> bossLevelInfo;  // entry 0: the boss offered after every fifth level
  std::vector<LevelIcon> levelIcons;     // keyed by scene id
  std::string note;                      // authoring note, never read

  const std::vector<LevelInfo>& GetLevelInit() const { return initInfos; }
  const std::vector<LevelInfo>& GetLevelInfos() const { return levelInfos; }
  const std::vector<LevelInfo>& GetBossLevelInfos() const { return bossLevelInfo; }
  const std::vector<LevelIcon>& GetLevelIcons() const { return levelIcons; }

  // The stored catalogue at path, or none (with the loader's error line).
  static std::shared_ptr<LevelDataConfig> Load(std::string_view path);

  void Serialize(engine::FieldVisitor& v);
};
