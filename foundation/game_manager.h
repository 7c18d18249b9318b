#pragma once
// The level flow controller.
//
// Minimal for now: the prop-button switch the board uses and the interface
// pick the board's taps are tested against. Until the head-up display is
// wired in, the wanted state of each button is kept here.
#include <map>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/log.h"
#include "foundation/game_state.h"
#include "foundation/mono_singleton.h"

class GameManager : public MonoSingleton<GameManager> {
 public:
  // The run's A/B answer and the developer switch (nothing sets the latter).
  static inline bool isAbTest = false;
  static inline bool IsDevelopMode = false;

  int peopleCount = 0;                    // passengers of the level not yet counted off
  GameMode _gameMode = GameMode::Normal;  // the mode of this game scene
  GameMode GetGameMode() const { return _gameMode; }

  // One passenger fewer on the level's count; refused at 0 with an error line.
  void SubPeople() {
    if (peopleCount <= 0) {
      engine::Log::Error("没有人，调用错误");
      return;
    }
    --peopleCount;
  }

  void SetPropBtnInteractable(int propID, bool interactable) { propBtnInteractable[propID] = interactable; }

  // The object of the first interface element under a screen position; none
  // when the position is over no interface element.
  static engine::GameObject* GetFirstPickedObject(engine::Vec2 position);
  // The result screens' ways on. Least bodies for now: the level rebuild and
  // the boss challenge step come with the level flow.
  void Restart() { engine::Log::Info("重新开始"); }
  void NextLevel() { engine::Log::Info("下一关"); }

  // Last state asked for per prop button id.
  std::map<int, bool> propBtnInteractable;
};
