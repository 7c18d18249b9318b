#pragma once
// The base of every vehicle kind: the reservation list with its need tests,
// the boarding roads (walk in, fly in), the seat index rule, sounds, the
// station's drive moves and the return to the pool. Each kind supplies its
// capacity, its seats and how a seated figure appears.
//
// Seat index rule: a special passenger sits at its place in the reservation
// list; a normal one at its place + specialCount - curInCarSpecialCount. As
// specials are inserted in front of the normals, specials take seats
// 0..specialCount-1 and normals specialCount, specialCount+1, ... in arrival
// order, whatever the order of the reservations.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "passengers/skin_type.h"
#include "vehicles/vehicle_interfaces.h"
#include "vehicles/vehicle_type.h"

class MoveComponent;

class BaseVehicleMono : public engine::Behaviour {
 public:
  using VehicleType = ::VehicleType;
  using Callback = std::function<void()>;

  static constexpr float kWalkInSpeed = 8.0f;  // units per second
  static constexpr int kFlyPathPoints = 30;
  static constexpr float kFlyDuration = 1.5f;

  SkinType skinType = SkinType::Blue;
  // Set by a station when it starts a move; cleared when the vehicle is parked or has arrived.
  bool IsBusMoving = false;
  // The reservation list: specials first, then normals, each in reservation order.
  std::vector<engine::Ref<MoveComponent>> _components;
  int specialCount = 0;

  int curInCarSpecialCount() const { return curInCarSpecialCount_; }
  IVehicleAudio* vehicleAudioSound() const;

  bool IsFilled() const { return PeopleCount() >= Capacity(); }
  int PeopleCount() const { return static_cast<int>(_components.size()); }

  bool IsNeedSpecialPeople() const;
  bool IsNeedNomralPeople() const;

  // The seat of a reserved passenger by the seat index rule; -1 when it holds no reservation.
  int SeatIndexOf(const MoveComponent& passenger) const;
  bool HasReserved(const MoveComponent& passenger) const;

  // The fly-in's waypoints from `from` to the seat point `to`: 30 points of
  // the quadratic curve with its control point half way, t = i / 30.
  static std::vector<engine::Vec3> FlyPath(engine::Vec3 from, engine::Vec3 to);

  // ---- kind overrides, in slot order ----
  virtual int Capacity() const = 0;
  virtual bool IsPass() const = 0;
  virtual VehicleType GetVehicleType() const = 0;
  // Creation: finds the sound player on the object or its active children.
  void Awake() override;
  virtual void PlaySound(VehicleSoundType type);
  virtual void Init(int specialCount);
  virtual void DriveLeaveOut(engine::Vec3 position, float duration, Callback callback);
  // Moves the vehicle's world position to `position` in `duration` seconds.
  virtual void DriveMove(engine::Vec3 position, float duration, Callback callback);
  // Reserves a place; a full vehicle or a passenger already reserved is ignored.
  virtual void AddPeopleToCar(MoveComponent* passenger);
  // Walks a reserved passenger to `position` at 8 units per second; false
  // (and an error line) for a passenger without a reservation.
  virtual bool PeopleMoveToCar(MoveComponent* passenger, engine::Vec3 position, Callback callBack);
  virtual void OnReachTarget(int index, bool isSpecial);
  // Flies a reserved passenger to its seat point in 1.5 s (the fill-bus prop).
  virtual void FlyToTarget(MoveComponent* passenger, Callback callBack);
  virtual void AddCustomer(int index, bool isSpecial, bool isHurt) = 0;
  virtual engine::Transform* GetSeatPoint(int index) = 0;
  // A knocked-off passenger from the waiting area: reserved, then seated by the seat index rule.
  virtual void AddHurtPlayer(MoveComponent* passenger);
  virtual void ChangeColor(SkinType colour) = 0;
  // Returns the passengers and the vehicle to their pools.
  virtual void ResycleSelf();

  // Developer key W: every active vehicle plays its LeaveOut sound.
  void LateUpdate() override;

 protected:
  int curInCarSpecialCount_ = 0;

 private:
  int PlaceOf(const MoveComponent& passenger) const;
  engine::Ref<engine::Component> vehicleAudio_;
};
