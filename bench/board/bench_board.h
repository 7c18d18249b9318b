#pragma once
// An 8 x 8 board for the board benchmarks, built as the game scene holds
// one: the board with its path-finder over rows of cells, the map and level
// managers and the skin manager, passengers of the six colours in turn on
// the cells a layout names.
#include <functional>

#include "board/inter_component.h"
#include "board/level_info.h"
#include "board/map_component.h"
#include "board/path_finder.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"

struct BenchBoard {
  static constexpr int kSize = 8;

  engine::World world;
  Brask::MapComponent* map = nullptr;
  Brask::PathFinder* finder = nullptr;

  explicit BenchBoard(const std::function<bool(int row, int column)>& hasPassenger) {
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
        if (!hasPassenger(r, c)) continue;
        engine::Transform* t = map->CreatePeople(1 + (placed++ % 6), c, r);
        t->GetComponent<MoveComponent>()->SetInterPoint(map->GetGridTran(c, r));
      }
  }
};
