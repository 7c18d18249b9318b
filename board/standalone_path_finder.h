#pragma once
// A self-contained search behaviour over a grid of positions, kept beside the
// board's path-finder; nothing in the game creates or calls it.
#include <array>
#include <vector>

#include "board/path_search.h"
#include "engine/core/object.h"
#include "foundation/vec2_int.h"

class StandalonePathFinder : public engine::Behaviour {
 public:
  bool isObstacle = false;  // while set, every neighbour is refused

  // Searches start to end within the grid's bounds (rows of positions);
  // records `path` on success, logs and returns false otherwise.
  bool TryIAStar(const std::vector<std::vector<Vec2Int>>& grid, Vec2Int start, Vec2Int end);
  static int32_t Manhattan(Vec2Int a, Vec2Int b) { return Brask::Manhattan(a, b); }
  const std::vector<Vec2Int>& GetPath() const { return path; }

 private:
  std::array<Vec2Int, 4> offsets = {Vec2Int{1, 0}, Vec2Int{0, -1}, Vec2Int{-1, 0}, Vec2Int{0, 1}};
  std::vector<Vec2Int> path;
  Brask::BestFirstSearch search_;
};
