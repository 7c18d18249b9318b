/*
 * Boards passengers by popping up heads and asks for the drive-off when the last pop-up ends.
 * AddCustomer starts a tween and returns at once; the tween's end calls OnSeatAnimDone, which
 * raises peopleCount, so IsPass turns true one pop-in after the last passenger came. Init and
 * ResycleSelf both raise ride_, the number that ties each tween to its trip.
 */
#include "vehicles/rocket_vehicle_component.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_services.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"
#include "vehicles/rider_seating.h"

namespace {

using RiderSeating::kSeatFree;
using RiderSeating::kSeatTaken;
using RiderSeating::MarkSeat;

// Null stands for an index out of range, -1 included, and for an empty Ref, so callers have one
// case to test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

}  // namespace

engine::Renderer* RocketVehicleComponent::Head(int index) const { return At(headRenders, index); }

engine::Renderer* RocketVehicleComponent::GetSeat(int index) { return At(seatRenders, index); }

engine::Transform* RocketVehicleComponent::GetSeatPoint(int index) { return At(seatTrans, index); }

void RocketVehicleComponent::Init(int count) {
  ++ride_;
  for (int i = 0; i < static_cast<int>(seatRenders.size()); ++i) MarkSeat(kSeatFree, GetSeat(i));
  peopleCount = 0;
  for (auto& head : headRenders)
    if (engine::Renderer* h = head.get()) h->gameObject().SetActive(false);
  BaseVehicleMono::Init(count);
}

void RocketVehicleComponent::AddCustomer(int index, bool /*isSpecial*/, bool isHurt) {
  if (!isHurt) RiderSeating::SubPeople();
  engine::Renderer* head = Head(index);
  if (!head) {
    engine::Log::Errorf("{}: no head for seat {}", gameObject().name(), index);
    return;
  }
  engine::Transform& t = head->transform();
  t.SetLocalScale({});
  engine::Ref<RocketVehicleComponent> self(this);
  // With ride_ at 4 this pop-in keeps 4; recycling and the next Init make it 6, and a late end
  // compares 4 with 6 and counts nobody.
  const int ride = ride_;
  engine::DOScale(t, 1.0f, kPopInDuration).SetEase(engine::Ease::OutBounce).OnComplete([self, ride] {
    if (RocketVehicleComponent* rocket = self.get())
      if (rocket->ride_ == ride) rocket->OnSeatAnimDone();
  });
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
  head->gameObject().SetActive(true);
  MarkSeat(kSeatTaken, GetSeat(index));
}

void RocketVehicleComponent::OnSeatAnimDone() {
  ++peopleCount;
  // The third end gives 3 == 3 and drives off. While the rocket is still moving in, nothing is
  // asked for here; TrombleBusManager tests IsPass itself once the vehicle stands.
  if (IsPass() && !IsBusMoving) RiderSeating::DriveBus(gameObject().name());
}

void RocketVehicleComponent::ChangeColor(SkinType colour) {
  SkinManager* skins = SkinManager::Instance();
  if (!skins) return;
  if (engine::Renderer* body = bodyRender.get()) skins->ChangeBus(static_cast<int>(colour), 0, body);
  std::vector<engine::Renderer*> heads;
  for (auto& h : headRenders)
    if (engine::Renderer* r = h.get()) heads.push_back(r);
  skins->ChangeBoard(static_cast<int>(colour), 0, heads);
}

void RocketVehicleComponent::ResycleSelf() {
  ++ride_;
  peopleCount = 0;
  BaseVehicleMono::ResycleSelf();
}

void RocketVehicleComponent::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "bodyRender", bodyRender);
  engine::Field(v, "headRenders", headRenders);
  engine::Field(v, "seatTrans", seatTrans);
  engine::Field(v, "seatRenders", seatRenders);
}
