#pragma once
// The level state and the game mode: two process-wide values nearly every
// part of the game consults.
#include <cstdint>
#include <string_view>

#include "engine/core/object.h"

enum class GameStateType : int32_t {
  None = 0,
  Init = 1,
  Start = 2,
  Pass = 3,
  Pause = 4,
  Continue = 5,
  Over = 6,
  Idle = 7,
  Betweenness = 8,
};

enum class GameMode : int32_t {
  Normal = 0,
  BusFour = 1,
  Black = 2,
  Special = 3,
  BossComing = 4,
  BusFive = 5,
};

// The mode's name as saved formats write it ("BusFour").
std::string_view GameModeName(GameMode mode);

class GameState {
 public:
  static inline GameStateType CurrentState = GameStateType::None;

  static void SetNone() { CurrentState = GameStateType::None; }
  static void SetInit() { CurrentState = GameStateType::Init; }
  static void SetStart() { CurrentState = GameStateType::Start; }
  static void SetPass() { CurrentState = GameStateType::Pass; }
  static void SetOver() { CurrentState = GameStateType::Over; }
  static bool IsStarted() { return CurrentState == GameStateType::Start; }
};

// Carries the game mode from the menu scene into the game scene; its object
// survives scene loads. Every copy shares the one static mode.
class TrombleGlobalGameMono : public engine::Behaviour {
 public:
  static inline GameMode _gameMode = GameMode::Normal;

  static void SetGameMode(GameMode mode) { _gameMode = mode; }
  static GameMode GetGameMode() { return _gameMode; }

  void Awake() override;
};
