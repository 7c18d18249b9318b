#pragma once
// A game scene for the seat row, the hit car, the waiting area and the bus
// queue: the figure scene's pools and board (two rows, row 1 the exit row),
// a camera over the board for taps, a station, eleven seats, the hit car,
// the waiting area, the prop dialog, the prop counters, the game manager
// and the queue with a level vehicle template of three seats.
//
// World layout: board cells at (column, 0, -row); seats at (i, 0, -3);
// station points last (-12, 0, -8), next (-5, 0, -8), current (0, 0, -8),
// exit (14, 0, -8), boarding point (0, 0, -6); the car parks at (-2, 0, -3)
// and runs to (12, 0, -3).
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "passengers/figure_scene.h"
#include "passengers/hit_car.h"
#include "passengers/level_bus_station.h"
#include "passengers/tromble_grid_manager.h"
#include "passengers/tromble_gris_component.h"
#include "passengers/waiting_area_manager.h"
#include "support/prop_panel_screen.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"
#include "support/input_helpers.h"
#include "vehicles/queue_vehicle.h"
#include "vehicles/tromble_bus_manager.h"
#include "vehicles/vehicle_types.h"

namespace seat_test {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kSeats = 11;
inline constexpr int kCols = 8;

class SeatRowScene : public figure_test::FigureScene {
 public:
  SeatRowScene() : FigureScene(0, 2, kCols) {
    RegisterVehicleTypes();
    levels = engine::FindObjectOfType<TrombleLevelManager>();
    BuildCamera();
    BuildStation();
    BuildRow();
    BuildCar();
    area = engine::GameObject::Create("WaitingArea")->AddComponent<WaitingAreaManager>();
    items = engine::GameObject::Create("ItemManager")->AddComponent<TrombleItemManager>();
    panel = MakePropPanelScreen();
    game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->peopleCount = 100;
    queue = engine::GameObject::Create("BusManager")->AddComponent<TrombleBusManager>();
    busTemplate = vehicle_test::MakeQueueTemplate(3, managers);
    skins->UseBusTemplate(&busTemplate->gameObject());
  }
  ~SeatRowScene() {
    GameState::SetNone();
    GameManager::isAbTest = false;
    GameManager::IsDevelopMode = false;
  }

  TrombleLevelManager* levels = nullptr;
  engine::Camera* camera = nullptr;
  LevelBusStation* station = nullptr;
  TrombleGridManager* row = nullptr;
  std::vector<TrombleGrisComponent*> seats;
  HitCar* car = nullptr;
  WaitingAreaManager* area = nullptr;
  TrombleItemManager* items = nullptr;
  GameUI::PropPanel* panel = nullptr;
  GameManager* game = nullptr;
  TrombleBusManager* queue = nullptr;
  vehicle_test::QueueVehicle* busTemplate = nullptr;

  // A passenger on a board cell, outlined when it stands in the exit row.
  MoveComponent* Place(int r, int c, SkinType colour, bool special = false) {
    MoveComponent* mc = Make(colour, CellTransform(r, c), special);
    mc->SetInterPoint(Cell(r, c));
    if (r == 1) mc->ShowOutline();
    return mc;
  }
  MoveComponent* At(int r, int c) const {
    Brask::InterComponent* cell = Cell(r, c);
    return cell ? cell->playerMoveComponent.get() : nullptr;
  }

  // A tap through the input path on the passenger's middle.
  void TapOn(MoveComponent* mc) {
    engine::Vec3 p = camera->WorldToScreenPoint(mc->transform().position() + engine::Vec3{0, 0.8f, 0});
    ::Tap(world, {p.x, p.y});
  }
  // Places an exit-row passenger and taps it.
  MoveComponent* PlaceAndTap(int c, SkinType colour, bool special = false) {
    MoveComponent* mc = Place(1, c, colour, special);
    TapOn(mc);
    return mc;
  }

  // A vehicle at the boarding point, standing, as the current one.
  vehicle_test::QueueVehicle* ParkCurrent(SkinType colour, int specialCount = 0) {
    queue->TrombleCreateBus(colour, specialCount);
    queue->Init(nullptr);
    return Current();
  }
  vehicle_test::QueueVehicle* Current() const {
    return dynamic_cast<vehicle_test::QueueVehicle*>(queue->CurrentBus.get());
  }
  vehicle_test::QueueVehicle* Next() const { return dynamic_cast<vehicle_test::QueueVehicle*>(queue->NextBus.get()); }

  // Seated passengers by seat index; none for a free seat.
  std::vector<MoveComponent*> Seated() const {
    std::vector<MoveComponent*> out;
    for (TrombleGrisComponent* s : seats) out.push_back(s->moveComp.get());
    return out;
  }
  bool BoardOpen() const { return board->CanMovePlayer; }
  float TimeScale() { return world.time().timeScale(); }
  // The prop the dialog was last shown for; -1 when it is not showing.
  int OfferedProp() const {
    if (!panel->isShowIng || panel->Args.empty()) return -1;
    return std::any_cast<int>(panel->Args[0]);
  }

 private:
  void BuildCamera() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 6;
    const engine::Vec3 middle{(kCols - 1) / 2.0f, 0, -0.5f};
    eye->transform().SetPosition(middle + engine::Vec3{0, 20, 0});
    eye->transform().LookAt(middle, {0, 0, 1});
  }

  void BuildStation() {
    engine::GameObject* root = engine::GameObject::Create("LV1");
    station = root->AddComponent<LevelBusStation>();
    const engine::Vec3 at[4] = {{-12, 0, -8}, {-5, 0, -8}, {0, 0, -8}, {14, 0, -8}};
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* p = engine::GameObject::Create("Point" + std::to_string(i), root);
      p->transform().SetPosition(at[i]);
      station->points.emplace_back(&p->transform());
    }
    engine::GameObject* boarding = engine::GameObject::Create("BoardingPoint", root);
    boarding->transform().SetPosition({0, 0, -6});
    station->boardingPoint = &boarding->transform();
    levels->curLevelBusStation = station;
  }

  void BuildRow() {
    engine::GameObject* rowObj = engine::GameObject::Create("Seats");
    row = rowObj->AddComponent<TrombleGridManager>();
    for (int i = 0; i < kSeats; ++i) {
      engine::GameObject* s = engine::GameObject::Create("Seat" + std::to_string(i), rowObj);
      s->transform().SetPosition({static_cast<float>(i), 0, -3});
      auto* look = s->AddComponent<engine::MeshRenderer>();
      engine::GameObject* extra = engine::GameObject::Create("Extra", s);
      // As authored: the extra seats show neither look until unlocked.
      look->SetEnabled(i < TrombleGridManager::kBaseSeats);
      extra->SetActive(false);
      auto* seat = s->AddComponent<TrombleGrisComponent>();
      seats.push_back(seat);
      row->GrisComps.emplace_back(seat);
    }
  }

  void BuildCar() {
    engine::GameObject* carObj = engine::GameObject::Create("HitCar");
    carObj->SetTag("ItemBus");
    car = carObj->AddComponent<HitCar>();
    car->speed = 10;
    engine::GameObject* start = engine::GameObject::Create("CarStart");
    start->transform().SetPosition({-2, 0, -3});
    engine::GameObject* end = engine::GameObject::Create("CarEnd");
    end->transform().SetPosition({12, 0, -3});
    car->StartPos = &start->transform();
    car->EndPos = &end->transform();
    carObj->transform().SetPosition({-2, 0, -3});
    row->hitCar = car;
  }
};

}  // namespace seat_test
