#pragma once
// A game scene with an 8 x 8 board (cell row r, column c at world (c, 0, -r);
// row 7 is the exit row) and the figure pool, for the door tests. Doors are
// made under an "Interactions" object and given a bare level data whose
// plan counts what the doors count into it.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "board/level_data_map.h"
#include "board/map_move_find.h"
#include "engine/physics/collider.h"
#include "foundation/game_state.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/figure_scene.h"

namespace door_test {

constexpr float kDt = 1.0f / 60.0f;

inline bool Near(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) { return engine::Vec3::Distance(a, b) < eps; }

// The figure's forward axis, for facing checks.
inline engine::Vec3 Forward(const MoveComponent* f) { return f->transform().forward(); }

inline bool ColliderOn(MoveComponent* f) {
  engine::Collider* c = f->GetCollider();
  return c && c->enabled();
}

struct DoorScene : figure_test::FigureScene {
  DoorScene() : FigureScene(0, 8, 8) {
    GameState::SetNone();
    interactions = engine::GameObject::Create("Interactions");
    data = engine::GameObject::Create("Level02Map")->AddComponent<Orlen::LevelDataMap>();
  }
  ~DoorScene() { GameState::SetNone(); }

  engine::GameObject* interactions = nullptr;
  Orlen::LevelDataMap* data = nullptr;

  // A door of kind T at a world position, queueing `codes` (head first) as
  // if the generator had drawn them, with the exit cell at column X, row Y.
  template <class T>
  T* MakeDoor(int X, int Y, std::vector<int32_t> codes, engine::Vec3 at, std::string name = "Door") {
    engine::GameObject* g = engine::GameObject::Create(name, interactions);
    g->transform().SetPosition(at);
    T* door = g->template AddComponent<T>();
    door->TP = {X, Y};
    door->people = std::move(codes);
    door->mark = -1;
    door->dataMap = data;
    return door;
  }

  // Passengers the doors have counted into the plan so far.
  int Counted() const {
    return std::accumulate(data->arry.begin(), data->arry.end(), 0) +
           static_cast<int>(data->bus.size()) * data->busCapacity;
  }

  void Obstacle(int row, int col) {
    Cell(row, col)->isObstacle = true;
    board->Node({row, col})->mark = MapNode::kObstacle;
  }

  // An ordinary passenger linked to a board cell, as the level load places one.
  MoveComponent* Stand(int row, int col, SkinType colour = SkinType::Blue) {
    MoveComponent* mc = Make(colour, CellTransform(row, col));
    mc->SetInterPoint(Cell(row, col));
    return mc;
  }

  void Frames(int n) { world.Run(n, kDt); }
};

}  // namespace door_test
