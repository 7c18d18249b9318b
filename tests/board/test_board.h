#pragma once
// A small board built from text for the board tests, wired the way the game
// scene wires it: level manager -> map manager -> board (MapComponent +
// PathFinder), a skin manager for passengers, a prop dialog, a waiting-seat
// row, a vehicle queue and a main camera looking straight down on the board.
//
// Cell letters:
//   .  free cell (flood mark 0)       P  a passenger
//   o  free cell the flood has opened (mark 2)
//   f  free cell still on the frontier (mark 1)
//   S  the cell a searching passenger has just left (free, mark 1)
//   #  obstacle (mark -1)             D  a door's exit cell with a queue
//   x  a column whose cell carries no cell behaviour
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/inter_component.h"
#include "board/level_info.h"
#include "board/map_component.h"
#include "board/map_move_find.h"
#include "board/path_finder.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/render/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"
#include "passengers/tromble_grid_manager.h"
#include "support/prop_panel_screen.h"
#include "support/temp_folder.h"
#include "props/prop_panel.h"
#include "vehicles/tromble_bus_manager.h"

namespace board_test {

inline bool operator<(Vec2Int a, Vec2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
using PosSet = std::set<Vec2Int, bool (*)(Vec2Int, Vec2Int)>;
inline PosSet MakeSet(std::initializer_list<Vec2Int> l = {}) {
  PosSet s([](Vec2Int a, Vec2Int b) { return a < b; });
  s.insert(l.begin(), l.end());
  return s;
}

class TestBoard {
 public:
  // Builds the scene and the grid; letters apply only when apply is true
  // (tests of construction itself start from bare cells).
  explicit TestBoard(std::vector<std::string> drawing, bool apply = true)
      : world(data_.Config()), rows_(std::move(drawing)) {
    engine::Log::SetConsole(false);
    BuildScene();
    board->MapInit(mapManager, LevelInfo{});
    if (apply) ApplyLetters();
  }

  // The board's saves (levels, props) go to a folder of its own.
  test_support::TempFolder data_;
  engine::World world;
  engine::GameObject* boardObj = nullptr;
  engine::GameObject* cells = nullptr;
  engine::GameObject* gameRoot = nullptr;
  Brask::MapComponent* board = nullptr;
  Brask::PathFinder* finder = nullptr;
  Brask::TrombleMapManager* mapManager = nullptr;
  TrombleLevelManager* levelManager = nullptr;
  SkinManager* skins = nullptr;
  GameUI::PropPanel* propPanel = nullptr;
  TrombleGridManager* seats = nullptr;
  TrombleBusManager* buses = nullptr;
  engine::Camera* camera = nullptr;

  MapMoveFind* flood() const { return MapMoveFind::Instance(); }
  MapGrid& grid() const { return *board->map; }
  MapNode& Node(int row, int col) const { return *grid()[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  Brask::InterComponent* Cell(int row, int col) const { return Node(row, col).GetInterComponent(); }
  MoveComponent* At(int row, int col) const {
    Brask::InterComponent* c = Cell(row, col);
    return c ? c->playerMoveComponent.get() : nullptr;
  }
  int rows() const { return static_cast<int>(rows_.size()); }
  int cols() const { return static_cast<int>(rows_[0].size()); }

  // Puts a passenger on a free cell, as level loading does.
  MoveComponent* Place(int row, int col) {
    engine::Transform* t = board->CreatePeople(1, col, row);
    auto* mc = t->GetComponent<MoveComponent>();
    mc->SetInterPoint(Cell(row, col));
    if (mc->MapPos.x == rows() - 1) mc->ShowOutline();
    return mc;
  }

  // A passenger of a colour, special or not, on a free cell.
  MoveComponent* PlaceAs(int row, int col, SkinType colour, bool special = false) {
    engine::GameObject* figure = skins->CreatePeople(colour, Node(row, col).GridTransform.get(), special, false);
    auto* mc = figure->GetComponent<MoveComponent>();
    mc->SetInterPoint(Cell(row, col));
    if (mc->MapPos.x == rows() - 1) mc->ShowOutline();
    return mc;
  }

  // Where a passenger shows on the screen (the middle of its body).
  engine::Vec2 ScreenPointOf(const MoveComponent* mc) const {
    engine::Vec3 p = camera->WorldToScreenPoint(mc->transform().position() + engine::Vec3{0, 0.8f, 0});
    return {p.x, p.y};
  }

  // The board's side of a tap on an outlined passenger: it leaves its cell
  // and the flood runs its pass.
  void Tap(int row, int col) {
    MoveComponent* mc = At(row, col);
    ASSERT_NE(mc, nullptr) << "no passenger at " << row << "," << col;
    mc->HideOutline();
    mc->LeaveInterPoint();
    flood()->UpdateGridState();
  }

  // Passengers now outlined on the board.
  PosSet Outlined() const {
    PosSet s = MakeSet();
    for (int r = 0; r < rows(); ++r)
      for (int c = 0; c < cols(); ++c)
        if (MoveComponent* mc = At(r, c); mc && mc->CanMove) s.insert({r, c});
    return s;
  }

  // The flood marks drawn as text, one line per row: '0', '1', '2', '-'.
  std::string Marks() const {
    std::string out;
    for (int r = 0; r < rows(); ++r) {
      for (int c = 0; c < cols(); ++c) {
        int m = Node(r, c).mark;
        out += m < 0 ? '-' : static_cast<char>('0' + m);
      }
      out += '\n';
    }
    return out;
  }

 private:
  void BuildScene() {
    gameRoot = engine::GameObject::Create("GameRoot");
    boardObj = engine::GameObject::Create("Level02Map");
    board = boardObj->AddComponent<Brask::MapComponent>();
    finder = boardObj->AddComponent<Brask::PathFinder>();
    cells = engine::GameObject::Create("Cells", boardObj);
    board->MapParent = cells;
    for (int r = 0; r < rows(); ++r) {
      engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(r), cells);
      row->transform().SetLocalPosition({0, 0, -static_cast<float>(r)});
      for (int c = 0; c < cols(); ++c) {
        engine::GameObject* column = engine::GameObject::Create("Col" + std::to_string(c), row);
        column->transform().SetLocalPosition({static_cast<float>(c), 0, 0});
        engine::GameObject* cell = engine::GameObject::Create("Cell", column);
        if (rows_[static_cast<size_t>(r)][static_cast<size_t>(c)] != 'x') cell->AddComponent<Brask::InterComponent>();
      }
    }

    engine::GameObject* managers = engine::GameObject::Create("Managers");
    mapManager = managers->AddComponent<Brask::TrombleMapManager>();
    mapManager->currentMap = board;
    mapManager->Level02Map = board;
    // Scene fields are in place before the level manager's creation step.
    auto lm = engine::GameObject::CreateDetached("LevelManager");
    lm->SetActive(false);
    engine::GameObject* lmObj = engine::GameObject::Attach(lm);
    levelManager = lmObj->AddComponent<TrombleLevelManager>();
    levelManager->_mapManager = mapManager;
    levelManager->gameRoot = &gameRoot->transform();
    lmObj->SetActive(true);

    skins = engine::GameObject::Create("SkinManager")->AddComponent<SkinManager>();
    propPanel = MakePropPanelScreen();
    propPanel->isShowIng = true;  // flagged only: a hide shows, the dialog covers nothing
    seats = engine::GameObject::Create("Seats")->AddComponent<TrombleGridManager>();
    buses = engine::GameObject::Create("Buses")->AddComponent<TrombleBusManager>();

    // Straight down on the middle of the board; rows run towards -z.
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 6;
    const engine::Vec3 middle{static_cast<float>(cols() - 1) / 2, 0, -static_cast<float>(rows() - 1) / 2};
    eye->transform().SetPosition(middle + engine::Vec3{0, 20, 0});
    eye->transform().LookAt(middle, {0, 0, 1});
  }

  void ApplyLetters() {
    for (int r = 0; r < rows(); ++r)
      for (int c = 0; c < cols(); ++c) {
        char ch = rows_[static_cast<size_t>(r)][static_cast<size_t>(c)];
        MapNode& node = Node(r, c);
        Brask::InterComponent* cell = node.GetInterComponent();
        switch (ch) {
          case 'P': Place(r, c); break;
          case 'o': node.mark = MapNode::kOpen; break;
          case 'f':
          case 'S': node.mark = MapNode::kFrontier; break;
          case '#':
            cell->isObstacle = true;
            node.mark = MapNode::kObstacle;
            break;
          case 'D': cell->IsTroop = true; break;
          default: break;
        }
      }
  }

  std::vector<std::string> rows_;
};

}  // namespace board_test
