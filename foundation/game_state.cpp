/*
 * Gives modes their saved names and keeps the mode carrier's object alive across scene loads.
 */
#include "foundation/game_state.h"

std::string_view GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Normal: return "Normal";
    case GameMode::BusFour: return "BusFour";
    case GameMode::Black: return "Black";
    case GameMode::Special: return "Special";
    case GameMode::BossComing: return "BossComing";
    case GameMode::BusFive: return "BusFive";
  }
  // Reached only by a value outside the enum, such as 6.
  return "Normal";
}

void TrombleGlobalGameMono::Awake() { engine::DontDestroyOnLoad(&gameObject()); }
