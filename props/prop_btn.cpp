/*
 * Puts a prop button's scene settings into its controls and passes its clicks on, and keeps a
 * counter label in step with the prop manager's UpdateText announcements. A label hears the
 * announcements for all props and drops those whose id is not its own.
 */
#include "props/prop_btn.h"

#include <fmt/format.h>

#include "foundation/game_manager.h"
#include "props/tromble_item_manager.h"

namespace UI {

void PropBtn::ApplySettings() {
  if (std::shared_ptr<engine::Sprite> s = iconSprite.shared(); s && _icon) _icon->SetSprite(s);
  if (describeText) describeText->SetText(describe);
  if (std::shared_ptr<engine::Sprite> s = backgroundSprite.shared(); s && bgIcon) bgIcon->SetSprite(s);
}

void PropBtn::Awake() {
  ApplySettings();
  // OnBtnClick looks at onClickEvent when the click comes, so the HUD may set that callback after
  // this has run.
  if (button) button->onClick.AddListener([this] { OnBtnClick(); });
}

void PropBtn::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "button", button);
  engine::Field(v, "iconSprite", iconSprite);
  engine::Field(v, "backgroundSprite", backgroundSprite);
  engine::Field(v, "describe", describe);
  engine::Field(v, "propID", propID);
  engine::Field(v, "_icon", _icon);
  engine::Field(v, "bgIcon", bgIcon);
  engine::Field(v, "describeText", describeText);
  engine::Field(v, "_addIcon", _addIcon);
}

}  // namespace UI

void GridInfo::UpdateCounterText(int id, int time, int maxCount) {
  if (id != Id) return;
  engine::Text* label = text.get();
  if (!label) return;
  if (GameManager::IsDevelopMode) {
    label->SetEnabled(false);
    return;
  }
  label->SetText(fmt::format("{0} / {1}", time, maxCount));
}

void GridInfo::Awake() {
  // Runs before the manager is looked up, so the label reads "0 / 0", or is hidden in develop
  // mode, even when there is nothing to listen to.
  UpdateCounterText(Id, 0, 0);
  TrombleItemManager* items = TrombleItemManager::Instance();
  if (!items) {
    engine::Log::Warning("GridInfo: no prop manager in the scene; the counter stays at 0");
    return;
  }
  // The manager keeps the listener, so it goes through a handle that is checked on each call
  // instead of a bare this.
  engine::Ref<GridInfo> self(this);
  items->UpdateText.AddListener([self](int id, int time, int maxCount) {
    if (GridInfo* info = self.get()) info->UpdateCounterText(id, time, maxCount);
  });
}

void GridInfo::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "text", text);
  engine::Field(v, "Id", Id);
}
