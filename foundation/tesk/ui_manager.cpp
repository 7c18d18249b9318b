/*
 * Fills the screen registry and answers lookups in it. Init runs from Awake or from the first
 * Instance call, whichever comes first, and stores the registry for both. Find goes through
 * Instance, and Lookup adds an error line when Find gives none.
 */
#include "foundation/tesk/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Tesk {

UIManager* UIManager::Instance() {
  if (UIManager* live = _instance.get()) return live;
  UIManager* found = engine::FindObjectOfType<UIManager>();
  if (!found) return nullptr;
  // A lookup can come before the registry's own Awake; the Init that Awake runs later then returns
  // at once.
  found->Init();
  _instance = found;
  return found;
}

UIManager* UIManager::Init() {
  // Tests the stored registry, not this one: a second registry that awakes while the first lives
  // stays empty.
  if (_instance) return this;
  _instance = this;

  _panels.clear();
  for (UIPanel* panel : GetComponentsInChildren<UIPanel>(true)) _panels.emplace_back(panel);

  _panelDict.clear();
  for (const engine::Ref<UIPanel>& ref : _panels) {
    UIPanel* panel = ref.get();
    if (panel->addToUIManager) {
      // Such a class inherits its base's key and would take the base's entry in the dictionary; it
      // is logged but still stored.
      if (typeid(*panel) != panel->PanelTypeInfo())
        engine::Log::Errorf("UIManager: a panel class derived from {} has no key of its own (TESK_PANEL)",
                            panel->PanelTypeName());
      // A later screen of the same class replaces an earlier one.
      _panelDict[panel->PanelTypeName()] = ref;
    }
    panel->isShowIng = panel->gameObject().activeInHierarchy();
  }
  return this;
}

UIPanel* UIManager::Find(std::string_view fullName) {
  UIManager* registry = Instance();
  if (!registry) return nullptr;
  auto it = registry->_panelDict.find(fullName);
  return it != registry->_panelDict.end() ? it->second.get() : nullptr;
}

UIPanel* UIManager::Lookup(std::string_view fullName) {
  UIPanel* panel = Find(fullName);
  if (!panel) engine::Log::Errorf("UIManager: panel not found: {}", fullName);
  return panel;
}

void UIManager::ReportUnshown(std::string_view fullName) {
  // Every screen is made from the file named after its class.
  const size_t dot = fullName.rfind('.');
  // "GameUI.GameOverPanel" gives "GameOverPanel"; a name without a point is used whole.
  const std::string_view cls = dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
  engine::Log::Errorf(
      "UIManager: panel not found: {}; its file UI/{}.json did not load or this scene has none, so it cannot be "
      "shown and the flow goes on as if it had closed at once",
      fullName, cls);
}

}  // namespace Tesk
