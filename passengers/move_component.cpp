#include "passengers/move_component.h"

#include "board/inter_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"

void MoveComponent::Init(SkinType colour, bool isSpecial) {
  skinType = colour;
  isSpecial_ = isSpecial;
}

void MoveComponent::SetInterPoint(Brask::InterComponent* cell) {
  interPoint_ = cell;
  if (cell) cell->playerMoveComponent = this;
}

void MoveComponent::LeaveInterPoint() {
  if (Brask::InterComponent* cell = interPoint_.get()) cell->playerMoveComponent = nullptr;
  interPoint_ = nullptr;
}

Brask::InterComponent* MoveComponent::interPoint() const { return interPoint_.get(); }

void MoveComponent::ShowOutline() {
  if (CanMove) return;
  CanMove = true;
  isGray_ = false;
}

void MoveComponent::HideOutline() {
  CanMove = false;
  HasGoAway = true;
}

void MoveComponent::DisableGray() {
  isGray_ = false;
  CanMove = false;
  HasGoAway = true;
}

void MoveComponent::ResycleSelf() {
  CanMove = false;
  MoveToCar = false;
  HasGoAway = false;
  MapPos = {0, 0};
  MapPos_Old = {0, 0};
  MovePos.clear();
  gameObject().SetActive(false);
}

void MoveComponent::InitPos() {
  if (Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager())
    manager->InitPos(this, transform().position());
}
