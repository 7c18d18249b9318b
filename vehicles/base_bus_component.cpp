/*
 * Turns each rider that reaches its seat into a pooled figure and decides when the vehicle is
 * full. AddCustomer places the figure at zero scale, starts the pop-in and marks the seat;
 * OnSeated adds it to _peoples only when the pop-in ends, and IsPass counts that list. Init and
 * ResycleSelf both raise ride_ and give the figures back, so a pop-in that outlives its ride is
 * told apart by the number it was started with.
 */
#include "vehicles/base_bus_component.h"

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_services.h"
#include "foundation/pool_manager.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/move_component.h"
#include "passengers/player_skin.h"
#include "passengers/skin_manager.h"
#include "passengers/tromble_equip_component.h"
#include "vehicles/rider_seating.h"
#include "vehicles/seated_vehicle_links.h"

namespace {

using RiderSeating::kSeatFree;
using RiderSeating::kSeatTaken;
using RiderSeating::MarkSeat;

// All three values are relative to the parent, so call this after the figure has been attached to
// its seat point.
void Pose(engine::Transform& t, engine::Vec3 scale) {
  t.SetLocalScale(scale);
  t.SetLocalPosition({});
  t.SetLocalEulerAngles({});
}

}  // namespace

// References that are empty are left out, so an index into the result need not be a seat index.
std::vector<engine::Renderer*> BaseBusComponent::Raw(const std::vector<engine::Ref<engine::Renderer>>& list) {
  std::vector<engine::Renderer*> out;
  out.reserve(list.size());
  for (auto& r : list)
    if (engine::Renderer* p = r.get()) out.push_back(p);
  return out;
}

// An ordinary vehicle gives 0.35 for the first model and 0.35 / 1.89, about 0.185, for the others;
// a ship gives 0.4 and about 0.212. Both models thus end up the same size on the seat.
float BaseBusComponent::SeatedScale(bool isFirstModel) const {
  const float s = GetVehicleType() == VehicleType::Ship ? kShipSeatedScale : kSeatedScale;
  return isFirstModel ? s : s / kModelSizeRatio;
}

engine::Transform* BaseBusComponent::GetSeatPoint(int index) {
  if (index < 0 || index >= static_cast<int>(seatPoints.size())) return nullptr;
  return seatPoints[static_cast<size_t>(index)].get();
}

engine::Renderer* BaseBusComponent::GetSeat(int index) {
  if (index < 0 || index >= static_cast<int>(seatRenders.size())) return nullptr;
  return seatRenders[static_cast<size_t>(index)].get();
}

// The list is emptied before the pool is called, so SeatedCount is already 0 and nothing the pool
// does can change the list being walked. Without a pool the figures are just hidden.
void BaseBusComponent::ReturnSeatedFigures() {
  std::vector<engine::Ref<engine::GameObject>> figures;
  figures.swap(_peoples);
  PoolManager* pool = PoolManager::Instance();
  for (auto& f : figures) {
    engine::GameObject* figure = f.get();
    if (!figure) continue;
    if (pool) pool->SetSeatPeople(figure);
    else figure->SetActive(false);
  }
}

void BaseBusComponent::Init(int count) {
  ++ride_;
  ReturnSeatedFigures();
  // Before the new count is stored: an override of GetSeat that depends on it
  // still frees the renderers the previous ride marked taken.
  for (int i = 0; i < static_cast<int>(seatRenders.size()); ++i) MarkSeat(kSeatFree, GetSeat(i));
  BaseVehicleMono::Init(count);
}

