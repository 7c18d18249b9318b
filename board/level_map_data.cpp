/*
 * Fetches a designed level's map record by asset path and binds its number, size and two cell
 * lists under their stored names.
 */
#include "board/level_map_data.h"

#include "board/point_fields.h"
#include "engine/assets/assets.h"

std::shared_ptr<LevelMapData> LevelMapData::Load(std::string_view path) { return engine::LoadRecord<LevelMapData>(path); }

void LevelMapData::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "level", level);
  FieldPoint(v, "mapSize", mapSize);
  FieldPoints(v, "obstaclePoints", obstaclePoints);
  FieldPoints(v, "specialPoints", specialPoints);
}
