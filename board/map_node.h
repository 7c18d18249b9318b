#pragma once
// One board cell as the board keeps it in memory: rebuilt with every board
// build, shared by the board's map, the flood's lists and the path-finder.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "foundation/vec2_int.h"

namespace Brask {
class InterComponent;
}

class MapNode {
 public:
  // Reachability state kept by the flood.
  static constexpr int32_t kUnvisited = 0;
  static constexpr int32_t kFrontier = 1;  // reached but blocked
  static constexpr int32_t kOpen = 2;      // joined to the exit row
  static constexpr int32_t kObstacle = -1;

  MapNode(Vec2Int worldPos_, Vec2Int mapPos_, engine::Transform* transform)
      : worldPos(worldPos_), mapPos(mapPos_), GridTransform(transform) {}

  Vec2Int worldPos;  // (world x * 100, world z * 100), truncated
  Vec2Int mapPos;    // (row, column)
  engine::Ref<engine::Transform> GridTransform;
  int32_t mark = kUnvisited;

  // The cell behaviour on GridTransform, looked up again when the cached one
  // is gone. None when the cell carries no behaviour.
  Brask::InterComponent* GetInterComponent();

  // The one passability rule; a cell without a cell behaviour cannot be passed.
  bool IsCanPass();

 private:
  engine::Ref<Brask::InterComponent> _interComponent;
};

// The board's map: map[row][column], the exit row last.
using MapRow = std::vector<std::shared_ptr<MapNode>>;
using MapGrid = std::vector<MapRow>;
