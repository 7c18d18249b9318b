#pragma once
// One prop button of the in-level HUD, which reports a click with its prop
// id, and the label under it that counts the prop's uses in the level.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace UI {

class PropBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;                   // set in the scene
  engine::AssetRef<engine::Sprite> iconSprite;          // shown by _icon
  engine::AssetRef<engine::Sprite> backgroundSprite;    // shown by bgIcon
  std::string describe;                                 // shown by describeText
  int propID = 0;
  // Set by the HUD when it is created.
  std::function<void(int)> onClickEvent;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> bgIcon;
  engine::Ref<engine::Text> describeText;
  engine::Ref<engine::Image> _addIcon;  // the availability marker's picture; the HUD shows it

  bool Interactable() const { return button && button->interactable(); }
  void SetInteractable(bool on) {
    if (button) button->SetInteractable(on);
  }

  void OnBtnClick() {
    if (onClickEvent) onClickEvent(propID);
  }

  // Puts the pictures and the caption in their controls; a picture that
  // cannot be loaded leaves the control's own one.
  void ApplySettings();

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace UI

// A counter label: "uses / maximum" of one prop, kept up to date from the
// prop manager's announcements.
class GridInfo : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;  // set in the scene
  int Id = 0;                      // the prop whose counts it shows

  void UpdateCounterText(int id, int time, int maxCount);

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;
};
