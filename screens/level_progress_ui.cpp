/*
 * Paints the progress strip in two passes. ShowLevel numbers the slots and gives them their level
 * icons, then hands a step count to ShowProgress, which sets the slot faces, the boss slot and the
 * bar. ShowProgress also covers the icons of slots far ahead, so it has to run after the icons are
 * set.
 */
#include "screens/level_progress_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "screens/screen_links.h"

namespace GameUI {

namespace {

engine::Image* IconOf(engine::RectTransform& slot) {
  engine::GameObject* icon = slot.gameObject().Find("Icon");
  return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// An index outside the scene's list is logged and gives null, so a short radios list does not read
// out of bounds.
std::shared_ptr<engine::Sprite> LevelProgressUI::Radio(int index) const {
  if (index < 0 || index >= static_cast<int>(radios.size())) {
    engine::Log::Errorf("LevelProgressUI: no face {}", index);
    return nullptr;
  }
  return radios[static_cast<size_t>(index)].shared();
}

void LevelProgressUI::ShowLevel(int startLevel, int curlevel, bool isBossChange,
                                const std::vector<int32_t>& iconNames) {
  // Undoes HidePanel, which switches the strip off for challenge levels.
  gameObject().SetActive(true);
  for (size_t i = 0; i < levelItemRects.size(); ++i) {
    engine::RectTransform* slot = levelItemRects[i].get();
    if (!slot) continue;
    // Our own numbers: no markup to read.
    if (engine::Text* number = slot->gameObject().GetComponentInChildren<engine::Text>(true)) {
      number->richText = false;
      number->SetText(std::to_string(startLevel + static_cast<int>(i)));
    }
  }
  // Slots past the end of a short list keep the icons they had.
  const size_t n = std::min(iconNames.size(), levelItemRects.size());
  for (size_t i = 0; i < n; ++i) {
    engine::RectTransform* slot = levelItemRects[i].get();
    engine::Image* icon = slot ? IconOf(*slot) : nullptr;
    if (!icon) continue;
    // An id without a picture, or a picture that will not load, shows none.
    if (std::shared_ptr<engine::Sprite> sprite = ScreenLinks::LevelIcon(iconNames[i])) {
      icon->SetSprite(std::move(sprite));
      // An earlier call may have disabled this icon for want of a picture.
      icon->SetEnabled(true);
    } else {
      icon->SetEnabled(false);
    }
  }
  // Level 7 in the block starting at 6 gives count 1: slots 0 and 1 are reached, slot 2 keeps its
  // icon, slots 3 and 4 get whatIcon. The boss count of 6 marks all five slots reached and covers
  // none.
  ShowProgress(isBossChange ? kBossCount : curlevel - startLevel);
}

void LevelProgressUI::ShowProgress(int count) {
  engine::Log::Info(fmt::format("当前解锁进度{}", count));
  const bool boss = count == kBossCount;
  if (engine::RectTransform* bossSlot = bossItemRect.get()) {
    if (engine::GameObject* r1 = bossSlot->gameObject().Find("r1"))
      if (engine::Image* marker = r1->GetComponent<engine::Image>()) marker->SetSprite(Radio(boss ? 3 : 2));
    if (engine::Image* face = bossSlot->gameObject().GetComponent<engine::Image>()) face->SetSprite(Radio(boss ? 4 : 0));
  }
  for (size_t i = 0; i < levelItemRects.size(); ++i) {
    engine::RectTransform* slot = levelItemRects[i].get();
    if (!slot) continue;
    const int at = static_cast<int>(i);
    if (at > count + 1)
      if (engine::Image* icon = IconOf(*slot)) icon->SetSprite(whatIcon.shared());
    if (engine::Image* face = slot->gameObject().GetComponent<engine::Image>()) face->SetSprite(Radio(at <= count ? 1 : 0));
  }
  // Five levels have four gaps, so the fifth level (count 4) fills the bar; the boss count would
  // give 1.5 and is clamped to 1.
  if (engine::Image* bar = fillImage.get()) bar->SetFillAmount(std::clamp(count * 0.25f, 0.0f, 1.0f));
}

void LevelProgressUI::HidePanel() { gameObject().SetActive(false); }

void LevelProgressUI::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "fillImage", fillImage);
  engine::Field(v, "radios", radios);
  engine::Field(v, "levelItemRects", levelItemRects);
  engine::Field(v, "bossItemRect", bossItemRect);
  engine::Field(v, "whatIcon", whatIcon);
}

}  // namespace GameUI
