/*
 * Seats riders as pooled figures and asks to leave once the last pop-in has ended. AddCustomer
 * takes a figure and starts its pop-in; OnSeated runs when that ends and records the figure in
 * _peoples, which is what IsPass counts. Init and ResycleSelf bump ride_ before they return the
 * figures, so a pop-in begun earlier can be told from a current one.
 */
#include "vehicles/base_vehicle_with_people.h"

#include "engine/core/log.h"
#include "foundation/pool_manager.h"
#include "passengers/move_component.h"
#include "vehicles/rider_seating.h"

void BaseVehicleWithPeople::Init(int count) {
  ++ride_;
  RiderSeating::ReturnFigures(_peoples);
  BaseVehicleMono::Init(count);
}

engine::Transform* BaseVehicleWithPeople::GetSeatPoint(int index) {
  // An index of -1, a passenger without a reservation, gives null here, and TakeSeatFigure then
  // seats nobody.
  if (index < 0 || index >= static_cast<int>(seatPoints.size())) return nullptr;
  return seatPoints[static_cast<size_t>(index)].get();
}

engine::GameObject* BaseVehicleWithPeople::CreateSeatPeople(int index, bool isSpecial) {
  return RiderSeating::TakeSeatFigure(transform(), GetSeatPoint(index), isSpecial, skinType);
}

void BaseVehicleWithPeople::AddCustomer(int index, bool isSpecial, bool isHurt) {
  // A passenger from the waiting area was counted off when it was knocked away.
  if (!isHurt) RiderSeating::SubPeople();
  engine::GameObject* figure = CreateSeatPeople(index, isSpecial);
  if (!figure) return;
  if (isHurt) RiderSeating::ShowBandages(*figure, GetVehicleType());
  engine::Ref<BaseVehicleWithPeople> self(this);
  const int ride = ride_;
  RiderSeating::PopIn(*figure, RiderSeating::TargetScale(*figure, GetSeatScale()),
                      [self, ride](engine::GameObject& f) {
                        if (BaseVehicleWithPeople* v = self.get()) v->OnSeated(f, ride);
                      });
}

void BaseVehicleWithPeople::OnSeated(engine::GameObject& figure, int ride) {
  // A pop-in begun in ride 4 that ends after Init made it 5 lands here. Its figure never entered
  // _peoples, so ReturnFigures could not hand it back.
  if (ride != ride_) {
    if (PoolManager* pool = PoolManager::Instance()) pool->SetSeatPeople(&figure);
    return;
  }
  _peoples.emplace_back(&figure);
  // A vehicle filled while a station moves it is driven off by the queue on arrival.
  if (IsPass() && !IsBusMoving) RiderSeating::DriveBus(gameObject().name());
}

void BaseVehicleWithPeople::ResycleSelf() {
  ++ride_;
  RiderSeating::ReturnFigures(_peoples);
  BaseVehicleMono::ResycleSelf();
}

void BaseVehicleWithPeople::Serialize(engine::FieldVisitor& v) { engine::Field(v, "seatPoints", seatPoints); }
