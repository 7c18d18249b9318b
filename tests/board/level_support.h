#pragma once
// Shared pieces of the level tests: stand-in door types for templates (the
// real door kinds register themselves once they exist), a World seeded for
// the generator, and a designed level built in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_types.h"
#include "board/level_data_map.h"
#include "board/level_item.h"
#include "board/level_map_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "passengers/base_door_behaviour.h"
#include "support/temp_folder.h"

namespace level_test {

// Door kinds as templates name them; each keeps only the queue fields.
class StandInPlainDoor : public BaseDoorBehaviour {};
class StandInQueueDoor : public BaseDoorBehaviour {};
class StandInBridgeDoor : public BaseDoorBehaviour {};
// The bridge door's route holder; its points do not matter here.
class StandInPostionGroup : public engine::Component {};

inline void RegisterLevelTestTypes() {
  RegisterBoardTypes();
  if (!engine::IsComponentTypeRegistered("DoorBehaviour"))
    engine::RegisterComponentType<StandInPlainDoor>("DoorBehaviour");
  if (!engine::IsComponentTypeRegistered("TeamDoorBehaviour"))
    engine::RegisterComponentType<StandInQueueDoor>("TeamDoorBehaviour");
  if (!engine::IsComponentTypeRegistered("PassBridge"))
    engine::RegisterComponentType<StandInBridgeDoor>("PassBridge");
  if (!engine::IsComponentTypeRegistered("PostionGroup"))
    engine::RegisterComponentType<StandInPostionGroup>("PostionGroup");
}

inline engine::EngineConfig Seeded(uint64_t seed) {
  engine::EngineConfig c;
  c.randomSeed = seed;
  return c;
}

// A designed level made in code: a LevelItem with its "Interactions" and a
// generator beside it. Map data is set directly, not loaded.
struct CodeLevel {
  explicit CodeLevel(uint64_t seed = 7) : world(data_.Config(seed)) {
    engine::Log::SetConsole(false);
    RegisterLevelTestTypes();
    root = engine::GameObject::Create("Level");
    item = root->AddComponent<LevelItem>();
    item->levelName = "InCode";
    interactions = engine::GameObject::Create("Interactions", root);
    gen = engine::GameObject::Create("Level02Map")->AddComponent<Orlen::LevelDataMap>();
    map = std::make_shared<LevelMapData>();
  }

  BaseDoorBehaviour* AddDoor(int X, int Y, int count) {
    auto* door = engine::GameObject::Create("Door", interactions)->AddComponent<BaseDoorBehaviour>();
    door->TP = {X, Y};
    door->peopleCount = count;
    return door;
  }
  // Obstacle or queue points given as (column, row).
  void Obstacles(std::vector<Vec2Int> p) { map->obstaclePoints = std::move(p); }
  void Queues(std::vector<Vec2Int> p) { map->specialPoints = std::move(p); }
  void Bag(std::vector<int32_t> counts) { item->colorNums = std::make_shared<std::vector<int32_t>>(std::move(counts)); }

  // What LevelItem.Init does, without the asset load.
  bool Generate(int specialNums = 0) {
    item->levelMapData = map;
    item->baseDoorBehaviours.clear();
    for (BaseDoorBehaviour* d : interactions->GetComponentsInChildren<BaseDoorBehaviour>()) item->baseDoorBehaviours.push_back(d);
    item->colorNum = std::make_shared<Orlen::ColorBag>(item->colorNums);
    return gen->Init(*item, specialNums);
  }

  Orlen::GridMap::Cell& Cell(int X, int Y) { return gen->gridMap->GetCell(X, Y); }
  int PassengersOnRoads() {
    int n = 0;
    for (int Y = 0; Y < 8; ++Y)
      for (int X = 0; X < 8; ++X)
        if (Cell(X, Y).cellType == Orlen::CellType::Road && Cell(X, Y).C > 0) ++n;
    return n;
  }

  test_support::TempFolder data_;
  engine::World world;
  engine::GameObject* root = nullptr;
  engine::GameObject* interactions = nullptr;
  LevelItem* item = nullptr;
  Orlen::LevelDataMap* gen = nullptr;
  std::shared_ptr<LevelMapData> map;
};

// The board's use of the plan: three buses at load, then after every
// departure one more for entry 2. Gives every bus in the order created.
inline std::vector<int32_t> DrivePlanToTheEnd(Orlen::LevelDataMap& gen) {
  std::vector<int32_t> created;
  std::vector<int32_t>& plan = gen.GetBus();
  for (size_t i = 0; i < 3 && i < plan.size(); ++i) {
    created.push_back(plan[i]);
    gen.GetSpecialNums(plan[i]);
  }
  for (int guard = 0; !plan.empty() && guard < 1000; ++guard) {
    gen.RemoveTopBus();
    std::vector<int32_t>& now = gen.GetBus();
    if (now.size() > 2) {
      created.push_back(now[2]);
      gen.GetSpecialNums(now[2]);
    }
  }
  return created;
}

}  // namespace level_test
