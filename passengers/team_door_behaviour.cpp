/*
 * Keeps the door's figures in a straight line and moves them up when the head is released. The
 * line is built once in GameInit and laid out again after each successful release, while a
 * hand-out does not lay it out.
 */
#include "passengers/team_door_behaviour.h"

#include "passengers/move_component.h"

void TeamDoorBehaviour::GameInit(Brask::MapComponent* board) {
  BaseDoorBehaviour::GameInit(board);
  // SorfTroop walks moveComponents, so the line has to be built before it is laid out.
  BuildLine(moveComponents);
  ReserveExitCell();
  SorfTroop();
}

engine::Vec3 TeamDoorBehaviour::GetCreatePos() {
  if (engine::Transform* t = createPoint.get()) return t->position();
  return transform().position();
}

engine::Vec3 TeamDoorBehaviour::SlotOf(int i) {
  return GetCreatePos() + lineStep * static_cast<float>(i) + engine::Vec3{0, offsetHeight, 0};
}

void TeamDoorBehaviour::SorfTroop() {
  for (size_t i = 0; i < moveComponents.size(); ++i) {
    MoveComponent* figure = moveComponents[i].get();
    // A gap is skipped but keeps its index, so the figures behind it hold their slots.
    if (!figure) continue;
    // The head looks towards the board; the rest look at the back of the one ahead.
    engine::Vec3 facing{0, 0, 1};
    if (i > 0) {
      MoveComponent* ahead = moveComponents[i - 1].get();
      // Taken from where both figures stand now, not from their target slots; a gap ahead gives a
      // zero direction.
      facing = ahead ? ahead->transform().position() - figure->transform().position() : engine::Vec3{};
      facing.y = 0;
    }
    StepToSlot(*figure, SlotOf(static_cast<int>(i)), facing);
  }
}

void TeamDoorBehaviour::OnReplenishTarget() {
  if (!ReleaseLineHead(moveComponents)) return;
  SorfTroop();
}

MoveComponent* TeamDoorBehaviour::GetFlyPeople(int C) { return HandOutFromLine(moveComponents, C); }

void TeamDoorBehaviour::Serialize(engine::FieldVisitor& v) {
  BaseDoorBehaviour::Serialize(v);
  engine::Field(v, "createPoint", createPoint);
  engine::Field(v, "lineStep", lineStep);
}
