#pragma once
// The level generator's logical mirror of the board: 8 columns by 8 rows
// unless given, addressed (X column, Y row); row height - 1 is the exit row,
// "up" is towards row 0.
#include <cstdint>
#include <memory>
#include <vector>

namespace Orlen {

enum class CellType : int32_t {
  Obstacle = 0,  // nobody stands or walks there
  Road = 1,      // a walkable cell with at most one passenger
  Queue = 2,     // the cell in front of a door
};

class GridMap {
 public:
  // One mirror cell. Cells are shared objects: lists hold the grid's own
  // cells and compare them by identity.
  struct Cell {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t C = 0;        // colour code of the passenger, 0 when empty
    int32_t mark = 0;     // 1 once counted into the bus plan
    int32_t special = 0;  // 1 for a special passenger
    CellType cellType = CellType::Road;
  };

  // The largest side a board may have; a larger one is cut, with an error.
  static constexpr int kMaxSide = 1024;

  GridMap() : GridMap(8, 8) {}
  GridMap(int width, int height);
  GridMap(const GridMap&) = delete;
  GridMap& operator=(const GridMap&) = delete;

  int32_t height = 8;
  int32_t width = 8;
  std::vector<Cell*> canMoveCellList;  // where the bus plan starts; repeats allowed

  bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < width && Y < height; }
  // cells[Y, X]; the caller keeps to the grid (see Contains).
  Cell& GetCell(int X, int Y) { return cells_[static_cast<size_t>(Y * width + X)]; }
  const Cell& GetCell(int X, int Y) const { return cells_[static_cast<size_t>(Y * width + X)]; }

  void SetObstacle(int X, int Y) { GetCell(X, Y).cellType = CellType::Obstacle; }
  void SetQueue(int X, int Y) { GetCell(X, Y).cellType = CellType::Queue; }
  void AddCanMoveCell(int X, int Y) { canMoveCellList.push_back(&GetCell(X, Y)); }
  // A passenger has left the cell: a counted cell empties, and a road cell
  // makes its road neighbours up, left and right starting cells.
  void OpenCell(int X, int Y);

 private:
  std::vector<Cell> cells_;  // row-major: [Y * width + X]; never resized, so cell addresses hold
};

}  // namespace Orlen
