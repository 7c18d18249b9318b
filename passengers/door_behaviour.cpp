/*
 * Keeps its queue as codes and makes a figure only when one leaves it. Update in the base calls
 * OnReplenishTarget, which takes the head code, makes its figure, refreshes the label and walks
 * the figure in; GetFlyPeople takes a code from anywhere in the queue and leaves the figure at the
 * create position. Both count the departure and open the exit cell once the queue is empty.
 */
#include "passengers/door_behaviour.h"

#include <string>

#include "board/inter_component.h"
#include "board/map_component.h"
#include "engine/physics/collider.h"
#include "engine/core/log.h"
#include "passengers/move_component.h"

void DoorBehaviour::Awake() {
  if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>(true);
}

void DoorBehaviour::GameInit(Brask::MapComponent* board) {
  // The base looks up the exit cell that ReserveExitCell marks, so it runs first.
  BaseDoorBehaviour::GameInit(board);
  ReserveExitCell();
  InitTextUI();
}

void DoorBehaviour::InitTextUI() {
  if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>(true);
  engine::TextMesh* text = textMesh.get();
  if (!text) return;
  engine::Transform* holder = text->transform().parent();
  // Only an object of the label's own is turned, never the door or its parents.
  if (!holder || &text->gameObject() == &gameObject() || holder == &transform()) {
    engine::Log::Warningf("{}: the count label has no parent of its own; it is not turned", gameObject().name());
    return;
  }
  holder->SetRotation(engine::Quat::LookRotation(engine::Vec3{1, 0, 0}, engine::Vec3::Up()));
}

void DoorBehaviour::UpdateCountText(int count) {
  if (engine::TextMesh* text = textMesh.get()) text->text = std::to_string(count);
}

engine::Vec3 DoorBehaviour::GetCreatePos() {
  if (engine::Transform* t = createPos.get()) return t->position();
  return transform().position();
}

MoveComponent* DoorBehaviour::MakeFigure(int C) {
  Brask::MapComponent* b = component.get();
  engine::Transform* t = b ? b->CreatePeople(C, TP.x, TP.y) : nullptr;
  MoveComponent* figure = t ? t->GetComponent<MoveComponent>() : nullptr;
  if (!figure) {
    engine::Log::Errorf("{}: no figure for colour {}", gameObject().name(), C);
    return nullptr;
  }
  t->SetPosition(GetCreatePos());
  // Added after the world position is set, which would otherwise overwrite it; the raise is along
  // the parent's own y axis.
  t->SetLocalPosition(t->localPosition() + engine::Vec3{0, offsetHeight, 0});
  if (engine::Collider* c = figure->GetCollider()) c->SetEnabled(false);
  return figure;
}

MoveComponent* DoorBehaviour::CreatePeople() {
  if (people.empty()) return nullptr;
  const int code = people.front();
  people.erase(people.begin());
  // Code and count are settled before the figure is made, so a failed creation still uses up the
  // passenger.
  CountRelease(code);
  MoveComponent* figure = MakeFigure(code);
  curWaitPeople = figure ? &figure->transform() : nullptr;
  return figure;
}

void DoorBehaviour::OnReplenishTarget() {
  if (people.empty()) return;
  MoveComponent* figure = CreatePeople();
  UpdateCountText(static_cast<int>(people.size()));
  Brask::InterComponent* cell = _interComponent.get();
  if (cell) cell->CheakPlayerGrid();
  // Unlike a line figure, this one is made operable on arrival.
  if (figure) WalkOntoExitCell(*figure, false, true);
  if (people.empty() && cell) cell->IsTroop = false;
}

MoveComponent* DoorBehaviour::GetFlyPeople(int C) {
  engine::Log::Info("查找颜色" + std::to_string(C));
  if (people.empty()) return nullptr;
  const int index = IndexOfCode(C);
  if (index < 0) return nullptr;
  CountHandOut(index, C);
  people.erase(people.begin() + index);
  // Made from C, since index no longer points to this passenger after the erase.
  MoveComponent* figure = MakeFigure(C);
  UpdateCountText(static_cast<int>(people.size()));
  OpenExitCellAfterHandOut();
  return figure;
}

void DoorBehaviour::Serialize(engine::FieldVisitor& v) {
  BaseDoorBehaviour::Serialize(v);
  engine::Field(v, "createPos", createPos);
}
