/*
 * Adds doors and paint to two bus kinds that derive separately from BaseBusComponent. The shared
 * work sits in bus_doors, and each bus forwards to it with its own busBody and renders. The
 * overrides are written out twice, so a change meant for both buses has to be made in both.
 */
#include "vehicles/bus_component.h"

#include "passengers/skin_manager.h"
#include "vehicles/bus_body.h"

namespace {

// What the two buses share.
namespace bus_doors {

constexpr float kDoorDuration = BusComponent::kDoorDuration;

void Paint(SkinType colour, const std::vector<engine::Renderer*>& renders) {
  // Without a skin manager the renderers keep the material they have.
  if (SkinManager* skins = SkinManager::Instance()) skins->ChangeBus(static_cast<int>(colour), 0, renders);
}

void Open(BusBody* body) {
  // The empty action means that nothing is told when the slide ends; a bus without a BusBody skips
  // the doors.
  if (body) body->OpenDoor(kDoorDuration, {});
}

void Close(BusBody* body) {
  if (body) body->CloseDoor(kDoorDuration, {});
}

}  // namespace bus_doors

}  // namespace

// ---- BusComponent ----

void BusComponent::Awake() {
  BaseBusComponent::Awake();
  busBody = GetComponent<BusBody>();
}

void BusComponent::OnReachTarget(int index, bool isSpecial) {
  CloseDoor();
  BaseBusComponent::OnReachTarget(index, isSpecial);
}

// Raw turns the stored Refs into the plain pointers that Paint takes.
void BusComponent::ChangeColor(SkinType colour) { bus_doors::Paint(colour, Raw(renders)); }
void BusComponent::OpenDoor() { bus_doors::Open(busBody.get()); }
void BusComponent::CloseDoor() { bus_doors::Close(busBody.get()); }

void BusComponent::Serialize(engine::FieldVisitor& v) {
  BaseBusComponent::Serialize(v);
  engine::Field(v, "renders", renders);
}

// ---- MultiBusComponent ----

void MultiBusComponent::Awake() {
  BaseBusComponent::Awake();
  busBody = GetComponent<BusBody>();
}

void MultiBusComponent::OnReachTarget(int index, bool isSpecial) {
  CloseDoor();
  BaseBusComponent::OnReachTarget(index, isSpecial);
}

void MultiBusComponent::ChangeColor(SkinType colour) { bus_doors::Paint(colour, Raw(renders)); }
void MultiBusComponent::OpenDoor() { bus_doors::Open(busBody.get()); }
void MultiBusComponent::CloseDoor() { bus_doors::Close(busBody.get()); }

void MultiBusComponent::Serialize(engine::FieldVisitor& v) {
  BaseBusComponent::Serialize(v);
  engine::Field(v, "renders", renders);
}
