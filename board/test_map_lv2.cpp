/*
 * Builds a small grid, gives its non-obstacle cells random colours and tallies those colours layer
 * by layer until two groups of three exist, logging the result. Start has to run first because it
 * creates the grid; both tallying methods return at once without it. The tallies in arry are added
 * to and not reset between calls.
 */
#include "board/test_map_lv2.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/level_data_map.h"
#include "foundation/vec2_int.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

// Compares addresses: the lists point at the grid's own cells, so they are valid only as long as
// the grid is.
bool Holds(const std::vector<Orlen::GridMap::Cell*>& list, const Orlen::GridMap::Cell* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

void TestMapLv2::Start() {
  gridMap = std::make_unique<Orlen::GridMap>();
  for (Vec2Int p : {Vec2Int{1, 3}, {1, 4}, {2, 4}, {5, 2}, {6, 2}, {6, 3}, {3, 0}}) gridMap->SetObstacle(p.x, p.y);
  gridMap->SetQueue(3, 1);

  numArrys.clear();
  // Writes each code as often as its count: 7, 6, 6, 6, 6 gives seven 1s, then six each of 2 to 5,
  // 31 entries in all. The clamp stops a negative count from turning into a huge size.
  for (int i = 0; i < static_cast<int>(colorArry.size()); ++i)
    numArrys.insert(numArrys.end(), static_cast<size_t>(std::max(0, colorArry[static_cast<size_t>(i)])), i + 1);

  for (int X = 0; X < gridMap->width; ++X)
    for (int Y = 0; Y < gridMap->height; ++Y) {
      Cell& c = gridMap->GetCell(X, Y);
      if (c.cellType != Orlen::CellType::Obstacle) c.C = GetIndex();
    }
  for (int X = 0; X < gridMap->width; ++X) gridMap->AddCanMoveCell(X, gridMap->height - 1);
  InitBus();
}

int TestMapLv2::GetIndex() {
  if (numArrys.empty()) return 1;
  return numArrys[static_cast<size_t>(engine::Random::Get().Range(0, static_cast<int>(numArrys.size())))];
}

bool TestMapLv2::HasEnoughBuses(int targetCount) const {
  for (int32_t n : arry) {
    // Three passengers of one colour fill a group and remainders are not pooled: 4, 2, 3, 0, 0
    // gives 1 + 0 + 1 and meets a target of 2, while 5, 2, 2, 2, 2 gives only 1.
    if (n > 2) targetCount -= n / 3;
    if (targetCount <= 0) return true;
  }
  return false;
}

void TestMapLv2::InitBus() {
  if (!gridMap) return;
  auto count = [this](const Cell* c) {
    if (c->C >= 1 && c->C <= static_cast<int>(arry.size())) ++arry[static_cast<size_t>(c->C - 1)];
  };
  for (Cell* c : gridMap->canMoveCellList) count(c);
  std::vector<Cell*> layer = gridMap->canMoveCellList;
  // Another layer is counted only while the groups fall short; an empty layer ends the loop when
  // no road is left to enter.
  while (!HasEnoughBuses(2) && !layer.empty()) {
    layer = NextFrontier(layer, layer);
    for (Cell* c : layer) {
      count(c);
      if (c->C >= 1 && c->C <= static_cast<int>(arry.size()))
        engine::Log::Info(fmt::format("{} ", arry[static_cast<size_t>(c->C - 1)]));
    }
    engine::Log::Info(fmt::format("{}----", layer.size()));
  }
  for (int i = 0; i < static_cast<int>(arry.size()); ++i)
    if (arry[static_cast<size_t>(i)] > 2) engine::Log::Info(fmt::format("创建大巴{}", i + 1));
}

void TestMapLv2::CreateBus() {
  if (!gridMap) return;
  int exitRow = gridMap->height - 1;
  std::vector<Cell*> exitCells;
  for (int X = 0; X < gridMap->width; ++X) exitCells.push_back(&gridMap->GetCell(X, exitRow));
  // The exit row is both root and excluded, so its sideways neighbours drop out and the layer
  // holds just the road cells one row up.
  std::vector<Cell*> layer = NextFrontier(exitCells, exitCells);
  for (Cell* c : exitCells) engine::Log::Info(fmt::format("{}", c->C));
  for (const auto* list : {&exitCells, &layer})
    for (Cell* c : *list)
      if (c->C >= 1 && c->C <= static_cast<int>(arry.size())) ++arry[static_cast<size_t>(c->C - 1)];
}

engine::Color TestMapLv2::GetColor(int id) { return Orlen::LevelDataMap::GetColor(id); }

std::vector<TestMapLv2::Cell*> TestMapLv2::NextFrontier(const std::vector<Cell*>& rootCell,
                                                        const std::vector<Cell*>& exclude) {
  std::vector<Cell*> next;
  auto consider = [&](int X, int Y) {
    Cell* n = &gridMap->GetCell(X, Y);
    if (n->cellType != Orlen::CellType::Road || Holds(next, n) || Holds(exclude, n)) return;
    next.push_back(n);
  };
  for (Cell* c : rootCell) {
    if (c->X > 0) consider(c->X - 1, c->Y);
    if (c->X < gridMap->width - 1) consider(c->X + 1, c->Y);
    // There is no step to Y + 1, so a layer does not spread back towards the exit row, which has
    // the highest Y.
    if (c->Y > 0) consider(c->X, c->Y - 1);
  }
  return next;
}
