#pragma once
// The base of the vehicles whose riders sit in plain sight on three seat
// points with no seat renderers (magic carpet, flying sword). Each arrival
// becomes a pooled seated figure that pops in on the seat the seat index
// rule gives; the vehicle asks the queue to leave when the third pop-in
// has ended while it stands.
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_vehicle_mono.h"

class BaseVehicleWithPeople : public BaseVehicleMono {
 public:
  static constexpr int kCapacity = 3;
  static constexpr float kSeatScale = 0.4f;

  std::vector<engine::Ref<engine::Transform>> seatPoints;  // seat i's figure sits at seatPoints[i]
  // Seated figures in the order their pop-in ended.
  std::vector<engine::Ref<engine::GameObject>> _peoples;

  int SeatedCount() const { return static_cast<int>(_peoples.size()); }

  int Capacity() const override { return kCapacity; }
  bool IsPass() const override { return SeatedCount() == kCapacity; }
  // Returns the seated figures, then takes the new special count.
  void Init(int specialCount) override;
  void AddCustomer(int index, bool isSpecial, bool isHurt) override;
  engine::Transform* GetSeatPoint(int index) override;
  // Boards a passenger from the waiting area without a walk.
  void ResycleSelf() override;

  // ---- own slots ----
  // One coloured seated figure at seat `index`, at zero scale, with the sparkle.
  virtual engine::GameObject* CreateSeatPeople(int index, bool isSpecial);
  virtual float GetSeatScale() const { return kSeatScale; }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void OnSeated(engine::GameObject& figure, int ride);
  // Bumped by Init and ResycleSelf, so that a pop-in of an earlier ride
  // that ends late hands its figure back instead of seating it.
  int ride_ = 0;
};
