/*
 * Runs a motorbike's trips: seating, leaning while driven, and reuse. AddCustomer hands out seats
 * from peopleCount at once, while _peoples grows only in OnSeated, when a pop-in ends; the first
 * picks the seat, the second decides whether the bike is full. Init and ResycleSelf reset both and
 * bump ride_.
 */
#include "vehicles/moto_vehicle_component.h"

#include "engine/core/log.h"
#include "foundation/pool_manager.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"
#include "vehicles/rider_seating.h"
#include "vehicles/vehicle_tilt.h"

void MotoVehicleComponent::Init(int count) {
  ++ride_;
  RiderSeating::ReturnFigures(_peoples);
  // Back to 0 so that the next trip's first rider gets the driver's seat; left at 3, the count
  // would ask for a fourth seat.
  peopleCount = 0;
  BaseVehicleMono::Init(count);
}

void MotoVehicleComponent::DriveMove(engine::Vec3 position, float duration, Callback callBack) {
  VehicleTilt::Lean(transform());
  if (engine::ParticleSystem* tail = tailEffect.get()) tail->Play();
  engine::Ref<MotoVehicleComponent> self(this);
  // `mutable` lets the callback be moved on to Straighten; in a const lambda std::move would copy
  // it.
  BaseVehicleMono::DriveMove(position, duration, [self, callBack = std::move(callBack)]() mutable {
    MotoVehicleComponent* bike = self.get();
    // If the bike is gone by then, the caller's callback does not run.
    if (!bike) return;
    if (engine::ParticleSystem* tail = bike->tailEffect.get()) tail->Stop();
    VehicleTilt::Straighten(bike->transform(), std::move(callBack));
  });
}

engine::Transform* MotoVehicleComponent::GetSeatPoint(int index) {
  if (index < 0 || index >= static_cast<int>(seatPoints.size())) return nullptr;
  return seatPoints[static_cast<size_t>(index)].get();
}

engine::GameObject* MotoVehicleComponent::CreateSeatPeople(int seat, bool isSpecial) {
  engine::GameObject* figure = RiderSeating::TakeSeatFigure(transform(), GetSeatPoint(seat), isSpecial, skinType);
  if (figure) RiderSeating::PlayState(*figure, seat == 0 ? kDriverState : kPillionState);
  return figure;
}

void MotoVehicleComponent::AddCustomer(int /*index: riders sit in arrival order*/, bool isSpecial, bool isHurt) {
  // Riders holding places 2, 0 and 1 who arrive in that order take seats 0, 1 and 2. The seat is
  // claimed before the pop-in starts, so a rider arriving during it gets the next one.
  const int seat = peopleCount++;
  // A passenger from the waiting area was counted off when it was knocked away.
  if (!isHurt) RiderSeating::SubPeople();
  engine::GameObject* figure = CreateSeatPeople(seat, isSpecial);
  if (!figure) return;
  if (isHurt) RiderSeating::ShowBandages(*figure, VehicleType::Moto);
  engine::Ref<MotoVehicleComponent> self(this);
  const int ride = ride_;
  RiderSeating::PopIn(*figure, RiderSeating::TargetScale(*figure, kSeatScale), [self, ride](engine::GameObject& f) {
    if (MotoVehicleComponent* bike = self.get()) bike->OnSeated(f, ride);
  });
}

void MotoVehicleComponent::OnSeated(engine::GameObject& figure, int ride) {
  // The trip has changed since this pop-in began; the figure is not in _peoples, so it is returned
  // to the pool here.
  if (ride != ride_) {
    if (PoolManager* pool = PoolManager::Instance()) pool->SetSeatPeople(&figure);
    return;
  }
  _peoples.emplace_back(&figure);
  if (IsPass() && !IsBusMoving) RiderSeating::DriveBus(gameObject().name());
}

void MotoVehicleComponent::AddHurtPlayer(MoveComponent* passenger) {
  if (!passenger) return;
  AddPeopleToCar(passenger);
  // AddPeopleToCar reports nothing when the bike is full, so the reservation itself is looked up
  // afterwards.
  if (!HasReserved(*passenger)) {
    engine::Log::Errorf("{}: no place for a waiting passenger", gameObject().name());
    return;
  }
  // The final `true` marks the rider as hurt, which brings the bandages and skips SubPeople.
  AddCustomer(SeatIndexOf(*passenger), passenger->IsSpecial(), true);
}

void MotoVehicleComponent::ChangeColor(SkinType colour) {
  if (engine::Renderer* body = bodyRender.get())
    if (SkinManager* skins = SkinManager::Instance()) skins->ChangeBus(static_cast<int>(colour), 0, body);
}

void MotoVehicleComponent::ResycleSelf() {
  ++ride_;
  // Back in the plain seated pose, for whichever vehicle takes them next.
  RiderSeating::ReturnFigures(_peoples, kRestState);
  peopleCount = 0;
  BaseVehicleMono::ResycleSelf();
}

void MotoVehicleComponent::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "bodyRender", bodyRender);
  engine::Field(v, "seatPoints", seatPoints);
  engine::Field(v, "tailEffect", tailEffect);
}
