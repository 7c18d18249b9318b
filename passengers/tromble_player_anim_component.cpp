/*
 * Translates one requested state into the animator's two bools and one trigger; Awake fetches the
 * animator and starts the figure in Idle.
 */
#include "passengers/tromble_player_anim_component.h"

void TromblePlayerAnimComponentusu::Awake() {
  animator = GetComponent<engine::Animator>();
  ChangeStatesTromble(PlayerAnimState::Idle);
}

void TromblePlayerAnimComponentusu::ChangeStatesTromble(PlayerAnimState animState) {
  engine::Animator* a = animator.get();
  // Requests made before Awake, or on a figure without an animator, are dropped and not
  // remembered.
  if (!a) return;
  switch (animState) {
    case PlayerAnimState::Idle:
      a->SetBool(Run, false);
      a->SetBool(Idle, true);
      break;
    case PlayerAnimState::Run:
      a->SetBool(Run, true);
      a->SetBool(Idle, false);
      break;
    case PlayerAnimState::Sit:
      // Both bools are cleared before the trigger fires, so neither Run nor Idle is still asking
      // for its own state.
      a->SetBool(Run, false);
      a->SetBool(Idle, false);
      a->SetTrigger(Sit);
      break;
  }
}
