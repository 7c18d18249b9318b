/*
 * Keeps a bridge door's waiting figures standing along a drawn route. A figure's index in the line
 * decides its slot, so the layout is a pure function of the list: SlotOf turns an index into a
 * position and SorfTroop sends the figures there. GameInit fills the line before laying it out,
 * and OnReplenishTarget lays it out again once the head has gone.
 */
#include "passengers/pass_bridge.h"

#include "engine/core/log.h"
#include "passengers/move_component.h"

// ---- route ----

engine::Vec3 PostionGroup::GetDir() const {
  const engine::Transform* start = panelStartPoint.get();
  const engine::Transform* end = panelEndPoint.get();
  // Without both ends the direction is zero, so the panel slots all fall on one point.
  if (!start || !end) return {};
  engine::Vec3 d = start->position() - end->position();
  d.y = 0;
  return d;
}

void PostionGroup::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "ladderPoints", ladderPoints);
  engine::Field(v, "panelStartPoint", panelStartPoint);
  engine::Field(v, "panelEndPoint", panelEndPoint);
  engine::Field(v, "interval", interval);
}

// ---- door ----

void PassBridge::GameInit(Brask::MapComponent* board) {
  BaseDoorBehaviour::GameInit(board);
  if (!postionGroup)
    engine::Log::Errorf("{}: the bridge door has no route; its line stands at the door", gameObject().name());
  BuildLine(moveComponents);
  ReserveExitCell();
  SorfTroop();
}

engine::Vec3 PassBridge::GetCreatePos() {
  const PostionGroup* route = postionGroup.get();
  if (const engine::Transform* end = route ? route->panelEndPoint.get() : nullptr) return end->position();
  return transform().position();
}

// With 3 ladder points, interval 0.1 and a panel from x = 0 to x = 10, dir is (-10, 0, 0). Figure
// 5 takes panel slot 2, at 0 + 10 * 0.2 = 2, so the line grows from the start towards the end.
// Height stays that of the start point, since dir has no y.
engine::Vec3 PassBridge::SlotOf(int i, engine::Vec3 dir) const {
  const PostionGroup* route = postionGroup.get();
  if (!route) return transform().position();
  const int ladder = static_cast<int>(route->ladderPoints.size());
  if (i < ladder) {
    if (const engine::Transform* p = route->ladderPoints[static_cast<size_t>(i)].get()) return p->position();
    return transform().position();
  }
  const engine::Transform* start = route->panelStartPoint.get();
  const engine::Vec3 origin = start ? start->position() : transform().position();
  return origin - dir * (route->interval * static_cast<float>(i - ladder));
}

void PassBridge::SorfTroop() {
  const PostionGroup* route = postionGroup.get();
  const engine::Vec3 dir = route ? route->GetDir() : engine::Vec3{};
  for (size_t i = 0; i < moveComponents.size(); ++i)
    if (MoveComponent* figure = moveComponents[i].get()) StepToSlot(*figure, SlotOf(static_cast<int>(i), dir), dir);
}

void PassBridge::OnReplenishTarget() {
  // If no head was released the indices have not shifted, and nobody needs to move.
  if (!ReleaseLineHead(moveComponents)) return;
  SorfTroop();
}

MoveComponent* PassBridge::GetFlyPeople(int C) { return HandOutFromLine(moveComponents, C); }

void PassBridge::ResycleAllPeople() {
  for (auto& ref : moveComponents)
    if (MoveComponent* figure = ref.get()) figure->ResycleSelf();
  moveComponents.clear();
  // The level is being cleared: nothing more comes out of this door.
  _interComponent = nullptr;
}

void PassBridge::Serialize(engine::FieldVisitor& v) {
  BaseDoorBehaviour::Serialize(v);
  engine::Field(v, "postionGroup", postionGroup);
}
