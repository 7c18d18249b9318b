/*
 * Keeps the list of passengers who hold a place and brings them to their seats. A passenger is
 * first reserved by AddPeopleToCar, then walks with PeopleMoveToCar or flies with FlyToTarget;
 * both end in OnReachTarget, which calls the kind's own AddCustomer. AddHurtPlayer reserves and
 * seats in one go. In _components the specials come first and curInCarSpecialCount_ marks where
 * they end; the need tests and the seat numbers rest on that order. ResycleSelf empties the list
 * and gives the vehicle back.
 */
#include "vehicles/base_vehicle_mono.h"

#include <string>

#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "foundation/dev_switch.h"
#include "passengers/move_component.h"
#include "vehicles/bezier_util.h"
#include "vehicles/vehicle_links.h"

// Null when no player was found or it has since been destroyed, so callers must test the result.
IVehicleAudio* BaseVehicleMono::vehicleAudioSound() const {
  return dynamic_cast<IVehicleAudio*>(vehicleAudio_.get());
}

namespace {

// The first sound player on g or below it, skipping objects switched off in
// the template. Goes by each object's own switch: while a copy wakes, its
// children are not yet marked active in the hierarchy.
engine::Component* FindAudio(const engine::GameObject& g) {
  // The object's own components come before its children, and each child's whole branch before the
  // next child, so the nearest player down the first branch wins.
  for (IVehicleAudio* audio : g.GetComponents<IVehicleAudio>())
    if (auto* c = dynamic_cast<engine::Component*>(audio)) return c;
  for (auto& child : g.children())
    if (child->activeSelf() && !child->destroyed())
      if (engine::Component* c = FindAudio(*child)) return c;
  return nullptr;
}

}  // namespace

// A player added to the vehicle after this has run is not picked up.
void BaseVehicleMono::Awake() { vehicleAudio_ = FindAudio(gameObject()); }

bool BaseVehicleMono::IsNeedSpecialPeople() const {
  if (IsFilled()) return false;
  return specialCount > 0 && curInCarSpecialCount_ < specialCount;
}

bool BaseVehicleMono::IsNeedNomralPeople() const {
  if (IsFilled()) return false;
  // Example with capacity 3 and one special wanted: empty gives 0 + 3 - 0 - 1 = 2, so a normal may
  // board; with two normals in, 0 + 3 - 2 - 1 = 0, and the last place is kept for the special.
  if (specialCount <= 0) return true;
  // A place is free that is not kept for a special passenger still to come.
  return curInCarSpecialCount_ + Capacity() - PeopleCount() - specialCount > 0;
}

int BaseVehicleMono::PlaceOf(const MoveComponent& passenger) const {
  for (size_t i = 0; i < _components.size(); ++i)
    if (_components[i].get() == &passenger) return static_cast<int>(i);
  return -1;
}

bool BaseVehicleMono::HasReserved(const MoveComponent& passenger) const { return PlaceOf(passenger) >= 0; }

// Seats 0 to specialCount - 1 belong to the specials and the normals follow. With specialCount 2
// and one special in, a normal at place 1 gets seat 1 + 2 - 1 = 2; when the second special pushes
// it to place 2, it is 2 + 2 - 2 = 2 again. So a normal's seat holds still while its place moves.
// Returns -1 without a reservation.
int BaseVehicleMono::SeatIndexOf(const MoveComponent& passenger) const {
  int place = PlaceOf(passenger);
  if (place < 0) return -1;
  return passenger.IsSpecial() ? place : place + specialCount - curInCarSpecialCount_;
}

std::vector<engine::Vec3> BaseVehicleMono::FlyPath(engine::Vec3 from, engine::Vec3 to) {
  // With the control point exactly in the middle the curve is a straight line with evenly spaced
  // points: from x = 0 to x = 30 they lie at 0, 1, 2 and so on up to 29.
  const engine::Vec3 control = (from + to) * 0.5f;
  std::vector<engine::Vec3> path;
  path.reserve(kFlyPathPoints);
  // t = 1 is not sampled: the last point lies 29/30 of the way.
  for (int i = 0; i < kFlyPathPoints; ++i)
    path.push_back(BezierUtil::EvaluateQuadratic(from, control, to, static_cast<float>(i) / kFlyPathPoints));
  return path;
}

void BaseVehicleMono::PlaySound(VehicleSoundType type) {
  if (IVehicleAudio* audio = vehicleAudioSound()) audio->PlaySound(type);
}

// Expects _components to be empty: with specials still listed, a count of 0 would no longer mark
// where they end.
void BaseVehicleMono::Init(int count) {
  specialCount = count;
  curInCarSpecialCount_ = 0;
}

void BaseVehicleMono::DriveLeaveOut(engine::Vec3 position, float duration, Callback callback) {
  // The qualified name bypasses virtual dispatch, so what a derived DriveMove adds does not happen
  // when the vehicle leaves.
  BaseVehicleMono::DriveMove(position, duration, std::move(callback));
}

