#pragma once
// One prop button of the in-level HUD: reports a click with its prop id.
//
// Least body for now: the button, the id and the click action the HUD sets.
// Pictures, caption and the use counters come with the props screens.
#include <functional>

#include "engine/object.h"
#include "engine/ui/button.h"

namespace UI {

class PropBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;  // set in the scene
  int propID = 0;
  // Set by the HUD when it is created.
  std::function<void(int)> onClickEvent;

  bool Interactable() const { return button && button->interactable(); }
  void SetInteractable(bool on) {
    if (button) button->SetInteractable(on);
  }

  void OnBtnClick() {
    if (onClickEvent) onClickEvent(propID);
  }

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace UI
