/*
 * Puts the riders' pose, the body colour and the sword's tail on top of BaseVehicleWithPeople,
 * which still does the seating and the moving. Both vehicles paint through one helper and pose a
 * figure right after the base has made it. The sword wraps the base move: tail on before it, tail
 * off when the base reports the arrival.
 */
#include "vehicles/rider_vehicles.h"

#include "passengers/skin_manager.h"
#include "vehicles/rider_seating.h"

namespace {

void PaintBody(SkinType colour, engine::Renderer* body) {
  if (!body) return;
  if (SkinManager* skins = SkinManager::Instance()) skins->ChangeBus(static_cast<int>(colour), 0, body);
}

}  // namespace

// ---- magic carpet ----

void MagicCarpetVehicleComponent::ChangeColor(SkinType colour) { PaintBody(colour, bodyRender.get()); }

engine::GameObject* MagicCarpetVehicleComponent::CreateSeatPeople(int index, bool isSpecial) {
  engine::GameObject* figure = BaseVehicleWithPeople::CreateSeatPeople(index, isSpecial);
  // The base may return null; it is passed on unposed.
  if (figure) RiderSeating::PlayState(*figure, kRiderState);
  return figure;
}

void MagicCarpetVehicleComponent::Serialize(engine::FieldVisitor& v) {
  BaseVehicleWithPeople::Serialize(v);
  engine::Field(v, "bodyRender", bodyRender);
}

// ---- flying sword ----

void FlySwordVehicleComponent::Init(int count) {
  BaseVehicleWithPeople::Init(count);
  if (engine::ParticleSystem* tail = tailEffect.get()) tail->Stop();
}

void FlySwordVehicleComponent::DriveMove(engine::Vec3 position, float duration, Callback callBack) {
  if (engine::ParticleSystem* tail = tailEffect.get()) tail->Play();
  // The callback holds the tail by Ref and not the vehicle, so it touches nothing of a sword
  // destroyed on the way. The tail stops before callBack runs, so a drive started from callBack
  // keeps its tail.
  engine::Ref<engine::ParticleSystem> tail(tailEffect);
  BaseVehicleWithPeople::DriveMove(position, duration, [tail, callBack = std::move(callBack)] {
    if (engine::ParticleSystem* t = tail.get()) t->Stop();
    if (callBack) callBack();
  });
}

void FlySwordVehicleComponent::ChangeColor(SkinType colour) { PaintBody(colour, bodyRender.get()); }

engine::GameObject* FlySwordVehicleComponent::CreateSeatPeople(int index, bool isSpecial) {
  engine::GameObject* figure = BaseVehicleWithPeople::CreateSeatPeople(index, isSpecial);
  if (figure) RiderSeating::PlayState(*figure, kRiderState);
  return figure;
}

void FlySwordVehicleComponent::Serialize(engine::FieldVisitor& v) {
  BaseVehicleWithPeople::Serialize(v);
  engine::Field(v, "bodyRender", bodyRender);
  engine::Field(v, "tailEffect", tailEffect);
}
