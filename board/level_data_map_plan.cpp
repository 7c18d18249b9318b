// The bus-colour plan: counts the passengers of the mirror in the order they
// should become free and plans a bus each time a colour has enough.
#include <algorithm>

#include <fmt/format.h>

#include "board/level_data_map.h"
#include "engine/core/log.h"
#include "passengers/base_door_behaviour.h"

namespace Orlen {

namespace {

// Limits on how many layers one planning run may expand: the first for building the level, the
// second for extending the plan during play.
constexpr int kInitLayerLimit = 11;
constexpr int kExtendLayerLimit = 101;

bool Holds(const std::vector<GridMap::Cell*>& list, const GridMap::Cell* cell) {
  return std::find(list.begin(), list.end(), cell) != list.end();
}

bool IsColourCode(int C) { return C >= 1 && C <= 6; }

}  // namespace

// At capacity 3, the third passenger of a colour plans a bus and brings its count back to 0. In
// early-bus mode at capacity 4, the third passenger plans the bus and sets cacheArry, and the
// fourth merely fills the open seat, so a bus still stands for four passengers.
void LevelDataMap::AddPassengerToPlan(int C, int special) {
  if (!IsColourCode(C)) {
    engine::Log::Error(fmt::format("颜色编号无效{}", C));
    return;
  }
  size_t i = static_cast<size_t>(C - 1);
  ++arry[i];
  arryQueue[i].push_back(special);
  if (!isCacheArry) {
    if (arry[i] >= busCapacity) {
      arry[i] -= busCapacity;
      EmitBus(C, busCapacity);
    }
    return;
  }
  if (cacheArry[i] != 0) {
    // This passenger takes the last seat of the bus planned early; its flag
    // stays queued and travels with the next bus of its colour.
    --cacheArry[i];
    --arry[i];
  } else if (arry[i] >= busCapacity - 1) {
    arry[i] -= busCapacity - 1;
    cacheArry[i] = 1;
    EmitBus(C, busCapacity - 1);
  }
}

// Moves the oldest flags first, keeping them in counting order; the bus is planned even if fewer
// than count flags are queued.
void LevelDataMap::EmitBus(int C, int count) {
  auto& from = arryQueue[static_cast<size_t>(C - 1)];
  auto& to = _busDict[C];
  for (int k = 0; k < count && !from.empty(); ++k) {
    to.push_back(from.front());
    from.pop_front();
  }
  bus.push_back(C);
}

std::deque<int32_t>& LevelDataMap::GetBusDict(int C) { return _busDict[C]; }

int LevelDataMap::GetSpecialNums(int C) {
  // Matches the count EmitBus was given: 3 flags at capacity 4 in early-bus mode, 3 at capacity 3
  // otherwise. The flags are removed as they are read, so a second call answers for the following
  // bus of that colour.
  int take = isCacheArry ? busCapacity - 1 : busCapacity;
  if (take <= 0) return 0;
  auto& flags = GetBusDict(C);
  int specials = 0;
  for (int k = 0; k < take && !flags.empty(); ++k) {
    if (flags.front() > 0) ++specials;
    flags.pop_front();
  }
  return specials;
}

std::vector<GridMap::Cell*> LevelDataMap::NextFrontier(const std::vector<Cell*>& rootCell,
                                                       std::vector<Cell*>& exclude) {
  std::vector<Cell*> next;
  auto consider = [&](int X, int Y) {
    Cell* n = &gridMap->GetCell(X, Y);
    if (n->cellType == CellType::Obstacle) return;
    // Root cells are not added to exclude, so a later layer can come back to one; the mark set by
    // CountCell keeps its passenger from being counted twice.
    if (Holds(next, n) || Holds(rootCell, n) || Holds(exclude, n)) return;
    next.push_back(n);
    exclude.push_back(n);
  };
  // Looks left, right and up, never down: from (3, 7) it considers (2, 7), (4, 7) and (3, 6).
  for (Cell* c : rootCell) {
    if (c->X > 0) consider(c->X - 1, c->Y);
    if (c->X < gridMap->width - 1) consider(c->X + 1, c->Y);
    if (c->Y > 0) consider(c->X, c->Y - 1);
  }
  return next;
}

bool LevelDataMap::IsBusyDoorCell(const Cell* cell) const {
  auto it = std::find(listSpecialCells.begin(), listSpecialCells.end(), cell);
  if (it == listSpecialCells.end()) return false;
  size_t p = static_cast<size_t>(it - listSpecialCells.begin());
  const BaseDoorBehaviour* door = p < doors.size() ? doors[p].get() : nullptr;
  return door && !door->people.empty();
}

void LevelDataMap::CountCell(Cell& cell) {
  // The mark outlives the run, which lets a later run walk the same cells again and add just the
  // passengers not counted so far.
  if (cell.C < 1 || cell.mark == 1 || cell.cellType == CellType::Obstacle) return;
  cell.mark = 1;
  AddPassengerToPlan(cell.C, cell.special);
}

void LevelDataMap::PlanningRun(int target, int layerLimit) {
  if (!gridMap) return;
  for (Cell* c : gridMap->canMoveCellList) CountCell(*c);
  _excludeCells.clear();
  // A copy, because the loop replaces layer while canMoveCellList must stay intact for the next
  // run.
  std::vector<Cell*> layer = gridMap->canMoveCellList;
  int layers = 0;
  // The target is tested between layers and a layer is counted in full, so the plan can end up
  // longer than target.
  while (!layer.empty() && static_cast<int>(bus.size()) < target && layers < layerLimit) {
    layer = NextFrontier(layer, _excludeCells);
    ++layers;
    for (Cell* c : layer) CountCell(*c);
    // No layer grows through a door that still holds passengers.
    std::erase_if(layer, [this](const Cell* c) { return IsBusyDoorCell(c); });
  }
}

void LevelDataMap::InitBus(int startFindCount) {
  arry.fill(0);
  bus.clear();
  PlanningRun(startFindCount, kInitLayerLimit);
}

void LevelDataMap::FinalCount() {
  // From here on GetBus returns the plan as it stands, until Init builds another level.
  _isReadListAll = true;
  engine::Log::Info(fmt::format("清点人数{}", doors.size()));

  // The doors in turns, one passenger each per pass. A door that has not let
  // anybody out yet shows its head passenger on its queue cell, which the
  // board pass below counts; its mark still covers that head.
  bool more = true;
  while (more) {
    more = false;
    for (const auto& ref : doors) {
      BaseDoorBehaviour* door = ref.get();
      if (!door || door->people.empty()) continue;
      int size = static_cast<int>(door->people.size());
      // With three people and _isFirst set, mark starts at 1 and the passes add people[1] and
      // people[2]; the head is left to the board pass.
      if (door->mark == -1) door->mark = door->_isFirst ? 1 : 0;
      if (door->mark < size) {
        AddPassengerToPlan(door->people[static_cast<size_t>(door->mark)], 0);
        ++door->mark;
      }
      if (door->mark < size) more = true;
    }
  }

  for (int Y = 0; Y < gridMap->height; ++Y)
    for (int X = 0; X < gridMap->width; ++X) CountCell(gridMap->GetCell(X, Y));

  // Whatever is left could not fill a bus: 7 passengers of one colour at capacity 3 make two buses
  // and leave 1.
  for (int j = 0; j < 6; ++j)
    if (arry[static_cast<size_t>(j)] >= 1)
      engine::Log::Error(fmt::format("人数核验不上,颜色{}剩余数量{}", j + 1, arry[static_cast<size_t>(j)]));
}

std::vector<int32_t>& LevelDataMap::GetBus() {
  if (!gridMap) return bus;
  // Tries the layers first, since they follow the order in which passengers should get free; the
  // final count runs only when that still leaves fewer than three buses.
  if (bus.size() <= 2 && !_isReadListAll) PlanningRun(3, kExtendLayerLimit);
  if (bus.size() > 2 || _isReadListAll) return bus;
  FinalCount();
  return bus;
}

void LevelDataMap::RemoveTopBus() {
  if (!bus.empty()) bus.erase(bus.begin());
}

void LevelDataMap::OnMoveOutPeople(int X, int Y) {
  if (!gridMap || !gridMap->Contains(X, Y)) return;
  Cell& cell = gridMap->GetCell(X, Y);
  if (cell.cellType == CellType::Obstacle) return;
  // The passenger left before the plan reached it, so it is counted now. This must come before
  // OpenCell, which clears the colour of marked cells only.
  if (cell.mark != 1 && cell.C >= 1) {
    cell.mark = 1;
    AddPassengerToPlan(cell.C, cell.special);
    cell.special = 0;
  }
  gridMap->OpenCell(X, Y);
}

}  // namespace Orlen
