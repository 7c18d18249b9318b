/*
 * Slides two door halves along local x and switches a trail effect. OpenDoor and CloseDoor both go
 * through Slide and differ only in their targets; the closed targets are read in Awake, so that
 * has to run before the first CloseDoor.
 */
#include "vehicles/bus_body.h"

#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/dev_switch.h"

void BusBody::Awake() {
  // Once: a pooled bus keeps the template's closed positions.
  if (engine::Transform* l = door_l.get()) _door_l_localPosX = l->localPosition().x;
  if (engine::Transform* r = door_r.get()) _door_r_localPosX = r->localPosition().x;
}

void BusBody::Slide(float leftX, float rightX, float duration, Action action) {
  // The left half carries no callback, so a missing left door does not hold up `action`.
  if (engine::Transform* l = door_l.get()) engine::DOLocalMoveX(*l, leftX, duration);
  engine::Transform* r = door_r.get();
  if (!r) {
    if (action) action();  // nothing to wait for
    return;
  }
  engine::Tween slide = engine::DOLocalMoveX(*r, rightX, duration);
  // An empty action is not attached, because calling an empty std::function throws; the developer
  // keys pass one.
  if (action) slide.OnComplete(std::move(action));
}

void BusBody::OpenDoor(float duration, Action action) { Slide(kDoorLOpenX, kDoorROpenX, duration, std::move(action)); }

void BusBody::CloseDoor(float duration, Action action) {
  Slide(_door_l_localPosX, _door_r_localPosX, duration, std::move(action));
}

void BusBody::ShowTrail() {
  engine::ParticleSystem* trail = trailEffect.get();
  if (!trail) return;
  trail->gameObject().SetActive(true);
  trail->Play();
}

void BusBody::HideTrail() {
  // Stops the effect but leaves its object active.
  if (engine::ParticleSystem* trail = trailEffect.get()) trail->Stop();
}

void BusBody::Update() {
  if (!DevSwitch::enabled) return;
  const engine::Input& input = engine::Input::Get();
  if (input.GetKeyDown(engine::KeyCode::I)) OpenDoor(kDevKeyDuration, {});
  if (input.GetKeyDown(engine::KeyCode::U)) CloseDoor(kDevKeyDuration, {});
}

void BusBody::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "door_l", door_l);
  engine::Field(v, "door_r", door_r);
  engine::Field(v, "trailEffect", trailEffect);
}