void BaseVehicleMono::DriveMove(engine::Vec3 position, float duration, Callback callback) {
  engine::DOMove(transform(), position, duration).OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void BaseVehicleMono::AddPeopleToCar(MoveComponent* passenger) {
  // A null passenger, a full vehicle and a second reservation are ignored without a word; callers
  // learn the outcome from HasReserved or SeatIndexOf.
  if (!passenger || PeopleCount() >= Capacity() || HasReserved(*passenger)) return;
  // No test against specialCount here: the callers ask the need tests first.
  if (passenger->IsSpecial()) {
    // Goes behind the specials already in and before the first normal: S1, N1 becomes S1, S2, N1.
    // The counter must rise with it, or the next special would land in the wrong place.
    _components.insert(_components.begin() + curInCarSpecialCount_, engine::Ref<MoveComponent>(passenger));
    ++curInCarSpecialCount_;
  } else {
    _components.emplace_back(passenger);
  }
}

// Returns true once the walk has started, not when it ends. A passenger without a reservation is
// refused, but has already been turned towards the vehicle.
bool BaseVehicleMono::PeopleMoveToCar(MoveComponent* passenger, engine::Vec3 position, Callback callBack) {
  if (!passenger) return false;
  engine::Transform& walker = passenger->transform();
  walker.LookAt(transform().position());
  if (!HasReserved(*passenger)) {
    engine::Log::Error(std::string("该对象无法上车") + std::string(SkinTypeName(passenger->skinType)));
    return false;
  }
  walker.SetParent(&transform(), true);
  if (callBack) callBack();
  // Ends any earlier movement that would pull against the walk. It comes after callBack, so a
  // tween callBack starts on the walker's transform is stopped as well.
  engine::KillTweens(&walker);
  engine::Ref<BaseVehicleMono> self(this);
  engine::Ref<MoveComponent> who(passenger);
  // Speed based, so the third argument is units per second and the walk takes longer from further
  // away.
  engine::DOMove(walker, position, kWalkInSpeed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, who] {
        BaseVehicleMono* vehicle = self.get();
        MoveComponent* p = who.get();
        if (!vehicle || !p) return;
        // Hidden from here on; it stays in the list until the vehicle is recycled.
        p->gameObject().SetActive(false);
        // The seat is taken now: specials reserved during the walk have moved the normals' places.
        int seat = vehicle->SeatIndexOf(*p);
        if (seat < 0) return;  // recycled on the way
        vehicle->OnReachTarget(seat, p->IsSpecial());
      });
  return true;
}

void BaseVehicleMono::OnReachTarget(int index, bool isSpecial) { AddCustomer(index, isSpecial, false); }

void BaseVehicleMono::FlyToTarget(MoveComponent* passenger, Callback /*callBack: not used*/) {
  if (!passenger) return;
  // The seat is fixed at take-off, whereas a walker's is worked out on arrival; the point flown to
  // and the seat filled are therefore the same.
  const int seat = SeatIndexOf(*passenger);
  if (seat < 0) {
    engine::Log::Error(std::string("该对象无法上车") + std::string(SkinTypeName(passenger->skinType)));
    return;
  }
  engine::Transform* point = GetSeatPoint(seat);
  if (!point) return;
  engine::Transform& flyer = passenger->transform();
  // Attached with its world position kept, so the flight starts where the passenger stands.
  flyer.SetParent(point, true);
  flyer.SetLocalRotation(engine::Quat());
  std::vector<engine::Vec3> path = FlyPath(flyer.position(), point->position());
  engine::Ref<BaseVehicleMono> self(this);
  engine::Ref<MoveComponent> who(passenger);
  const bool isSpecial = passenger->IsSpecial();
  engine::DOPath(flyer, std::move(path), kFlyDuration, engine::PathType::Linear, 10).OnComplete([self, who, seat, isSpecial] {
    BaseVehicleMono* vehicle = self.get();
    MoveComponent* p = who.get();
    if (!vehicle || !p) return;
    p->gameObject().SetActive(false);
    vehicle->OnReachTarget(seat, isSpecial);
  });
}

void BaseVehicleMono::ResycleSelf() {
  std::vector<engine::Ref<MoveComponent>> riders;
  // Emptied before the riders are recycled, so none of them still counts as reserved, and a walk
  // that ends later gets seat -1 and seats nobody.
  riders.swap(_components);
  for (auto& rider : riders)
    if (MoveComponent* p = rider.get()) p->ResycleSelf();
  // Stops a drive still under way, which would go on moving the vehicle after it is back in the
  // pool.
  engine::KillTweens(&transform());
  VehicleLinks::ReturnVehicleToPool(*this);
}

void BaseVehicleMono::LateUpdate() {
  // The key works only with the dev switch on, and every active vehicle hears it for itself, so
  // one press can sound several at once.
  if (!DevSwitch::enabled) return;
  if (engine::Input::Get().GetKeyDown(engine::KeyCode::W)) PlaySound(VehicleSoundType::LeaveOut);
}

void BaseVehicleMono::AddHurtPlayer(MoveComponent* passenger) {
  if (!passenger) return;
  AddPeopleToCar(passenger);
  // AddPeopleToCar returns nothing, so the seat index shows whether the reservation succeeded: -1
  // means the vehicle was full.
  const int seat = SeatIndexOf(*passenger);
  if (seat < 0) {
    engine::Log::Errorf("{}: no place for a waiting passenger", gameObject().name());
    return;
  }
  AddCustomer(seat, passenger->IsSpecial(), true);
}
