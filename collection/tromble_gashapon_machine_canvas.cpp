/*
 * Finds the three child panels on waking, then on showing reads entry 0 of the argument list and
 * hands the whole list to the panel it names. A key without a panel, or a show that leaves none of
 * the three active, falls back to the machine panel.
 */
#include "collection/tromble_gashapon_machine_canvas.h"

#include "engine/core/log.h"

void GashaponMachineCanvasComponents::Awake() {
  UIPanel::Awake();
  BindButtonEvent();
}

void TrombleGashaponMachineCanvas::Awake() {
  auto child = [this](const char* name) {
    engine::GameObject* g = gameObject().Find(name);
    return engine::Ref<Tesk::UIPanel>(g ? g->GetComponent<Tesk::UIPanel>() : nullptr);
  };
  if (!gashaponMachinePanel) gashaponMachinePanel = child("GashaponMachinePanel");
  if (!gashaponCollectionPanel) gashaponCollectionPanel = child("GashaponCollectionPanel");
  if (!gashaponSharePanel) gashaponSharePanel = child("GashaponSharePanel");
  GashaponMachineCanvasComponents::Awake();
}

std::string TrombleGashaponMachineCanvas::KeyOf(const std::vector<std::any>& args) {
  if (args.empty()) return {};
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
  // exact, so text held as any type but these two counts as no key.
  if (const auto* s = std::any_cast<std::string>(&args[0])) return *s;
  if (const auto* c = std::any_cast<const char*>(&args[0])) return *c ? std::string(*c) : std::string();
  return {};
}

void TrombleGashaponMachineCanvas::LShow() {
  UIPanel::LShow();
  std::string key = KeyOf(Args);
  Tesk::UIPanel* panel = nullptr;
  if (key == PANEL_GashaponCollectionPanel) panel = gashaponCollectionPanel.get();
  else if (key == PANEL_GashaponSharePanel) panel = gashaponSharePanel.get();
  else if (key == PANEL_GashaponMachinePanel) panel = gashaponMachinePanel.get();
  // Reached both by an unknown key and by a known key whose panel was not found on waking.
  if (!panel) {
    engine::Log::Warningf("capsule screen: no panel for the key \"{}\", the machine opens", key);
    panel = gashaponMachinePanel.get();
    if (panel) {
      panel->Show({std::string(PANEL_GashaponMachinePanel)});
      return;
    }
    engine::Log::Error("capsule screen: the machine panel is missing");
    return;
  }
  // The list goes on with its key still in entry 0, so a panel's own arguments start at entry 1.
  panel->Show(Args);
  // A panel that refused its arguments (stale ones kept from an earlier show,
  // say) must not leave an empty canvas without a way back.
  auto shown = [](const engine::Ref<Tesk::UIPanel>& p) { return p && p->gameObject().activeSelf(); };
  if (!shown(gashaponMachinePanel) && !shown(gashaponCollectionPanel) && !shown(gashaponSharePanel) &&
      gashaponMachinePanel) {
    engine::Log::Warningf("capsule screen: the panel of \"{}\" did not open, the machine opens", key);
    gashaponMachinePanel->Show({std::string(PANEL_GashaponMachinePanel)});
  }
}
