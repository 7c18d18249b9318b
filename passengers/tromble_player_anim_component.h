#pragma once
// Drives a figure's animation state machine through its three states.
#include <cstdint>
#include <string_view>

#include "engine/animation/animation.h"
#include "engine/core/object.h"

enum class PlayerAnimState : int32_t {
  Idle = 0,
  Run = 1,
  Sit = 2,
};

class TromblePlayerAnimComponentusu : public engine::Behaviour {
 public:
  // Parameter names of every figure controller (bools Run and Idle, trigger Sit).
  static constexpr std::string_view Run = "Run";
  static constexpr std::string_view Idle = "Idle";
  static constexpr std::string_view Sit = "Sit";

  engine::Ref<engine::Animator> animator;

  // Run and Idle set as bools (Run first), Sit fires its trigger.
  void ChangeStatesTromble(PlayerAnimState animState);

  void Awake() override;
};
