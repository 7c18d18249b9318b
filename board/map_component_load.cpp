// Loading a level onto the built grid: the first level in code, every other
// level from its template, its map data and the level generator.
#include <algorithm>
#include <memory>
#include <vector>

#include "board/grid_map.h"
#include "board/inter_component.h"
#include "board/level_data_map.h"
#include "board/level_info.h"
#include "board/level_item.h"
#include "board/level_load_links.h"
#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/assets/template.h"
#include "foundation/game_state.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/screen_adaptation.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/game_res_loader.h"
#include "passengers/level_bus_station.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"
#include "vehicles/base_vehicle_mono.h"

namespace Brask {

namespace {

constexpr int kFirstLevelSceneId = 1;
constexpr int kDesignedLevelPeopleCount = 123;  // what a designed level's start shows, whatever it holds
constexpr float kLevelTime = 6300;
constexpr int kSpecialSeatsOfSpecialLevel = 6;
// OnDriveBus relies on this number: with three vehicles made at load, entry 2 of the shortened
// plan is the next one to create.
constexpr size_t kPlannedBusesAtLoad = 3;

// Three passengers of each colour, nine in all. Shuffling changes their order and not these
// counts.
const std::vector<SkinType> kFirstLevelBag = {SkinType::Blue,   SkinType::Blue,   SkinType::Blue,
                                              SkinType::Red,    SkinType::Red,    SkinType::Red,
                                              SkinType::Yellow, SkinType::Yellow, SkinType::Yellow};
// The tutorial points at cells 7 (blue), 8 (red), 5 and 2 (blue) in turn.
const std::vector<SkinType> kTutorialBag = {SkinType::Red,    SkinType::Yellow, SkinType::Blue,
                                            SkinType::Yellow, SkinType::Red,    SkinType::Blue,
                                            SkinType::Yellow, SkinType::Blue,   SkinType::Red};

// Accepts an empty ref. The ref is not reset here, so LoadLevelMap assigns nullptr itself after a
// failed build.
void DestroyLevelItem(engine::Ref<LevelItem>& item) {
  if (LevelItem* live = item.get()) engine::DestroyImmediate(&live->gameObject());
}

// Links a new passenger to its cell and outlines it on the exit row.
void Settle(MoveComponent* mc, InterComponent* cell, int exitRow) {
  // A passenger on the exit row counts as movable without a path search, the same rule IsMovable
  // applies, so it can be outlined straight away.
  mc->SetInterPoint(cell);
  if (mc->MapPos.x == exitRow) mc->ShowOutline();
}

}  // namespace

void MapComponent::LoadLevelByInfo(const LevelInfo& info) {
  engine::Log::Info(info.ToString());
  if (info.senceId == kFirstLevelSceneId)
    LoadFirstLevel();
  else
    LoadLevelMap(info);
}

void MapComponent::LoadFirstLevel() {
  DestroyLevelItem(level2Item);
  TrombleLevelManager::Instance()->ActiveEvn(kFirstLevelSceneId);

  // A working copy, since ShuffleBag reorders its argument. While guidance is pending the order
  // stays fixed, because the tutorial points at particular cells.
  std::vector<SkinType> bag = kFirstLevelBag;
  if (PlayerProgressPrefs::IsGuidancePending())
    bag = kTutorialBag;
  else
    ShuffleBag(bag);

  SkinManager* skins = SkinManager::Instance();
  if (!skins) {
    engine::Log::Error("第一关无法创建乘客: 场景里没有SkinManager");
    return;
  }
  if (InterPoints.size() != bag.size())
    engine::Log::Errorf("第一关的棋盘应有{}个格子, 实际{}个", bag.size(), InterPoints.size());

  const int exitRow = RowCount() - 1;
  // The smaller size bounds the loop, so a mismatch is logged but cannot index past either list:
  // 12 cells and 9 colours fill 9 cells, while 8 cells leave one colour unused.
  const size_t n = std::min(InterPoints.size(), bag.size());
  for (size_t i = 0; i < n; ++i) {
    InterComponent* cell = InterPoints[i].get();
    if (!cell) continue;
    engine::GameObject* figure = skins->CreatePeople(bag[i], &cell->transform(), false, false);
    MoveComponent* mc = figure ? figure->GetComponent<MoveComponent>() : nullptr;
    if (!mc) continue;
    Settle(mc, cell, exitRow);
    // Registered under the index in InterPoints, so a cell skipped earlier does not shift the
    // numbers of those after it.
    if (PlayerProgressPrefs::IsGuidancePending()) LevelLoadLinks::RegisterTutorialPassenger(static_cast<int>(i), mc);
  }

  skins->busTypeNumber = 1;
  skins->LoadBusResources();
  LevelLoadLinks::SetVehicleType(VehicleType::Bus);
  LevelLoadLinks::InitFindAllBus();

  LevelLoadLinks::ReportLevelBuilt(1, static_cast<int>(bag.size()), kLevelTime);
}

void MapComponent::LoadLevelMap(const LevelInfo& info) {
  // The generator and the rows are checked before the scenery is switched or the old level
  // destroyed, so a failure in either check leaves the previous level item in place.
  TrombleMapManager* manager = mapManager.get();
  levelDataMap = manager ? manager->GetLevel02DataMap() : nullptr;
  engine::Log::Infof("--当前关1111-->{}", info.senceId);
  Orlen::LevelDataMap* generator = levelDataMap.get();
  if (!generator) {
    engine::Log::Errorf("关卡{}无法加载: 棋盘旁没有LevelDataMap", info.levelName);
    return;
  }

  if (RowCount() == 0) {
    engine::Log::Errorf("关卡{}无法加载: 棋盘没有行", info.levelName);
    return;
  }
  LevelBusStation* station = TrombleLevelManager::Instance()->ActiveEvn(info.senceId);
  if (!station) return;  // the level manager has named the missing station
  if (engine::Camera* camera = station->mainCamera.get()) {
    auto* adaptive = camera->GetComponent<CameraAdaptive>();
    // Added just when the camera lacks one, so loading another level on the same station does not
    // stack adapters.
    if (!adaptive) adaptive = camera->gameObject().AddComponent<CameraAdaptive>();
    adaptive->Adaptive();
  }

  // The old item and its doors go before the new template is loaded. Stale door refs would
  // otherwise still be asked by GetFlyPeopleFromDoor. If the template is missing, the board is
  // left without a level item.
  DestroyLevelItem(level2Item);
  level2Item = nullptr;
  doors.clear();
  std::shared_ptr<engine::Template> tmpl = GameResLoader::LoadLevelItem(info.levelName);
  if (!tmpl) {
    engine::Log::Errorf("关卡模板缺失, 无法加载关卡: Level/{}", info.levelName);
    return;
  }
  engine::GameObject* root = curLevelRoot ? &curLevelRoot->gameObject() : nullptr;
  engine::GameObject* instance = engine::Instantiate(*tmpl, root);
  if (!instance) return;
  instance->SetActive(true);
  LevelItem* item = instance->GetComponent<LevelItem>();
  if (!item) {
    engine::Log::Errorf("关卡模板Level/{}没有LevelItem, 无法加载关卡", info.levelName);
    // The instance is not yet stored in level2Item, so the next load could not find it to remove
    // it; it has to be destroyed here.
    engine::DestroyImmediate(instance);
    return;
  }
  level2Item = item;

  SkinManager* skins = SkinManager::Instance();
  if (!skins) {
    engine::Log::Errorf("关卡{}无法创建乘客: 场景里没有SkinManager", info.levelName);
    return;
  }
  skins->busTypeNumber = station->vehicleId;
  skins->LoadBusResources();
  engine::GameObject* busTemplate = skins->BusTemplate();
  BaseVehicleMono* vehicle = busTemplate ? busTemplate->GetComponentInChildren<BaseVehicleMono>(true) : nullptr;
  if (vehicle) {
    // The vehicle component is also needed further down, where its seat count corrects the level's
    // own figure.
    LevelLoadLinks::SetVehicleType(vehicle->GetVehicleType());
  } else {
    engine::Log::Errorf("车辆皮肤VehicleSkinData_{}没有车辆模板, 按公交车加载", station->vehicleId);
    LevelLoadLinks::SetVehicleType(VehicleType::Bus);
  }

  // Init and the generator name what is missing; a level that cannot be
  // built leaves nothing of itself behind.
  const bool special = info.levelType == GameMode::Special;
  const bool gray = info.levelType == GameMode::Black;
  if (!item->Init()) {
    DestroyLevelItem(level2Item);
    level2Item = nullptr;
    return;
  }
  // The plan counts passengers per vehicle: counted with fewer seats than the
  // station's vehicle really has, every vehicle would take more than its
  // share and the last ones of a colour could never fill.
  if (vehicle && vehicle->Capacity() > 0 && vehicle->Capacity() != item->busCapacity) {
    engine::Log::Warningf("关卡{}: busCapacity {} 与车辆座位数 {} 不符, 按车辆座位数规划", info.levelName,
                          item->busCapacity, vehicle->Capacity());
    // Must come before generator->Init, which receives this item. A level saying 4 with a 6-seat
    // vehicle is planned with 6; without a vehicle, or with a capacity of 0, the level's figure
    // stands.
    item->busCapacity = vehicle->Capacity();
  }
  if (!generator->Init(*item, special ? kSpecialSeatsOfSpecialLevel : 0) || !generator->gridMap) {
    DestroyLevelItem(level2Item);
    level2Item = nullptr;
    return;
  }
  // Filled after both Init calls have succeeded, so a level that failed to build leaves no doors
  // in the list.
  for (auto& door : item->baseDoorBehaviours) doors.push_back(door);

  const int exitRow = RowCount() - 1;
  Orlen::GridMap& grid = *generator->gridMap;
  for (int Y = 0; Y < grid.height; ++Y)
    for (int X = 0; X < grid.width; ++X) {
      const Orlen::GridMap::Cell& c = grid.GetCell(X, Y);
      // A passenger is placed just on a road cell with a colour number of 1 or more.
      if (c.cellType != Orlen::CellType::Road || c.C < 1) continue;
      // The grid is addressed as column, row and the board as row, column: GetCell(2, 5) belongs
      // to Node({5, 2}).
      MapNode* node = Node({Y, X});
      InterComponent* cell = node ? node->GetInterComponent() : nullptr;
      if (!cell) {
        engine::Log::Errorf("关卡{}: 第{}行第{}列不在棋盘上, 没有放乘客", info.levelName, Y, X);
        continue;
      }
      // The cell's special flag counts in a special level alone; in other modes the same cell
      // yields an ordinary passenger.
      engine::GameObject* figure =
          skins->CreatePeople(NumToSkinType(c.C), node->GridTransform.get(), special && c.special != 0, gray);
      if (MoveComponent* mc = figure ? figure->GetComponent<MoveComponent>() : nullptr) Settle(mc, cell, exitRow);
    }

  for (auto& ref : doors) {
    BaseDoorBehaviour* door = ref.get();
    if (!door) continue;
    engine::Log::Info("doors" + door->gameObject().name());
    LevelLoadLinks::DoorGameInit(*door, *this);
  }

  // Takes column first, then row, as MoveOutPeople passes them. The captured ref lets a call that
  // comes after the generator is gone do nothing.
  onPeopleMoveAction = [gen = levelDataMap](int X, int Y) {
    if (Orlen::LevelDataMap* g = gen.get()) g->OnMoveOutPeople(X, Y);
  };

  std::vector<int32_t>& plan = generator->GetBus();
  if (plan.size() < kPlannedBusesAtLoad)
    engine::Log::Errorf("关卡{}的车辆计划只有{}辆", info.levelName, plan.size());
  // Copied: creating a vehicle reads the plan's special seats, not its order.
  const std::vector<int32_t> first(plan.begin(), plan.begin() + std::min(plan.size(), kPlannedBusesAtLoad));
  for (int32_t C : first) CreatePlannedBus(C);
  LevelLoadLinks::InitBusQueue([self = engine::Ref<MapComponent>(this)] {
    if (MapComponent* board = self.get()) board->OnDriveBus();
  });

  LevelLoadLinks::ReportLevelBuilt(manager ? manager->Level : 0, kDesignedLevelPeopleCount, kLevelTime);

  // After passengers, doors and vehicles: the generator gave these points
  // the obstacle kind, so nobody stands on them.
  const std::vector<Vec2Int>& obstacles = item->levelMapData->obstaclePoints;
  for (auto& ref : InterPoints) {
    InterComponent* c = ref.get();
    if (!c) continue;
    const int row = c->MapPos.x, column = c->MapPos.y;
    bool blocked = std::any_of(obstacles.begin(), obstacles.end(),
                               [&](const Vec2Int& p) { return p.x == column && p.y == row; });
    // Written for blocked and free cells alike, so an obstacle flag left by an earlier level is
    // cleared. Obstacle points hold the column in x: point (2,5) blocks the cell whose MapPos is
    // (5,2).
    c->isObstacle = blocked;
    // FloodFrom enters unvisited nodes alone, so this mark keeps the opening of cells from
    // spreading into an obstacle.
    if (blocked)
      if (MapNode* node = Node({row, column})) node->mark = MapNode::kObstacle;
  }
}

void MapComponent::OnDriveBus() {
  // Before the game has started the plan is left as it is.
  if (!GameState::IsStarted()) return;
  Orlen::LevelDataMap* generator = levelDataMap.get();
  if (!generator) return;
  generator->RemoveTopBus();
  std::vector<int32_t>& plan = generator->GetBus();
  if (plan.size() < 3) return;
  // Entry 2 is the vehicle that has just moved into the first three. A plan of R, B, Y, G becomes
  // B, Y, G after the removal; B and Y exist already, so G is created. With fewer than three left
  // there is nothing new to make.
  CreatePlannedBus(plan[2]);
}

void MapComponent::CreatePlannedBus(int C) {
  // Without a generator the vehicle is created with no special seats.
  int specialNums = levelDataMap ? levelDataMap->GetSpecialNums(C) : 0;
  SkinType colour = NumToSkinType(C);
  engine::Log::Infof("创建车辆 颜色{} 特殊座位{}", C, specialNums);
  LevelLoadLinks::CreateBus(colour, specialNums);
}

std::function<int(int)> MapComponent::NewShuffleSource() {
  // Held by shared_ptr so that copies of the returned function draw from one sequence instead of
  // each repeating it. The global generator is used once, for the seed.
  auto source = std::make_shared<engine::Random>(engine::Random::Get().Next());
  return [source](int bound) { return source->Range(0, bound); };
}

}  // namespace Brask
