// The level generator: the board's mirror, its colours and the door queues.
#include "board/level_data_map.h"

#include <fmt/format.h>

#include "board/level_item.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "passengers/base_door_behaviour.h"

namespace Orlen {

namespace {

// Content errors that would put a cell or a door off the 8 x 8 mirror.
bool CheckContent(const LevelItem& item, const GridMap& grid) {
  const std::string& name = item.levelName;
  if (!item.levelMapData) {
    engine::Log::Errorf("关卡地图数据缺失, 无法生成关卡: LevelData/{}", name);
    return false;
  }
  if (item.levelMapData->mapSize.x < 1 || item.levelMapData->mapSize.y < 1) {
    engine::Log::Errorf("关卡{}的地图没有行或列: {},{}", name, item.levelMapData->mapSize.x, item.levelMapData->mapSize.y);
    return false;
  }
  // With a capacity of 0, AddPassengerToPlan would plan a bus for each passenger without using up
  // any seats.
  if (item.busCapacity < 1) {
    engine::Log::Errorf("关卡{}的busCapacity无效: {}", name, item.busCapacity);
    return false;
  }
  if (!item.colorNum) {
    engine::Log::Errorf("关卡{}没有颜色数据, 无法生成关卡", name);
    return false;
  }
  // SetObstacle, SetQueue and GetCell index the cells without a bounds test, so bad points have to
  // be stopped here, before Init applies them.
  for (const auto* list : {&item.levelMapData->obstaclePoints, &item.levelMapData->specialPoints})
    for (Vec2Int p : *list)
      if (!grid.Contains(p.x, p.y)) {
        engine::Log::Errorf("关卡{}的坐标超出地图: {},{}", name, p.x, p.y);
        return false;
      }
  for (const auto& door : item.baseDoorBehaviours)
    if (door && !grid.Contains(door->TP.x, door->TP.y)) {
      engine::Log::Errorf("关卡{}的门坐标超出地图: {},{}", name, door->TP.x, door->TP.y);
      return false;
    }
  return true;
}

}  // namespace

void LevelDataMap::ResetLevelState() {
  arry.fill(0);
  for (auto& q : arryQueue) q.clear();
  // Indexing the map also creates the entry, so codes 1 to 6 have a queue from here on.
  for (int32_t c = 1; c <= 6; ++c) _busDict[c].clear();
  bus.clear();
  _excludeCells.clear();
  doors.clear();
  // These pointers lead into the previous mirror, which Init has already replaced.
  listSpecialCells.clear();
  _isReadListAll = false;
}

bool LevelDataMap::Init(LevelItem& level2Item, int specialNums) {
  gridMap = std::make_unique<GridMap>();
  busCapacity = level2Item.busCapacity;
  ResetLevelState();
  if (!CheckContent(level2Item, *gridMap)) {
    // Drops the previous level's bag, so GetColorId returns -1 after a failed build.
    colorNum.reset();
    return false;
  }

  for (Vec2Int p : level2Item.levelMapData->obstaclePoints) gridMap->SetObstacle(p.x, p.y);
  // Runs after the obstacles, so a point found in both lists ends as a queue cell.
  for (Vec2Int p : level2Item.levelMapData->specialPoints) gridMap->SetQueue(p.x, p.y);

  for (const auto& door : level2Item.baseDoorBehaviours) {
    if (!door) continue;
    // Both lists grow together and skip empty references together; IsBusyDoorCell uses a cell's
    // index in one to find its door in the other.
    doors.push_back(door);
    listSpecialCells.push_back(&gridMap->GetCell(door->TP.x, door->TP.y));
  }

  colorNum = level2Item.colorNum;
  isCacheArry = busCapacity > 3;
  if (isCacheArry) {
    const auto& counts = *colorNum->arry;
    for (int i = 0; i < 6; ++i) {
      int left = i < static_cast<int>(counts.size()) ? counts[static_cast<size_t>(i)] : 0;
      // Whole buses only: 13 passengers at capacity 4 are logged as 3.
      engine::Log::Infof("{} : 大巴生产 {}辆", i, left / busCapacity);
      cacheArry[static_cast<size_t>(i)] = 0;
    }
  }

  engine::Random& random = engine::Random::Get();
  // The scan goes column by column, and its order decides which draw lands on which cell; changing
  // it would change the level a seed produces.
  for (int X = 0; X < gridMap->width; ++X)
    for (int Y = 0; Y < gridMap->height; ++Y) {
      Cell& cell = gridMap->GetCell(X, Y);
      if (cell.cellType != CellType::Road) continue;
      int a = colorNum->GetNum();
      // The bag is empty: the cell keeps C = 0 and counts as unoccupied.
      if (a == -1) continue;
      cell.C = a;
      // The chance is rolled only while specials remain to be placed, so specialNums also affects
      // how many random numbers are used. Each roll succeeds about one time in five, and part of
      // the allowance may stay unused.
      if (specialNums >= 1 && random.Range(0.0f, 1.0f) < 0.2f) {
        cell.special = 1;
        --specialNums;
      }
    }

  // Doors come after the board because both draw from the same bag; the other order would give the
  // doors first choice.
  for (size_t i = 0; i < doors.size(); ++i)
    if (BaseDoorBehaviour* door = doors[i].get()) door->Init(*this);

  // The exit row, Y = 7 on the 8 x 8 mirror, must be listed before InitBus, whose planning run
  // starts from this list.
  for (int X = 0; X < gridMap->width; ++X) gridMap->AddCanMoveCell(X, gridMap->height - 1);
  // Passengers that neither the board nor a door took are a content fault;
  // none left over is the normal case and only worth a note.
  const int left = colorNum->RemainingCount();
  engine::Log::Write(left > 0 ? engine::LogLevel::Error : engine::LogLevel::Info, fmt::format("剩余人数{}", left));

  InitBus(3);
  _isReadListAll = false;
  return true;
}

int LevelDataMap::GetColorId() { return colorNum ? colorNum->GetNum() : -1; }

void LevelDataMap::AddOneToQueueGrid(int C, int X, int Y) {
  if (gridMap && gridMap->Contains(X, Y)) {
    Cell& cell = gridMap->GetCell(X, Y);
    if (cell.cellType == CellType::Queue) {
      cell.C = C;
      return;
    }
  }
  engine::Log::Error(fmt::format("数据添加错误{},{}", X, Y));
}

engine::Color LevelDataMap::GetColor(int id) {
  switch (id) {
    case -1: return {0.5f, 0.5f, 0.5f, 1};
    case 1: return {0, 1, 0, 1};
    case 2: return {1, 0.9216f, 0.0157f, 1};
    case 3: return {0, 0, 0, 1};
    case 4: return {1, 0, 0, 1};
    case 5: return {0, 0, 1, 1};
    default: return {1, 1, 1, 1};
  }
}

void LevelDataMap::Serialize(engine::FieldVisitor& v) { engine::Field(v, "gizmosOffset", gizmosOffset); }

}  // namespace Orlen
