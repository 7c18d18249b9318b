/*
 * Readies one designed level for building: its doors, its map data and a colour bag are gathered
 * by Init, and the surplus passenger count is worked out afterwards from the loaded map. The
 * colour counts are stored as a plain list but held behind a shared pointer.
 */
#include "board/level_item.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "passengers/base_door_behaviour.h"

bool LevelItem::Init() {
  // Running Init again must not list a door twice.
  baseDoorBehaviours.clear();
  engine::GameObject* interactions = gameObject().Find("Interactions");
  if (!interactions) {
    engine::Log::Errorf("关卡模板没有Interactions节点, 无法加载关卡: {}", levelName);
    return false;
  }
  for (BaseDoorBehaviour* door : interactions->GetComponentsInChildren<BaseDoorBehaviour>()) baseDoorBehaviours.push_back(door);

  levelMapData = LevelMapData::Load("LevelData/" + levelName);
  if (!levelMapData) {
    engine::Log::Errorf("关卡地图数据缺失, 无法加载关卡: LevelData/{}", levelName);
    return false;
  }

  std::shared_ptr<std::vector<int32_t>> source = colorNums;
  // The fallback adds up to 123 passengers and goes to the bag alone; colorNums stays as it was.
  if (!source || source->empty()) source = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{21, 21, 21, 21, 21, 18});
  colorNum = std::make_shared<Orlen::ColorBag>(source);
  return true;
}

void LevelItem::CheakHidePeopleCount() {
  if (!levelMapData) return;
  // On 8 by 8 cells with 4 queue cells and 10 obstacles, 123 passengers give 123 - 64 + 4 + 10 =
  // 73.
  hidePeopleCount = maxCount - levelMapData->mapSize.x * levelMapData->mapSize.y +
                    static_cast<int32_t>(levelMapData->specialPoints.size()) +
                    static_cast<int32_t>(levelMapData->obstaclePoints.size());
}

void LevelItem::Start() {
  for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    r->receiveShadows = false;
    r->castShadows = false;
  }
}

void LevelItem::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "doorPeopleCounts", doorPeopleCounts);
  engine::Field(v, "levelName", levelName);
  engine::Field(v, "busCapacity", busCapacity);
  engine::Field(v, "maxCount", maxCount);
  engine::Field(v, "hidePeopleCount", hidePeopleCount);
  engine::Field(v, "residue", residue);
  // Writing works on a copy; reading installs a new list, so a bag built earlier keeps the old
  // one.
  std::vector<int32_t> counts = colorNums ? *colorNums : std::vector<int32_t>{};
  engine::Field(v, "colorNums", counts);
  if (v.reading()) colorNums = std::make_shared<std::vector<int32_t>>(std::move(counts));
}
