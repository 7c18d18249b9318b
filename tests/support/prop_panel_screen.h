#pragma once
// The game scene's prop offer dialog, copied from its template as the game
// scene does, for fixtures that build a scene of their own.
#include "engine/assets/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"
#include "props/prop_panel.h"
#include "props/props_types.h"

// The dialog under parent (inactive, as in the game); none when the template
// cannot be loaded. Register it by adding the parent's UIManager afterwards.
inline GameUI::PropPanel* InstantiatePropPanel(engine::GameObject& parent) {
  RegisterPropsTypes();
  std::shared_ptr<engine::Template> t = engine::Template::Load("UI/PropPanel");
  engine::GameObject* g = t ? engine::Instantiate(*t, &parent) : nullptr;
  return g ? g->GetComponent<GameUI::PropPanel>() : nullptr;
}

// The dialog on a canvas of its own with a registry, for scenes without screens.
inline GameUI::PropPanel* MakePropPanelScreen() {
  engine::GameObject* ui = engine::GameObject::Create("PropUI");
  ui->AddComponent<engine::RectTransform>();
  ui->AddComponent<engine::Canvas>();
  GameUI::PropPanel* panel = InstantiatePropPanel(*ui);
  // The newest scene's registry serves, also while an older test world lives on.
  Tesk::UIManager::_instance = nullptr;
  ui->AddComponent<Tesk::UIManager>();
  return panel;
}
