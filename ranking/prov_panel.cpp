/*
 * Finds the hide button and the group buttons by their object paths, then binds a click handler to
 * each one found.
 */
#include "ranking/prov_panel.h"

#include <string>

namespace GameUI {

void ProvPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("HideButton")) HideButtonBtn = g->GetComponent<engine::Button>();
  // Index 0 looks for "Groups/AAButton". A missing button leaves its slot null and the others keep
  // their positions, so the index given to OnGroupButtonClick still matches kGroups.
  for (size_t i = 0; i < kGroups.size(); ++i)
    if (engine::GameObject* g = gameObject().Find(std::string("Groups/") + kGroups[i] + "Button"))
      GroupButtonBtns[i] = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void ProvPanel::BindButtonEvent() {
  if (HideButtonBtn) HideButtonBtn->onClick.AddListener([this] { OnHideClick(); });
  for (size_t i = 0; i < GroupButtonBtns.size(); ++i)
    if (engine::Button* b = GroupButtonBtns[i].get()) b->onClick.AddListener([this, i] { OnGroupButtonClick(i); });
}

}  // namespace GameUI
