#pragma once
// The model side of a bus: the two sliding halves of its door and its trail
// effect. The halves slide along their local x; the closed positions are
// those the template places them at, recorded once when the bus first wakes.
#include <functional>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/assets/serialize.h"

class BusBody : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // Open positions; not mirror images of each other.
  static constexpr float kDoorLOpenX = -0.428f;
  static constexpr float kDoorROpenX = 0.323f;
  static constexpr float kDevKeyDuration = 0.5f;

  engine::Ref<engine::Transform> door_l;
  engine::Ref<engine::Transform> door_r;
  engine::Ref<engine::ParticleSystem> trailEffect;

  float closedLocalXLeft() const { return _door_l_localPosX; }
  float closedLocalXRight() const { return _door_r_localPosX; }

  // Both halves slide to their open (closed) positions over `duration`
  // seconds from wherever they stand; `action` runs once, when the right
  // half's slide ends. A slide never cancels one still running.
  void OpenDoor(float duration, Action action);
  void CloseDoor(float duration, Action action);
  // For the template's own animations and events.
  void ShowTrail();
  void HideTrail();

  void Awake() override;
  // Developer keys: I opens, U closes.
  void Update() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void Slide(float leftX, float rightX, float duration, Action action);

  float _door_l_localPosX = 0;
  float _door_r_localPosX = 0;
};
