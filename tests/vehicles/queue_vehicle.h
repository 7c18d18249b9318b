#pragma once
// The test vehicle as a level's vehicle template: copied through its fields
// (capacity and seat points), cleared by Init like a pooled vehicle, and,
// like the seated vehicles, asking the queue for the drive-off when its last
// seated figure appears while it stands still.
#include "engine/assets/serialize.h"
#include "vehicles/test_vehicle.h"
#include "vehicles/tromble_bus_manager.h"

namespace vehicle_test {

class QueueVehicle : public TestVehicle {
 public:
  void Init(int count) override {
    TestVehicle::Init(count);
    seated.clear();
  }
  void AddCustomer(int index, bool isSpecial, bool isHurt) override {
    TestVehicle::AddCustomer(index, isSpecial, isHurt);
    if (IsPass() && !IsBusMoving)
      if (TrombleBusManager* queue = TrombleBusManager::Instance()) queue->DriveBus();
  }
  void Serialize(engine::FieldVisitor& v) override {
    engine::Field(v, "capacity", capacity);
    engine::Field(v, "seatPoints", seatPoints);
  }

  static void Register() {
    static const bool done = [] {
      engine::RegisterComponentType<QueueVehicle>("QueueVehicle");
      return true;
    }();
    (void)done;
  }
};

// An inactive vehicle template with `seats` seat points.
inline QueueVehicle* MakeQueueTemplate(int seats = 3, engine::GameObject* parent = nullptr) {
  QueueVehicle::Register();
  auto detached = engine::GameObject::CreateDetached("BusTemplate");
  detached->SetActive(false);
  engine::GameObject* go = engine::GameObject::Attach(detached, parent);
  auto* v = go->AddComponent<QueueVehicle>();
  v->capacity = seats;
  for (int i = 0; i < seats; ++i) {
    engine::GameObject* seat = engine::GameObject::Create("Seat" + std::to_string(i), go);
    seat->transform().SetLocalPosition({static_cast<float>(i), 1, 0});
    v->seatPoints.emplace_back(&seat->transform());
  }
  return v;
}

}  // namespace vehicle_test
