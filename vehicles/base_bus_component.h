#pragma once
// The base of every vehicle that seats its riders on seat points with seat
// renderers (buses, train, ship, plane, sleigh). Each arrival becomes a
// pooled seated figure that pops in on its seat; the seat is marked taken;
// when the last pop-in ends while the vehicle stands, the bus queue is asked
// to drive it off.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/vehicle_interfaces.h"

class BaseBusComponent : public BaseVehicleMono, public IVehicleSeats {
 public:
  static constexpr int kSeatCapacity = 3;
  static constexpr float kPopInDuration = 0.4f;
  static constexpr float kSeatedScale = 0.35f;
  static constexpr float kShipSeatedScale = 0.4f;
  // The other models are built 1.89 times the first one's size.
  static constexpr float kModelSizeRatio = 1.89f;
  static constexpr float kSeatEffectHeight = 0.5f;

  std::vector<engine::Ref<engine::Renderer>> seatRenders;  // one per seat, recoloured free / taken
  std::vector<engine::Ref<engine::Transform>> seatPoints;  // where each seat's figure sits
  // Seated figures in the order their pop-in ended.
  std::vector<engine::Ref<engine::GameObject>> _peoples;

  int SeatedCount() const { return static_cast<int>(_peoples.size()); }
  // The uniform scale a seated figure pops in to on this kind.
  float SeatedScale(bool isFirstModel) const;

  int Capacity() const override { return kSeatCapacity; }
  bool IsPass() const override { return SeatedCount() == kSeatCapacity; }
  // Returns the seated figures, frees every seat, then takes the new special count.
  void Init(int specialCount) override;
  void AddCustomer(int index, bool isSpecial, bool isHurt) override;
  engine::Transform* GetSeatPoint(int index) override;
  // Boards a passenger from the waiting area without a walk.
  void ResycleSelf() override;
  // The renderer marking seat `index` free or taken.
  engine::Renderer* GetSeat(int index) override;

  // One seated figure at seat `index`, coloured, at zero scale, with the seat sparkle.
  engine::GameObject* CreateSeatPeople(int index, bool isSpecial);

  void Serialize(engine::FieldVisitor& v) override;

 protected:
  static std::vector<engine::Renderer*> Raw(const std::vector<engine::Ref<engine::Renderer>>& list);

 private:
  void ReturnSeatedFigures();
  void OnSeated(engine::GameObject* figure, int ride);

  // Bumped when the vehicle is set up or recycled: a pop-in of an earlier ride
  // that ends late is not counted in this one.
  int ride_ = 0;
};
