#pragma once
// The dog sleigh: a seated vehicle pulled by sled dogs, which run while a
// station drives it (with an overshooting ease) and rest when it stands,
// and kicks up snow behind its runners on the way.
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/assets/serialize.h"
#include "vehicles/base_bus_component.h"

class SleighVehicleComponent : public BaseBusComponent {
 public:
  static constexpr const char* kDogsIdle = "Arm_Dog_idle_2";
  static constexpr const char* kDogsRun = "Arm_Dog_Run_F";

  std::vector<engine::Ref<engine::ParticleSystem>> tailEffects;
  engine::Ref<engine::Animator> dogAnimator;
  std::vector<engine::Ref<engine::Renderer>> dogBackRenderers;  // the dogs' saddle cloths take the colour

  VehicleType GetVehicleType() const override { return VehicleType::Sleigh; }
  // Dogs resting, snow off.
  void Init(int specialCount) override;
  // Its own move (out-back ease) with the dogs running; the caller hears of the arrival at once.
  void DriveMove(engine::Vec3 position, float duration, Callback callBack) override;
  // The seats and the saddle cloths; the next Init puts the free-seat look back on the seats.
  void ChangeColor(SkinType colour) override;

  void SetTailEffects(bool isEnable);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void PlayDogs(const char* state);
};
