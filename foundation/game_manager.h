#pragma once
// The level flow controller.
//
// Minimal for now: the prop-button switch the board uses. Until the head-up
// display is wired in, the wanted state of each button is kept here.
#include <map>

#include "foundation/mono_singleton.h"

class GameManager : public MonoSingleton<GameManager> {
 public:
  void SetPropBtnInteractable(int propID, bool interactable) { propBtnInteractable[propID] = interactable; }

  // Last state asked for per prop button id.
  std::map<int, bool> propBtnInteractable;
};
