#pragma once
// The level flow controller.
//
// Minimal for now: the prop-button switch the board uses and the interface
// pick the board's taps are tested against. Until the head-up display is
// wired in, the wanted state of each button is kept here.
#include <map>

#include "engine/math.h"
#include "engine/object.h"
#include "foundation/mono_singleton.h"

class GameManager : public MonoSingleton<GameManager> {
 public:
  void SetPropBtnInteractable(int propID, bool interactable) { propBtnInteractable[propID] = interactable; }

  // The object of the first interface element under a screen position; none
  // when the position is over no interface element.
  static engine::GameObject* GetFirstPickedObject(engine::Vec2 position);

  // Last state asked for per prop button id.
  std::map<int, bool> propBtnInteractable;
};
