#pragma once
// The settings binder and click feedback. Before its first frame it loads the
// music, effects and vibration switches from the save store ("BGM", "EFX",
// "VIB": on when the stored value is 1, default 1) and from then on saves
// every write of them. Every press on an interactable UI button gets a click
// sound (effect 0) and a Selection vibration, without the button asking.
//
// When it is destroyed it drops every listener of the three switches (the
// channels' links to their players too). The engine destroys the old scene
// before it makes the new one, so the new scene's players bind afterwards and
// are not cut off.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

class TapBtnEFX : public engine::Behaviour {
 public:
  // The scene's UI dispatcher, a service of the World that outlives the binder.
  engine::EventSystem* eventSystem = nullptr;
  engine::Ref<engine::GameObject> clickObject;  // the UI object hit by the last press
  engine::Ref<engine::Button> button;           // the button on it, if any

  // The object of the top-most UI hit at a screen position; none over no UI.
  engine::GameObject* GetFirstPickObject(engine::Vec2 screenPos) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
