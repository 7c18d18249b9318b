#pragma once
// A designed level's map data (stored asset "LevelData/" + level name): the
// obstacle cells and the queue cells in front of the doors, as (column, row).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/serialize.h"
#include "foundation/vec2_int.h"

class LevelMapData {
 public:
  int32_t level = 0;          // stored level number; never read by the flow
  Vec2Int mapSize{8, 8};      // columns (x) by rows (y)
  std::vector<Vec2Int> obstaclePoints;
  std::vector<Vec2Int> specialPoints;  // queue cells

  // The stored map data at path, or none (with the loader's error line).
  static std::shared_ptr<LevelMapData> Load(std::string_view path);

  void Serialize(engine::FieldVisitor& v);
};
