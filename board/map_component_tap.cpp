// The board's side of one tap: the press test, the decision what the tap
// does, and the report of the freed cell to the bus plan.
#include "board/inter_component.h"
#include "board/level_data_map.h"
#include "board/map_component.h"
#include "board/map_move_find.h"
#include "engine/render/camera.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "foundation/game_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"

namespace Brask {

void MapComponent::Update() {
  if (!GameState::IsStarted()) return;
  engine::World& world = engine::World::Get();
  const engine::Input& input = world.GetService<engine::Input>();
  if (!input.GetMouseButtonDown(0)) return;
  const engine::Vec2 press = input.mousePosition();
  if (GameManager::GetFirstPickedObject(press)) return;

  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::RaycastHit hit;
  if (!world.GetService<engine::Physics>().RaycastScreenPoint(*camera, press, hit)) return;
  engine::GameObject* picked = hit.gameObject();
  MoveComponent* passenger = picked ? picked->GetComponent<MoveComponent>() : nullptr;
  if (passenger && passenger->IsCanOperable) TapTargetPlayer(passenger);
}

void MapComponent::TapTargetPlayer(MoveComponent* p) {
  if (!p || !p->gameObject().CompareTag("Player")) return;
  if (CanBeDrive) {
    SelectForSwap(p);
    return;
  }
  TrombleGridManager* seats = TrombleGridManager::Instance();
  if (!seats) {
    engine::Log::Error("MapComponent: no waiting-seat row in the scene, the tap is ignored");
    return;
  }
  if (!CanMovePlayer || p->HasGoAway || seats->IsFilled()) return;
  // The path is searched while the passenger still holds its cell: one
  // without a way out stays and is refused like a blocked one.
  if (!p->CanMove || !SearchMovablePos(p)) {
    p->ShakePosition();
    return;
  }

  const Vec2Int pos = p->MapPos;
  p->IsCanOperable = false;
  GameServices::GetEfxSound().Play(1, false);
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
  p->LeaveInterPoint();
  preparedPath_ = p;
  seats->TryToGrisTromble(p, nullptr);
  preparedPath_ = nullptr;
  MapMoveFind::Instance()->UpdateGridState();
  MoveOutPeople(pos.y, pos.x);
}

void MapComponent::MoveOutPeople(int X, int Y) {
  if (onPeopleMoveAction) onPeopleMoveAction(X, Y);
  // The generator's mirror is opened again here (its own listener opened it
  // already): the second opening only repeats the new starting cells.
  if (Orlen::LevelDataMap* generator = levelDataMap.get(); generator && generator->gridMap)
    generator->gridMap->OpenCell(X, Y);
}

bool MapComponent::CheckPlayerCount() {
  int found = 0;
  for (auto& ref : InterPoints)
    if (InterComponent* cell = ref.get(); cell && cell->playerMoveComponent)
      if (++found >= 2) return true;
  return false;
}

}  // namespace Brask
