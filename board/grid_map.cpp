/*
 * Sets up the mirror's cells and turns cells into starting points for the bus plan as passengers
 * leave.
 */
#include "board/grid_map.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Orlen {

GridMap::GridMap(int width_, int height_)
    : height(std::clamp(height_, 0, kMaxSide)), width(std::clamp(width_, 0, kMaxSide)) {
  // The sides come from level content: a wild one must not overflow or ask
  // for gigabytes.
  if (width != std::max(width_, 0) || height != std::max(height_, 0))
    engine::Log::Errorf("GridMap: a board of {}x{} cells is larger than {}x{}; cut to {}x{}", width_, height_, kMaxSide,
                        kMaxSide, width, height);
  // Runs after the clamp, so the product is at most 1024 x 1024 = 1,048,576 and fits an int.
  cells_.resize(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Cell& c = GetCell(x, y);
      c.X = x;
      c.Y = y;
    }
}

void GridMap::OpenCell(int X, int Y) {
  if (!Contains(X, Y)) return;
  Cell& cell = GetCell(X, Y);
  // A passenger not yet counted keeps its colour here, so callers must count it and set mark
  // before opening the cell.
  if (cell.mark == 1) cell.C = 0;
  if (cell.cellType != CellType::Road) return;
  if (Y > 0 && GetCell(X, Y - 1).cellType == CellType::Road) AddCanMoveCell(X, Y - 1);
  if (X > 0 && GetCell(X - 1, Y).cellType == CellType::Road) AddCanMoveCell(X - 1, Y);
  if (X < width - 1 && GetCell(X + 1, Y).cellType == CellType::Road) AddCanMoveCell(X + 1, Y);
}

}  // namespace Orlen
