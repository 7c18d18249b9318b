#pragma once
// The hit-car prop's car: drives once along the seat row, throwing the
// knocked-down figures it touches (its collider carries the tag "ItemBus"),
// then is back at its parking place at once. It hides after its second run
// in a level, unless in develop mode.
#include <functional>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class HitCar : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr int kVisibleRuns = 2;  // hidden after this many runs in a level

  float speed = 2;  // world units per second
  engine::Ref<engine::Transform> StartPos;
  engine::Ref<engine::Transform> EndPos;
  int currentLevelCount = 0;  // runs in the current level

  // One run to EndPos; onCompleted runs once the car is parked again.
  void HitPeople(Callback onCompleted);
  // A new level: no runs, the car shown.
  void Refresh();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void Park(const Callback& onCompleted);
};