// The seat point is checked before the pool is asked, so no figure is taken that could not be
// placed. Returns null after logging if either is missing.
engine::GameObject* BaseBusComponent::CreateSeatPeople(int index, bool isSpecial) {
  engine::Transform* point = GetSeatPoint(index);
  if (!point) {
    engine::Log::Errorf("{}: no seat point {}; nobody sits there", gameObject().name(), index);
    return nullptr;
  }
  PoolManager* pool = PoolManager::Instance();
  engine::GameObject* figure = pool ? pool->GetSeatPeople(&transform(), isSpecial) : nullptr;
  if (!figure) {
    engine::Log::Errorf("{}: no seated figure for seat {}", gameObject().name(), index);
    return nullptr;
  }
  // A figure from the pool may still wear the equipment of an earlier hurt rider; AddCustomer
  // shows it again where it is wanted.
  if (auto* equip = figure->GetComponentInChildren<TrombleEquipComponent>(true)) equip->Hide();
  figure->SetActive(true);
  if (auto* skin = figure->GetComponentInChildren<PlayerSkin>(true)) skin->SetSkinMat(skinType);
  figure->SetParent(&point->gameObject(), false);
  // Zero scale keeps the figure out of sight until AddCustomer starts the pop-in.
  Pose(figure->transform(), {});
  if (StackObjectsManager* effects = StackObjectsManager::Instance())
    if (StackObjectBehaviour* sparkle = effects->GetNewObject(StackObjectType::Effect_Belin)) {
      sparkle->transform().SetPosition(point->position() + engine::Vec3{0, kSeatEffectHeight, 0});
      sparkle->PlayEffect();
    }
  return figure;
}

void BaseBusComponent::AddCustomer(int index, bool isSpecial, bool isHurt) {
  // A passenger from the waiting area was counted off when it was knocked away.
  if (!isHurt) SeatedVehicleLinks::SubPeople();
  // The count above has already gone down by now, so a rider for whom no figure can be made is
  // still counted off.
  engine::GameObject* figure = CreateSeatPeople(index, isSpecial);
  if (!figure) return;
  if (isHurt) {
    if (auto* equip = figure->GetComponentInChildren<TrombleEquipComponent>(true)) equip->Show(GetVehicleType());
    // Posed again after Show, so the pop-in starts at zero scale on the seat whatever Show did to
    // the figure's transform.
    Pose(figure->transform(), {});
  }
  const PlayerSkin* skin = figure->GetComponentInChildren<PlayerSkin>(true);
  const float target = SeatedScale(skin && skin->isFirst);
  if (skin && skin->isSpecial)
    if (auto* animator = figure->GetComponentInChildren<engine::Animator>(true)) animator->Play("specialSeat");

  engine::Ref<BaseBusComponent> self(this);
  engine::Ref<engine::GameObject> who(figure);
  // Copied now, to be compared at the end: a pop-in started in ride 5 that ends after Init has
  // made it 6 must not fill a seat of the new ride.
  const int ride = ride_;
  engine::DOScale(figure->transform(), target, kPopInDuration)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([self, who, ride] {
        if (BaseBusComponent* bus = self.get())
          if (engine::GameObject* f = who.get()) bus->OnSeated(f, ride);
      });
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
  // Marked when the pop-in starts, so for up to 0.4 s more seats can look taken than SeatedCount
  // reports.
  MarkSeat(kSeatTaken, GetSeat(index));
}

void BaseBusComponent::OnSeated(engine::GameObject* figure, int ride) {
  if (ride != ride_) {
    // ReturnSeatedFigures could not reach this figure, as it was not yet in _peoples; it goes back
    // to the pool here instead.
    if (PoolManager* pool = PoolManager::Instance()) pool->SetSeatPeople(figure);
    return;
  }
  _peoples.emplace_back(figure);
  // A vehicle filled while a station moves it is checked again when it arrives.
  if (IsPass() && !IsBusMoving) SeatedVehicleLinks::DriveBus(gameObject().name());
}

// The figures go back first because they hang below the seat points and would otherwise go into
// the pool together with the vehicle.
void BaseBusComponent::ResycleSelf() {
  ++ride_;
  ReturnSeatedFigures();
  BaseVehicleMono::ResycleSelf();
}

// Only the authored references are visited; _peoples and ride_ are state of the running game.
void BaseBusComponent::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "seatRenders", seatRenders);
  engine::Field(v, "seatPoints", seatPoints);
}
