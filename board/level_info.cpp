/*
 * Formats a level descriptor for log lines and binds its four fields for storage; the log text
 * leaves out mapId.
 */
#include "board/level_info.h"

#include <fmt/format.h>

std::string LevelInfo::ToString() const {
  return fmt::format("LevelInfo[ senceId:{},levelType:{},levelName:{}]", senceId, GameModeName(levelType), levelName);
}

void LevelInfo::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "senceId", senceId);
  engine::Field(v, "mapId", mapId);
  engine::Field(v, "levelName", levelName);
  engine::Field(v, "levelType", levelType);
}
