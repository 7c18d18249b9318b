#pragma once
// The level generator and bus planner of the designed levels: a component
// beside the second board. Every load builds a logical mirror of the board
// (GridMap), colours its walkable cells from the level's colour bag, lets
// every door draw its queue from what is left, and plans the colours of the
// coming buses from the passengers as they are expected to become free.
//
// The plan is a count, not an assignment: a bus of colour c takes any
// busCapacity passengers of colour c. Passengers are counted in the order
// they should reach the exit: the cells that can already move, then layer
// after layer away from the exit row; the doors' queues and whatever the
// layers never reach are counted once, at the end (the final count).
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "board/color_bag.h"
#include "board/grid_map.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class LevelItem;
class BaseDoorBehaviour;

namespace Orlen {

class LevelDataMap : public engine::Behaviour {
 public:
  using Cell = GridMap::Cell;

  std::unique_ptr<GridMap> gridMap;                // the current level's mirror
  std::array<int32_t, 6> arry{};                   // per colour index: counted, not yet on a planned bus
  std::array<std::deque<int32_t>, 6> arryQueue;    // their special flags, in counting order
  std::map<int32_t, std::deque<int32_t>> _busDict;  // colour code -> flags handed to its planned buses
  std::vector<int32_t> bus;                         // the plan: one colour code per bus, driving order
  std::shared_ptr<ColorBag> colorNum;
  int32_t busCapacity = 3;
  bool _isReadListAll = false;  // the final count has run
  std::vector<engine::Ref<BaseDoorBehaviour>> doors;
  std::vector<Cell*> listSpecialCells;  // entry i: door i's queue cell
  std::array<int32_t, 6> cacheArry{};   // per colour index: 1 while an early bus waits for its last seat
  bool isCacheArry = false;             // busCapacity > 3: the early-bus mode
  std::vector<Cell*> _excludeCells;     // cells already in a layer of this planning run
  engine::Vec3 gizmosOffset{2, 0, 0};

  // ---- generator (level_data_map.cpp) ----

  // Builds the level: mirror, colours, special passengers (at most
  // specialNums), door queues, then the first buses. False, with an error
  // line, when the level's content cannot be built (no map data, a point or
  // door cell off the grid, a bus capacity below 1); the plan is then empty.
  bool Init(LevelItem& level2Item, int specialNums);
  int GetColorId();
  // Writes the head colour of a door's queue onto its queue cell.
  void AddOneToQueueGrid(int C, int X, int Y);
  // The editor drawing's colour of a colour code.
  static engine::Color GetColor(int id);

  // ---- bus plan (level_data_map_plan.cpp) ----

  void InitBus(int startFindCount);
  // The plan itself (not a copy), extended to three buses when it can be.
  std::vector<int32_t>& GetBus();
  void RemoveTopBus();
  // Special seats of the next planned bus of colour C.
  int GetSpecialNums(int C);
  std::deque<int32_t>& GetBusDict(int C);
  void AddOneToArry(int C) { AddPassengerToPlan(C, 0); }
  // A tapped passenger has left the cell at column X, row Y.
  void OnMoveOutPeople(int X, int Y);
  void AddPassengerToPlan(int C, int special);
  void EmitBus(int C, int count);
  std::vector<Cell*> NextFrontier(const std::vector<Cell*>& rootCell, std::vector<Cell*>& exclude);
  bool IsBusyDoorCell(const Cell* cell) const;

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void PlanningRun(int target, int layerLimit);
  void CountCell(Cell& cell);
  void FinalCount();
  void ResetLevelState();
};

}  // namespace Orlen
