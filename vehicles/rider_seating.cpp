/*
 * Takes a seated figure from pool to seat and back on behalf of the vehicles. TakeSeatFigure
 * leaves it at zero scale; the caller may then pose or bandage it, gets its size from TargetScale
 * and passes it to PopIn, whose callback tells the vehicle that the rider is seated. ReturnFigures
 * ends the cycle. No state is kept here: the vehicles hold the lists of figures.
 */
#include "vehicles/rider_seating.h"

#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_services.h"
#include "foundation/pool_manager.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/player_skin.h"
#include "passengers/skin_manager.h"
#include "passengers/tromble_equip_component.h"
#include "vehicles/seated_vehicle_links.h"

namespace RiderSeating {

namespace {

void ZeroPose(engine::Transform& t) {
  t.SetLocalScale({});
  t.SetLocalPosition({});
  t.SetLocalEulerAngles({});
}

}  // namespace

engine::GameObject* TakeSeatFigure(engine::Transform& owner, engine::Transform* seatPoint, bool isSpecial,
                                   SkinType colour) {
  // Checked before the pool is asked, so that a missing seat point does not draw a figure that
  // nobody would return.
  if (!seatPoint) {
    engine::Log::Errorf("{}: no seat point; nobody sits there", owner.gameObject().name());
    return nullptr;
  }
  PoolManager* pool = PoolManager::Instance();
  engine::GameObject* figure = pool ? pool->GetSeatPeople(&owner, isSpecial) : nullptr;
  if (!figure) {
    engine::Log::Errorf("{}: no seated figure to put on a seat", owner.gameObject().name());
    return nullptr;
  }
  // A pooled figure may come back from a bandaged ride.
  if (auto* equip = figure->GetComponentInChildren<TrombleEquipComponent>(true)) equip->Hide();
  figure->SetActive(true);
  if (auto* skin = figure->GetComponentInChildren<PlayerSkin>(true)) skin->SetSkinMat(colour);
  figure->SetParent(&seatPoint->gameObject(), false);
  // Done after parenting because these are local values: zero position now means the seat point
  // itself.
  ZeroPose(figure->transform());
  if (StackObjectsManager* effects = StackObjectsManager::Instance())
    if (StackObjectBehaviour* sparkle = effects->GetNewObject(StackObjectType::Effect_Belin)) {
      // Set in world space: over a seat point at height 1.2 the sparkle appears at 1.7.
      sparkle->transform().SetPosition(seatPoint->position() + engine::Vec3{0, kSeatEffectHeight, 0});
      sparkle->PlayEffect();
    }
  return figure;
}

void PlayState(engine::GameObject& figure, std::string_view state) {
  if (auto* animator = figure.GetComponentInChildren<engine::Animator>(true)) animator->Play(state);
}

void ShowBandages(engine::GameObject& figure, VehicleType type) {
  if (auto* equip = figure.GetComponentInChildren<TrombleEquipComponent>(true)) equip->Show(type);
  // This zeroes the scale again, so call it before PopIn, not while the figure is growing.
  ZeroPose(figure.transform());
}

float TargetScale(const engine::GameObject& figure, float base) {
  const PlayerSkin* skin = figure.GetComponentInChildren<PlayerSkin>(true);
  // With base 0.4 the first model gets 0.4 and the others 0.4 / 1.89, about 0.21. A figure without
  // a PlayerSkin is treated as one of the others.
  return skin && skin->isFirst ? base : base / kModelSizeRatio;
}

void PopIn(engine::GameObject& figure, float target, std::function<void(engine::GameObject&)> done) {
  figure.transform().SetLocalScale({});
  engine::Ref<engine::GameObject> who(&figure);
  engine::DOScale(figure.transform(), target, kPopInDuration)
      .SetEase(engine::Ease::OutBounce)
      .OnComplete([who, done = std::move(done)] {
        if (engine::GameObject* f = who.get())
          if (done) done(*f);
      });
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
}

void ReturnFigures(std::vector<engine::Ref<engine::GameObject>>& figures, std::string_view state) {
  std::vector<engine::Ref<engine::GameObject>> list;
  // The caller's list is empty from here on, so its seated count is already 0 while the figures
  // are handed back.
  list.swap(figures);
  PoolManager* pool = PoolManager::Instance();
  for (auto& f : list) {
    engine::GameObject* figure = f.get();
    if (!figure) continue;
    if (!state.empty()) PlayState(*figure, state);
    // Without a pool the figure is switched off instead, so that it does not stay visible on the
    // seat.
    if (pool) pool->SetSeatPeople(figure);
    else figure->SetActive(false);
  }
}

void MarkSeat(int state, engine::Renderer* seat) {
  if (!seat) return;
  if (SkinManager* skins = SkinManager::Instance()) skins->ChangeSeat(state, seat);
}

void SubPeople() { SeatedVehicleLinks::SubPeople(); }

void DriveBus(std::string_view vehicleName) { SeatedVehicleLinks::DriveBus(vehicleName); }

}  // namespace RiderSeating
