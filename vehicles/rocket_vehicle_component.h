#pragma once
// The rocket: no seated figures. Each arriving passenger makes one of three
// rider heads pop up in its window and gives its seat the taken look; the
// rocket may leave once the third head has finished popping up.
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/vehicle_interfaces.h"

class RocketVehicleComponent : public BaseVehicleMono, public IVehicleSeats {
 public:
  static constexpr int kCapacity = 3;
  static constexpr float kPopInDuration = 0.4f;

  engine::Ref<engine::Renderer> bodyRender;                 // slot 0 takes the vehicle colour
  std::vector<engine::Ref<engine::Renderer>> headRenders;   // one per seat, hidden while it is free
  std::vector<engine::Ref<engine::Transform>> seatTrans;    // where a flying passenger aims
  std::vector<engine::Ref<engine::Renderer>> seatRenders;   // seat material 0 free, 1 taken
  // Heads whose pop-in has finished this trip.
  int peopleCount = 0;

  int Capacity() const override { return kCapacity; }
  bool IsPass() const override { return peopleCount == kCapacity; }
  VehicleType GetVehicleType() const override { return VehicleType::Rocket; }
  // Frees the seats and hides the heads for a new trip.
  void Init(int specialCount) override;
  // Pops up head `index`; special and bandaged passengers look like any other.
  void AddCustomer(int index, bool isSpecial, bool isHurt) override;
  engine::Transform* GetSeatPoint(int index) override;
  // Body in the vehicle colour, heads in the passengers' colour.
  void ChangeColor(SkinType colour) override;
  // Heads and seats stay as they are until the next Init.
  void ResycleSelf() override;
  engine::Renderer* GetSeat(int index) override;

  void OnSeatAnimDone();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Renderer* Head(int index) const;
  int ride_ = 0;  // a pop-in of an earlier trip that ends late is not counted
};
