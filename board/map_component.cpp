/*
 * Builds the cell grid from the scene's hand-placed objects and answers questions about it.
 * MapInit empties the level root, fills the grid and the list of cell behaviours, hands the grid
 * to the flood, and only then loads the level. Lookups by map position go through Node, which does
 * the bounds checks, while nearest-cell searches and clearing walk InterPoints instead. Passengers
 * are created through the skin manager, under a given parent or on a cell.
 */
#include "board/map_component.h"

#include "engine/physics/physics.h"

#include <cmath>
#include <limits>

#include "board/inter_component.h"
#include "board/map_move_find.h"
#include "board/path_finder.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/log.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"

namespace Brask {

namespace {

// Truncates toward zero, so 1.5 gives 150, -0.255 gives -25 and 0.29f gives 28, the float lying
// just below 0.29. Large values are clamped first, because converting a double outside the int32_t
// range is undefined.
int32_t TruncTimes100(float v) {
  double scaled = std::trunc(static_cast<double>(v) * 100.0);
  if (scaled > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (scaled < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

}  // namespace

void MapComponent::MapInit(TrombleMapManager* manager, const LevelInfo& info) {
  mapManager = manager;

  TrombleLevelManager* levelManager = TrombleLevelManager::Instance();
  engine::Transform* gameRoot = levelManager->GetRootTran();
  // Nothing of the previous level may stay under the level root, even for the
  // rest of this frame.
  if (gameRoot)
    while (gameRoot->childCount() > 0) engine::DestroyImmediate(&gameRoot->GetChild(0)->gameObject());

  curLevelRoot = gameRoot;
  pathFinder = GetComponent<PathFinder>();

  // An existing grid is emptied in place, so whoever shares the pointer sees the refilled rows.
  if (!map) map = std::make_shared<MapGrid>();
  map->clear();
  InterPoints.clear();
  Players.clear();

  if (engine::GameObject* parent = MapParent.get()) {
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::GameObject* rowObj = parent->GetChild(i);
      MapRow row;
      for (int j = 0; j < rowObj->childCount(); ++j) {
        engine::GameObject* column = rowObj->GetChild(j);
        engine::GameObject* cellObj = column->GetChild(0);
        if (!cellObj) {
          // Keeps the columns aligned; the node has no cell behaviour and is never passable.
          engine::Log::Errorf("board cell missing under {} (row {}, column {})", column->name(), i, j);
          cellObj = column;
        }
        engine::Transform& cell = cellObj->transform();
        // A cell without the behaviour still gets a grid node below but no InterPoints entry, so
        // an index into InterPoints cannot be computed from row and column.
        if (auto* inter = cellObj->GetComponent<InterComponent>()) {
          inter->playerMoveComponent = nullptr;
          inter->isObstacle = false;
          inter->MapPos = {i, j};
          inter->IsTroop = false;
          inter->mark = 0;
          InterPoints.emplace_back(inter);
        }
        engine::Vec3 p = cell.position();
        row.push_back(std::make_shared<MapNode>(Vec2Int{TruncTimes100(p.x), TruncTimes100(p.z)}, Vec2Int{i, j}, &cell));
      }
      map->push_back(std::move(row));
    }
  } else {
    engine::Log::Error("MapComponent: MapParent is not set, the board has no cells");
  }

  // The flood receives the grid only once all rows are in it, and before the level is loaded onto
  // it.
  MapMoveFind::Instance()->Init(map);

  // Counts restart at zero before the load.
  if (SkinManager* skins = SkinManager::Instance())
    skins->SkinCount = {{SkinType::Blue, 0},  {SkinType::Yellow, 0}, {SkinType::Red, 0},
                        {SkinType::Green, 0}, {SkinType::Pink, 0},   {SkinType::Purple, 0}};

  ClearWall();
  LoadLevelByInfo(info);
}

// The column is checked against its own row's length, so rows of unequal length are handled. A
// position outside the grid gives null, which callers must test.
MapNode* MapComponent::Node(Vec2Int pos) const {
  if (!map || pos.x < 0 || pos.y < 0 || pos.x >= static_cast<int>(map->size())) return nullptr;
  const MapRow& row = (*map)[static_cast<size_t>(pos.x)];
  if (pos.y >= static_cast<int>(row.size())) return nullptr;
  return row[static_cast<size_t>(pos.y)].get();
}

InterComponent* MapComponent::GetGridTran(int x, int y) {
  // Swaps level-data order into map order: column 3, row 5 is looked up as {5, 3}, that is
  // map[5][3].
  MapNode* node = Node({y, x});
  if (!node) {
    engine::Log::Errorf("GetGridTran: column {}, row {} is not on the board", x, y);
    return nullptr;
  }
  return node->GetInterComponent();
}

engine::Transform* MapComponent::CreatePeople(int C, engine::Transform* parent) {
  SkinManager* skins = SkinManager::Instance();
  if (!skins) {
    engine::Log::Error("CreatePeople: no SkinManager in the scene");
    return nullptr;
  }
  engine::GameObject* figure = skins->CreatePeople(NumToSkinType(C), parent, false, false);
  return figure ? &figure->transform() : nullptr;
}

engine::Transform* MapComponent::CreatePeople(int C, int X, int Y) {
  MapNode* node = Node({Y, X});
  // The node can outlive its scene object, so the transform is tested as well as the node.
  engine::Transform* cell = node ? node->GridTransform.get() : nullptr;
  if (!cell) {
    engine::Log::Errorf("CreatePeople: column {}, row {} is not on the board", X, Y);
    return nullptr;
  }
  return CreatePeople(C, cell);
}

SkinType MapComponent::NumToSkinType(int num) {
  // Code 4 becomes SkinType value 3 and SkinTypeToNum turns it back into 4; code 7 becomes Blue
  // and comes back as 1.
  if (num >= 2 && num <= 6) return static_cast<SkinType>(num - 1);
  return SkinType::Blue;
}

int MapComponent::SkinTypeToNum(SkinType skinType) {
  int v = static_cast<int>(skinType);
  if (v >= 1 && v <= 5) return v + 1;
  return 1;
}

bool MapComponent::IsCanShowOutline(int gX, int gY) {
  MapNode* self = Node({gX, gY});
  // An unvisited cell is refused before its neighbours are looked at, even if one of them is
  // passable.
  if (!self || self->mark == MapNode::kUnvisited) return false;
  const int rows = RowCount(), cols = ColumnCount();
  const Vec2Int around[] = {{gX + 1, gY}, {gX, gY - 1}, {gX, gY + 1}, {gX - 1, gY}};
  for (Vec2Int n : around) {
    // Column bounds come from row 0; Node then covers a shorter row by returning null.
    if (n.x < 0 || n.y < 0 || n.x >= rows || n.y >= cols) continue;
    if (MapNode* node = Node(n); node && node->IsCanPass()) return true;
  }
  return false;
}

void MapComponent::ClearWall() {
  // The path-finder runs no routine of its own yet (its walking search is one
  // call), so there is nothing of it to stop here.
  for (auto& ref : InterPoints) {
    InterComponent* cell = ref.get();
    if (!cell) continue;
    // The occupant is recycled first and the cell's link dropped afterwards, so the cell ends
    // empty whatever the recycling does to it.
    if (MoveComponent* occupant = cell->playerMoveComponent.get()) occupant->ResycleSelf();
    cell->playerMoveComponent = nullptr;
  }
}

void MapComponent::ResycleAllDoorsPeople() {
  for (auto& door : doors)
    if (door) door->ResycleAllPeople();
}

void MapComponent::InitPos(MoveComponent* player, engine::Vec3 position) {
  if (!player) return;
  // Occupied cells count too, since showObs is false. With no cells at all, both positions keep
  // their values.
  if (InterComponent* cell = GetNearestInterComponent(position, false, nullptr)) {
    player->MapPos = cell->MapPos;
    player->MapPos_Old = cell->MapPos;
  }
}

void MapComponent::SetPos(MoveComponent* go, Vec2Int pos) {
  MapNode* node = Node(pos);
  engine::Transform* cell = node ? node->GridTransform.get() : nullptr;
  if (!go || !cell) return;
  engine::Vec3 to = cell->position();
  engine::Vec3 own = go->transform().position();
  go->transform().SetPosition({to.x, own.y, to.z});
}

InterComponent* MapComponent::GetNearestInterComponent(engine::Vec3 position, bool showObs, MoveComponent*) {
  InterComponent* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (auto& ref : InterPoints) {
    InterComponent* cell = ref.get();
    if (!cell) continue;
    if (showObs && cell->playerMoveComponent) continue;
    float d = engine::Vec3::Distance(position, cell->transform().position());
    // The strict comparison keeps the earlier cell on a tie, in row-major order. Distance includes
    // height, and null is returned only when no cell qualifies.
    if (!nearest || d < best) {
      nearest = cell;
      best = d;
    }
  }
  return nearest;
}

// The end point only sets the direction, so a cell beyond it can still be hit. Only the first hit
// counts: if that cell has children the result is null, and nothing behind it is tried.
InterComponent* MapComponent::FindObstacles(engine::Vec3 start, engine::Vec3 end) {
  constexpr float kReach = 100;
  constexpr int kObstacleLayers = 1 << 9;
  engine::RaycastHit hit;
  if (!engine::Physics::Get().Raycast(start, end - start, kReach, kObstacleLayers, hit)) return nullptr;
  engine::GameObject* go = hit.gameObject();
  if (!go) return nullptr;
  InterComponent* cell = go->GetComponent<InterComponent>();
  return cell && go->childCount() == 0 ? cell : nullptr;
}

// Only the board's root and tuning values are stored; the grid and cell list are rebuilt by
// MapInit at each level start.
void MapComponent::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "MapParent", MapParent);
  engine::Field(v, "playerMoveDuration", playerMoveDuration);
  engine::Field(v, "moveDuration", moveDuration);
  engine::Field(v, "rotateDuration", rotateDuration);
  engine::Field(v, "CanBeDrive", CanBeDrive);
  engine::Field(v, "CanMovePlayer", CanMovePlayer);
}

}  // namespace Brask
