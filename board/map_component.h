#pragma once
// The board controller: turns the hand-placed cells under MapParent into the
// cell grid at every level start, owns the grid, and offers the lookups and
// passenger creation the doors and the level loading use.
//
// Coordinates: a map position is (x = row, y = column), row 0 first and the
// last row the exit row. Operations taking two ints named x/y or X/Y take
// them in level-data order, column first.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/map_node.h"
#include "board/path_search.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "foundation/vec2_int.h"
#include "passengers/skin_type.h"

class MoveComponent;
class LevelInfo;
class LevelItem;
class BaseDoorBehaviour;
namespace Orlen {
class LevelDataMap;
}

// Element type of MapComponent::Players.
struct GridPoint {
  int32_t x = 0;
  int32_t y = 0;
};

namespace Brask {

class InterComponent;
class PathFinder;
class TrombleMapManager;

class MapComponent : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::Ref<engine::GameObject> MapParent;  // child i = row i, its child j = column j, cell = child 0
  std::shared_ptr<MapGrid> map;               // map[row][column]; shared with the flood
  engine::Ref<PathFinder> pathFinder;
  Vec2Int target;
  std::vector<engine::Ref<InterComponent>> InterPoints;  // row-major
  std::vector<GridPoint> Players;
  std::function<void(int, int)> onPeopleMoveAction;  // (X column, Y row) of a cell just left
  float playerMoveDuration = 8;                      // speed of the board's own walk, units per second
  engine::Ref<engine::Transform> curLevelRoot;
  engine::Ref<TrombleMapManager> mapManager;
  engine::Ref<Orlen::LevelDataMap> levelDataMap;
  std::vector<engine::Ref<BaseDoorBehaviour>> doors;
  engine::Ref<LevelItem> level2Item;
  float moveDuration = 0.25f;
  float rotateDuration = 0.25f;
  bool CanBeDrive = false;
  bool CanMovePlayer = true;
  bool hasSelected = false;
  engine::Ref<MoveComponent> SelectA;
  engine::Ref<MoveComponent> SelectB;
  std::vector<engine::Ref<MoveComponent>> FlyWaitList;

  // ---- construction and coordinates ----

  // Rebuilds the grid from the cells and loads the level.
  void MapInit(TrombleMapManager* mapManager, const LevelInfo& info);

  // The cell behaviour of map[y][x] (x column, y row); none off the board.
  InterComponent* GetGridTran(int x, int y);
  // A passenger of colour code C under parent; its transform.
  engine::Transform* CreatePeople(int C, engine::Transform* parent);
  // A passenger of colour code C on the cell at column X, row Y.
  engine::Transform* CreatePeople(int C, int X, int Y);

  // Codes 2..6 are SkinType code - 1; every other code is Blue.
  static SkinType NumToSkinType(int num);
  // Yellow..Pink give 2..6; every other value gives 1.
  static int SkinTypeToNum(SkinType skinType);

  // Whether a passenger just released at (gX row, gY column) gets its outline:
  // its cell has been reached by the flood and a neighbour is passable.
  bool IsCanShowOutline(int gX, int gY);

  // Returns every cell's passenger to the pool and empties every cell.
  void ClearWall();
  void ResycleAllDoorsPeople();

  // The passenger's MapPos and MapPos_Old become the nearest cell's.
  void InitPos(MoveComponent* player, engine::Vec3 position);
  // Moves the passenger over the cell at pos, keeping its height.
  void SetPos(MoveComponent* go, Vec2Int pos);
  // The first cell of InterPoints nearest to position; with showObs, cells
  // holding a passenger are skipped.
  InterComponent* GetNearestInterComponent(engine::Vec3 position, bool showObs, MoveComponent* passenger);
  // The cell first hit by a ray from start towards end (at most 100 units,
  // layer 9 only) when that cell has no children; otherwise none.
  InterComponent* FindObstacles(engine::Vec3 start, engine::Vec3 end);

  // The record at a map position; none off the board.
  MapNode* Node(Vec2Int pos) const;
  // The on-board cells around pos, in the order above, left, below, right; returns how many.
  int Neighbours(Vec2Int pos, Vec2Int (&out)[4]) const;
  int RowCount() const { return map ? static_cast<int>(map->size()) : 0; }
  int ColumnCount() const { return map && !map->empty() ? static_cast<int>((*map)[0].size()) : 0; }

  // ---- level loading (map_component_load.cpp) ----
  // Scene id 1 is the first level, built in code; any other is a designed level.
  void LoadLevelByInfo(const LevelInfo& info);
  // Nine passengers of three colours on the board's nine cells.
  void LoadFirstLevel();
  // The level's template, its generated passengers and doors, and the first
  // planned vehicles. A missing station, template or map data logs an error
  // naming it and builds nothing more.
  void LoadLevelMap(const LevelInfo& info);
  // The queue has sent a vehicle off: the plan is kept one vehicle ahead.
  void OnDriveBus();

  // Shuffles in place with a fresh random source and returns the list. The
  // partner index is drawn from 0 to n - 2, so the last index is never drawn
  // as a partner (it still moves when its own turn comes).
  template <class List>
  static List& ShuffleBag(List& list);

