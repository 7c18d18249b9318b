// Generating a designed level and planning all of its buses: what a level
// load and a whole level's departures cost the generator (target: 200 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/board_types.h"
#include "board/level_data_map.h"
#include "board/level_item.h"
#include "board/level_map_data.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "passengers/base_door_behaviour.h"

namespace {

// Lv2_7 as authored: 8 obstacles, 6 doors holding 73 of its 123 passengers.
struct DesignedLevel {
  DesignedLevel() : world(Config()) {
    engine::Log::SetConsole(false);
    auto* root = engine::GameObject::Create("Lv2_7");
    item = root->AddComponent<LevelItem>();
    item->levelName = "Lv2_7";
    item->levelMapData = LevelMapData::Load("LevelData/Lv2_7");
    auto* interactions = engine::GameObject::Create("Interactions", root);
    // One count for each door, in the order of specialPoints: 13 + 5 x 12 = 73 passengers behind
    // doors.
    const int counts[6] = {13, 12, 12, 12, 12, 12};
    // The second bound keeps i inside counts; a level with fewer special points gets fewer doors.
    for (size_t i = 0; i < item->levelMapData->specialPoints.size() && i < 6; ++i) {
      auto* door = engine::GameObject::Create("Door", interactions)->AddComponent<BaseDoorBehaviour>();
      door->TP = item->levelMapData->specialPoints[i];
      door->peopleCount = counts[i];
      item->baseDoorBehaviours.push_back(door);
    }
    gen = engine::GameObject::Create("Level02Map")->AddComponent<Orlen::LevelDataMap>();
  }
  // Static, as the constructor calls it to build world while the struct is still being
  // initialised. The fixed seed gives each run the same random sequence.
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.randomSeed = 2024;
    return c;
  }
  // Starts the level over: 5 x 21 + 18 = 123 passengers in six colours. The counts and the bag
  // that shares them are made anew, so nothing taken from the last bag carries over.
  void Load() {
    item->colorNums = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{21, 21, 21, 21, 21, 18});
    item->colorNum = std::make_shared<Orlen::ColorBag>(item->colorNums);
    gen->Init(*item, 0);
  }
  // The board's use of the plan over the whole level.
  int DriveAllBuses() {
    // plan refers to the generator's own list, so it shrinks with each RemoveTopBus. Three buses
    // are planned at first, then the one that moves up to index 2 after each departure. With five
    // buses that is 3, then one each as the list drops to 4 and 3, and none at 2, 1 and 0: five in
    // all.
    int buses = 0;
    std::vector<int32_t>& plan = gen->GetBus();
    for (size_t i = 0; i < 3 && i < plan.size(); ++i, ++buses) gen->GetSpecialNums(plan[i]);
    while (!plan.empty()) {
      gen->RemoveTopBus();
      if (gen->GetBus().size() > 2) {
        gen->GetSpecialNums(plan[2]);
        ++buses;
      }
    }
    return buses;
  }

  engine::World world;
  LevelItem* item = nullptr;
  Orlen::LevelDataMap* gen = nullptr;
};

void BM_GenerateDesignedLevel(benchmark::State& state) {
  DesignedLevel level;
  for (auto _ : state) {
    level.Load();
    benchmark::DoNotOptimize(level.gen->bus.data());
  }
}
BENCHMARK(BM_GenerateDesignedLevel)->Unit(benchmark::kMicrosecond);

void BM_GenerateAndPlanEveryBus(benchmark::State& state) {
  DesignedLevel level;
  int buses = 0;
  for (auto _ : state) {
    // Needed on each pass, since DriveAllBuses leaves the plan empty.
    level.Load();
    buses = level.DriveAllBuses();
    benchmark::DoNotOptimize(buses);
  }
  state.counters["buses"] = buses;
}
BENCHMARK(BM_GenerateAndPlanEveryBus)->Unit(benchmark::kMicrosecond);

}  // namespace
