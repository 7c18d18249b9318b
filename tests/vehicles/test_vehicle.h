#pragma once
// A plain seated vehicle for the vehicle and station tests: three seats (or
// as many as asked), seat points as children, and a record of every seated
// figure the base asks for.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "passengers/move_component.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/vehicle_types.h"

namespace vehicle_test {

struct Seated {
  int index;
  bool isSpecial;
  bool isHurt;
  bool operator==(const Seated&) const = default;
};

class TestVehicle : public BaseVehicleMono {
 public:
  int capacity = 3;
  std::vector<engine::Ref<engine::Transform>> seatPoints;
  std::vector<Seated> seated;
  SkinType paintedColour = SkinType::None;

  int Capacity() const override { return capacity; }
  bool IsPass() const override { return static_cast<int>(seated.size()) >= capacity; }
  VehicleType GetVehicleType() const override { return VehicleType::Bus; }
  void AddCustomer(int index, bool isSpecial, bool isHurt) override { seated.push_back({index, isSpecial, isHurt}); }
  engine::Transform* GetSeatPoint(int index) override {
    return index >= 0 && index < static_cast<int>(seatPoints.size()) ? seatPoints[static_cast<size_t>(index)].get()
                                                                       : nullptr;
  }
  void AddHurtPlayer(MoveComponent* passenger) override {
    AddPeopleToCar(passenger);
    AddCustomer(SeatIndexOf(*passenger), passenger->IsSpecial(), true);
  }
  void ChangeColor(SkinType colour) override { paintedColour = colour; }
};

// A vehicle object at `at` with seats one unit apart along its local x, 1 up.
inline TestVehicle* MakeVehicle(engine::Vec3 at = {}, int seats = 3, engine::GameObject* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create("Vehicle", parent);
  go->transform().SetPosition(at);
  auto* v = go->AddComponent<TestVehicle>();
  v->capacity = seats;
  for (int i = 0; i < seats; ++i) {
    engine::GameObject* seat = engine::GameObject::Create("Seat" + std::to_string(i), go);
    seat->transform().SetLocalPosition({static_cast<float>(i), 1, 0});
    v->seatPoints.emplace_back(&seat->transform());
  }
  return v;
}

inline MoveComponent* MakePassenger(SkinType colour, bool special, engine::Vec3 at = {}) {
  engine::GameObject* go = engine::GameObject::Create(special ? "Special" : "Player");
  go->transform().SetPosition(at);
  auto* p = go->AddComponent<MoveComponent>();
  p->Init(colour, special);
  return p;
}

// Steps 1/60 s frames until pred holds or `seconds` have passed; the game
// time at which it held, or a negative value.
template <class Pred>
float RunUntil(engine::World& world, float seconds, Pred pred) {
  const float start = world.time().time();
  const int frames = static_cast<int>(seconds * 60.0f) + 1;
  for (int i = 0; i < frames; ++i) {
    world.Step(1.0f / 60.0f);
    if (pred()) return world.time().time() - start;
  }
  return -1;
}

inline void RunFor(engine::World& world, float seconds) {
  world.Run(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f);
}

inline float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Length(); }

}  // namespace vehicle_test
