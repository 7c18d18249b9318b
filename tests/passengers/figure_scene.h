/*
 * Builds a complete engine world in one constructor, so that a test can make passengers and step
 * time by hand. The saved skin is set before the pool is initialised, because the pool picks its
 * templates from it. Asking for rows also builds a grid of cells, a map manager and a level
 * manager before the figure managers exist; without rows the board pointers stay null. Tests then
 * create figures through the skin manager, look up their renderers by path and advance the world
 * in fixed frames.
 */
#pragma once
// A game scene with what the figures need, wired as the map manager's scene
// start wires it: figure factory -> pool (its templates) -> skin manager,
// and, when asked for, a board of rows x columns cells at world (column, 0, -row).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "board/inter_component.h"
#include "board/level_info.h"
#include "board/map_component.h"
#include "board/path_finder.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/game_services.h"
#include "foundation/player_progress_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/pool_manager.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/game_res_loader.h"
#include "passengers/move_component.h"
#include "passengers/passenger_types.h"
#include "passengers/player_skin.h"
#include "passengers/skin_manager.h"
#include "passengers/skin_materials_data_config.h"
#include "passengers/tromble_people_manager.h"

namespace figure_test {

// A preference folder of its own, removed after the World is gone.
struct TempDataDir {
  std::filesystem::path dir;
  TempDataDir() {
    static std::atomic<int> n{0};
    // The process id separates test programs running side by side, and the counter separates
    // scenes within one process: process 812 gets figures_test_812_0, then figures_test_812_1.
    dir = std::filesystem::temp_directory_path() /
          ("figures_test_" + std::to_string(getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir);
  }
  ~TempDataDir() {
    // With an error_code, remove_all reports file errors in ec instead of throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

inline engine::EngineConfig ConfigFor(const TempDataDir& d) {
  engine::EngineConfig c;
  c.dataDir = d.dir.string();
  return c;
}

class FigureScene {
 public:
  // savedSkin: the saved "SkinInfo" the pool reads at Init.
  explicit FigureScene(int savedSkin = 0, int rows = 0, int cols = 0) : world(ConfigFor(dataDir)) {
    engine::Log::SetConsole(false);
    RegisterPassengerTypes();
    // Must come before pool->Init, which reads this value.
    PlayerProgressPrefs::SetUsedSkin(savedSkin);
    GameServices::GetVibrate().GetSwitch().SetValue(true);  // so pulses are logged
    if (rows > 0) BuildBoard(rows, cols);
    managers = engine::GameObject::Create("Managers");
    factory = engine::GameObject::Create("PeopleManager", managers)->AddComponent<TromblePeopleManager>();
    pool = engine::GameObject::Create("Pool", managers)->AddComponent<PoolManager>();
    pool->peopleManager = factory;
    skins = engine::GameObject::Create("SkinManager", managers)->AddComponent<SkinManager>();
    skins->peopleSkinNumber = 1;
    skins->LoadPeopleResources();
    skins->Init();
    pool->Init();
    config = GameResLoader::GetSkinMaterialsConfig();
  }

  // Must stay above world: the constructor reads dataDir to build the world, and members are
  // destroyed in reverse order, so the folder outlives the world that uses it.
  TempDataDir dataDir;
  engine::World world;
  engine::GameObject* managers = nullptr;
  TromblePeopleManager* factory = nullptr;
  PoolManager* pool = nullptr;
  SkinManager* skins = nullptr;
  std::shared_ptr<SkinMaterialsDataConfig> config;
  Brask::MapComponent* board = nullptr;
  Brask::TrombleMapManager* mapManager = nullptr;

  // Needs a scene made with rows > 0, since board is null otherwise. The row comes first: Cell(2,
  // 3) is the cell at world (3, 0, -2).
  Brask::InterComponent* Cell(int row, int col) const { return board->Node({row, col})->GetInterComponent(); }
  engine::Transform* CellTransform(int row, int col) const { return board->Node({row, col})->GridTransform.get(); }

  // A walking passenger made the way the board makes one.
  MoveComponent* Make(SkinType colour, engine::Transform* parent = nullptr, bool special = false, bool gray = false) {
    engine::GameObject* g = skins->CreatePeople(colour, parent, special, gray);
    return g ? g->GetComponent<MoveComponent>() : nullptr;
  }

  // The renderer of a figure part ("Figure/Body", ...).
  static engine::MeshRenderer* Part(engine::GameObject& figure, std::string_view path) {
    engine::GameObject* g = figure.Find(path);
    return g ? g->GetComponent<engine::MeshRenderer>() : nullptr;
  }

  void Seconds(float s, float dt = 1.0f / 60.0f) {
    // Adding 0.5 rounds to the nearest frame, so a quotient of 77.99 caused by float error still
    // gives 78 frames; a plain cast would run 77.
    int frames = static_cast<int>(s / dt + 0.5f);
    world.Run(frames, dt);
  }

 private:
  void BuildBoard(int rows, int cols) {
    engine::GameObject* boardObj = engine::GameObject::Create("Level02Map");
    board = boardObj->AddComponent<Brask::MapComponent>();
    boardObj->AddComponent<Brask::PathFinder>();
    engine::GameObject* cells = engine::GameObject::Create("Cells", boardObj);
    board->MapParent = cells;
    for (int r = 0; r < rows; ++r) {
      engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(r), cells);
      row->transform().SetLocalPosition({0, 0, -static_cast<float>(r)});
      for (int c = 0; c < cols; ++c) {
        engine::GameObject* column = engine::GameObject::Create("Col" + std::to_string(c), row);
        column->transform().SetLocalPosition({static_cast<float>(c), 0, 0});
        engine::GameObject::Create("Cell", column)->AddComponent<Brask::InterComponent>();
      }
    }
    engine::GameObject* mm = engine::GameObject::Create("MapManager");
    mapManager = mm->AddComponent<Brask::TrombleMapManager>();
    mapManager->currentMap = board;
    auto lm = engine::GameObject::CreateDetached("LevelManager");
    // The level manager stays inactive until _mapManager is set, so whatever runs on its
    // activation already finds the map manager.
    lm->SetActive(false);
    engine::GameObject* lmObj = engine::GameObject::Attach(lm);
    lmObj->AddComponent<TrombleLevelManager>()->_mapManager = mapManager;
    lmObj->SetActive(true);
    // Comes last, when the cells hang under MapParent and both managers are wired.
    board->MapInit(mapManager, LevelInfo{});
  }
};

}  // namespace figure_test
