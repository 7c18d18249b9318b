/*
 * Loads the level catalogue as an engine record and lists the stored fields of the catalogue and
 * its icons.
 */
#include "board/level_data_config.h"

#include "engine/assets/assets.h"

void LevelIcon::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "iconType", iconType);
  engine::Field(v, "sprite", sprite);
}

// The caller shares ownership of the result and must handle an empty pointer.
std::shared_ptr<LevelDataConfig> LevelDataConfig::Load(std::string_view path) {
  return engine::LoadRecord<LevelDataConfig>(path);
}

void LevelDataConfig::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "initInfos", initInfos);
  engine::Field(v, "levelInfos", levelInfos);
  engine::Field(v, "bossLevelInfo", bossLevelInfo);
  engine::Field(v, "levelIcons", levelIcons);
  engine::Field(v, "note", note);
}