  // ---- taps (map_component_tap.cpp) ----
  // The tap test: a press of button 0 while play has started, not over the
  // interface, whose camera ray hits a passenger that accepts taps.
  void Update() override;
  // What a tap on this passenger does: swap pick, nothing, a shake, or it is sent.
  void TapTargetPlayer(MoveComponent* p);
  // Reports the cell (X column, Y row) a sent passenger has just left.
  void MoveOutPeople(int X, int Y);
  // At least two cells hold a passenger.
  bool CheckPlayerCount();
  // Told the old cell of a passenger the seat row has taken; nothing to do.
  void UpdatePlayerState(Vec2Int pos) {}

  // ---- paths and walks (map_component_walk.cpp) ----
  // Fills the passenger's MovePos with its path to the exit row; a failed
  // search leaves it as it was. A passenger the tap has just sent reuses the
  // path the tap searched.
  void GetMovablePos(MoveComponent* p);
  // Whether the passenger can reach a free exit-row cell now.
  bool IsMovable(MoveComponent* p);
  // Re-tests the passengers around a cell a door is about to refill.
  void UpdatePlayerBackState(Vec2Int pos);

  // [passenger MapPos, cell MapPos]
  std::array<Vec2Int, 2> GetStartAndEnd(MoveComponent* p, InterComponent* cell);
  // Exit-row search towards any open cell of the cell's row.
  bool TryFindInterPath(MoveComponent* p, InterComponent* cell, std::optional<PathStack>& path);
  // Whether the passenger can reach exactly that cell through passable cells.
  bool TryFindPath(MoveComponent* p, InterComponent* cell, const Callback& callBack);
  bool TryFindPath(MoveComponent* p, Vec2Int target, std::optional<PathStack>& path);
  bool TryMoveToTarget(MoveComponent* p, Vec2Int target, std::optional<PathStack>& path);
  // The path to the target cell as a list, start first; none when unreachable.
  std::optional<std::vector<Vec2Int>> TryGetPos(MoveComponent* p, Vec2Int target);

  // The board's own walk along a path stack (the top walked first).
  void StartMoving(MoveComponent* p, PathStack path, const Callback& callBack);
  void ContinueMoving(MoveComponent* p, PathStack path, const Callback& InterTurn, const Callback& callBack);
  // Walks the passenger along the stack, its own cell (the top) dropped.
  void Move(MoveComponent* p, PathStack path, const Callback& callBack);
  void DoMove(MoveComponent* p, InterComponent* cell, const Callback& callBack);
  bool TryDoMove(MoveComponent* p, InterComponent* cell, const Callback& callBack);
  void MoveToGrid(MoveComponent* p, InterComponent* cell, const Callback& callBack);
  bool TryMoveToGrid(MoveComponent* p, InterComponent* cell, const Callback& callBack);
  void MoveToPos(MoveComponent* p, engine::Vec3 position, const Callback& callBack);
  void Dijkstra(MoveComponent* p, Vec2Int target) {}
  void BreadFirst(MoveComponent* p, Vec2Int target) {}
  void Astar(MoveComponent* p, Vec2Int target) {}

  // ---- boosters (map_component_boosters.cpp) ----
  // Takes one passenger of the colour for the fill-bus prop: a special one
  // from the board when isSpecial, else an ordinary one from the board or a
  // door. None (with an error line) when there is none of that kind.
  MoveComponent* FindOnePlayer(SkinType skinType, bool isSpecial);
  // Outlines the neighbours of a taken passenger's cell that can now leave.
  void DoPlayerFlyNeighbours(Vec2Int pos);
  MoveComponent* GetFlyPeopleFromDoor(SkinType skinType);
  // Some board passenger has the current vehicle's colour.
  bool CheckFlyerCount();
  // Exchanges SelectA and SelectB.
  void DoDrivePlayer();
  // Board walks to the cell nearest a position, in two or three straight legs.
  void CustomMoveAtPath(MoveComponent* p, engine::Vec3 position, const Callback& callBack);
  void ChefMoveAtPath(MoveComponent* p, engine::Vec3 position, const Callback& callBack);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  // A vehicle of colour code C for the queue, with the plan's special seats.
  void CreatePlannedBus(int C);
  // Random ints in [0, bound) for ShuffleBag, from a source made per call.
  static std::function<int(int)> NewShuffleSource();

  // The exit-row search of GetMovablePos, with its log lines.
  bool SearchMovablePos(MoveComponent* p);
  // The tap side of the swap booster.
  void SelectForSwap(MoveComponent* p);
  // Hands a passenger to the fill-bus prop.
  void TakeForFlight(MoveComponent* q);

  // The passenger whose path the tap has just searched; its walk reuses it.
  engine::Ref<MoveComponent> preparedPath_;
};

template <class List>
List& MapComponent::ShuffleBag(List& list) {
  const int n = static_cast<int>(list.size());
  std::function<int(int)> next = NewShuffleSource();
  for (int i = 0; i < n; ++i) {
    int j = n > 1 ? next(n - 1) : 0;
    if (i != j) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  return list;
}

}  // namespace Brask
