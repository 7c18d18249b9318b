#pragma once
// The board controller: turns the hand-placed cells under MapParent into the
// cell grid at every level start, owns the grid, and offers the lookups and
// passenger creation the doors and the level loading use.
//
// Coordinates: a map position is (x = row, y = column), row 0 first and the
// last row the exit row. Operations taking two ints named x/y or X/Y take
// them in level-data order, column first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/map_node.h"
#include "board/path_search.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/serialize.h"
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

  // The record at a map position; none off the board.
  MapNode* Node(Vec2Int pos) const;
  int RowCount() const { return map ? static_cast<int>(map->size()) : 0; }
  int ColumnCount() const { return map && !map->empty() ? static_cast<int>((*map)[0].size()) : 0; }

  // ---- level loading (map_component_load.cpp) ----
  void LoadLevelByInfo(const LevelInfo& info);

  // ---- taps and walks (map_component_walk.cpp) ----
  // Walks the passenger along the stack, its own cell (the top) dropped.
  void Move(MoveComponent* p, PathStack path, const Callback& callBack);
  // Re-tests the passengers around a cell a door has just refilled.
  void UpdatePlayerBackState(Vec2Int pos);

  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace Brask
