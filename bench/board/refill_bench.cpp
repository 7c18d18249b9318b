// A door refill's re-check on an 8 x 8 board (target: 20 us): four outlined
// passengers stand around the refilled cell (5,3) in the open lower half, so
// each of them runs a reachability search to the exit row. The upper half
// is full of passengers.
#include <benchmark/benchmark.h>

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

bool HasPassenger(int r, int c) {
  if (r < 4) return true;
  return (r == 4 && c == 3) || (r == 5 && (c == 2 || c == 4)) || (r == 6 && c == 3);
}

struct Board {
  engine::World world;
  Brask::MapComponent* map = nullptr;

  Board() {
    engine::Log::SetConsole(false);
    engine::GameObject* obj = engine::GameObject::Create("Level02Map");
    map = obj->AddComponent<Brask::MapComponent>();
    obj->AddComponent<Brask::PathFinder>();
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
        if (!HasPassenger(r, c)) continue;
        engine::Transform* t = map->CreatePeople(1 + (placed++ % 6), c, r);
        t->GetComponent<MoveComponent>()->SetInterPoint(map->GetGridTran(c, r));
      }
    MapMoveFind::Instance()->UpdateGridState();
  }
};

void BM_RefillRecheck(benchmark::State& state) {
  Board b;
  const Vec2Int refilled{5, 3};
  for (auto _ : state) b.map->UpdatePlayerBackState(refilled);
  // Every neighbour can still leave and keeps its outline.
  for (Vec2Int n : {Vec2Int{4, 3}, Vec2Int{5, 2}, Vec2Int{6, 3}, Vec2Int{5, 4}}) {
    MoveComponent* q = b.map->GetGridTran(n.y, n.x)->playerMoveComponent.get();
    if (!q || !q->CanMove) state.SkipWithError("a neighbour lost its outline");
  }
}
BENCHMARK(BM_RefillRecheck);

}  // namespace
