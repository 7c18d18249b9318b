// One exit-row path search and one full reachability flood on an 8 x 8 board
// holding 60 passengers (targets: 5 us and 10 us). The four free cells form a
// corridor up column 3 from the exit row; the flood is a fresh build's first
// pass (Init included), which opens the corridor and outlines its border.
#include <benchmark/benchmark.h>

#include <optional>

#include "board/inter_component.h"
#include "board/level_info.h"
#include "board/map_component.h"
#include "board/map_move_find.h"
#include "board/path_finder.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"

namespace {

constexpr int kSize = 8;

// Free cells: a corridor up column 3 from the exit row, the rest passengers.
bool IsFree(int r, int c) { return c == 3 && r >= 4; }

struct Board {
  engine::World world;
  Brask::MapComponent* map = nullptr;
  Brask::PathFinder* finder = nullptr;

  Board() {
    engine::Log::SetConsole(false);
    engine::GameObject* obj = engine::GameObject::Create("Level02Map");
    map = obj->AddComponent<Brask::MapComponent>();
    finder = obj->AddComponent<Brask::PathFinder>();
    engine::GameObject* cells = engine::GameObject::Create("Cells", obj);
    map->MapParent = cells;
    for (int r = 0; r < kSize; ++r) {
      engine::GameObject* row = engine::GameObject::Create("Row", cells);
      row->transform().SetLocalPosition({0, 0, -static_cast<float>(r)});
      for (int c = 0; c < kSize; ++c) {
        engine::GameObject* col = engine::GameObject::Create("Col", row);
        col->transform().SetLocalPosition({static_cast<float>(c), 0, 0});
        engine::GameObject::Create("Cell", col)->AddComponent<Brask::InterComponent>();
      }
    }
    auto* manager = engine::GameObject::Create("MapManager")->AddComponent<Brask::TrombleMapManager>();
    manager->currentMap = map;
    auto lm = engine::GameObject::CreateDetached("LevelManager");
    lm->SetActive(false);
    engine::GameObject* lmObj = engine::GameObject::Attach(lm);
    lmObj->AddComponent<TrombleLevelManager>()->_mapManager = manager;
    lmObj->SetActive(true);
    engine::GameObject::Create("SkinManager")->AddComponent<SkinManager>();

    map->MapInit(manager, LevelInfo{});
    int placed = 0;
    for (int r = 0; r < kSize; ++r)
      for (int c = 0; c < kSize; ++c) {
        if (IsFree(r, c)) continue;
        engine::Transform* t = map->CreatePeople(1 + (placed++ % 6), c, r);
        t->GetComponent<MoveComponent>()->SetInterPoint(map->GetGridTran(c, r));
      }
  }
};

void BM_ExitRowPathSearch(benchmark::State& state) {
  Board b;
  // Open the corridor as the game would after its passengers left.
  MapMoveFind::Instance()->UpdateGridState();
  // The passenger above the corridor has just left its cell.
  Brask::InterComponent* cell = b.map->GetGridTran(3, 3);
  cell->playerMoveComponent->LeaveInterPoint();
  const Vec2Int start{3, 3}, end{kSize - 1, 0};
  std::optional<Brask::PathStack> path;
  for (auto _ : state) {
    bool found = b.finder->TryFindPath(*b.map->map, start, end, path);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(path);
  }
  if (!path || path->size() != 5) state.SkipWithError("unexpected path");
}
BENCHMARK(BM_ExitRowPathSearch);

void BM_FullFlood(benchmark::State& state) {
  Board b;
  MapMoveFind* flood = MapMoveFind::Instance();
  for (auto _ : state) {
    // A fresh build's marks (64 writes, timed with the flood).
    for (auto& row : *b.map->map)
      for (auto& node : row) node->mark = 0;
    flood->Init(b.map->map);
    flood->UpdateGridState();
    benchmark::DoNotOptimize(flood->list.data());
  }
  // 7 exit-row passengers, 6 beside the corridor and 1 above it.
  if (flood->list.size() != 14) state.SkipWithError("unexpected frontier");
}
BENCHMARK(BM_FullFlood);

}  // namespace
