/*
 * Searches by the grid's dimensions alone, without reading the positions stored in it.
 */
#include "board/standalone_path_finder.h"

#include "engine/core/log.h"

bool StandalonePathFinder::TryIAStar(const std::vector<std::vector<Vec2Int>>& grid, Vec2Int start, Vec2Int end) {
  const int32_t rows = static_cast<int32_t>(grid.size());
  const int32_t cols = rows > 0 ? static_cast<int32_t>(grid[0].size()) : 0;
  // The start does not pass the refusal rule, so even with isObstacle set a search succeeds when
  // start equals end.
  auto found = search_.Run(
      offsets, rows, cols, start, [&](Vec2Int n) { return Manhattan(start, n); },
      [&](Vec2Int c) { return c == end; },
      [this](Vec2Int) { return isObstacle ? Brask::Refusal::Other : Brask::Refusal::Accept; }, [](Vec2Int) {});
  if (!found) {
    engine::Log::Infof("未找到路径,Start = {},End = {}", start.ToString(), end.ToString());
    return false;
  }
  search_.BuildStack(*found, &path);
  return true;
}
