/*
 * Registers the panel library's four component classes under fixed strings. The function-local
 * static runs the registration on the first call and turns later calls into no-ops, so several
 * callers may ask for it.
 */
#include "foundation/tesk/tesk_types.h"

#include "engine/assets/serialize.h"
#include "foundation/tesk/ui_manager.h"
#include "foundation/tesk/ui_panel.h"

namespace Tesk {

void UIPanelScriptNameSet::Serialize(engine::FieldVisitor& v) { engine::Field(v, "scriptName", scriptName); }

void RegisterTeskTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<UIManager>("UIManager");
    engine::RegisterComponentType<UIPanel>("UIPanel");
    engine::RegisterComponentType<UIPanelIgnoreComponent>("UIPanelIgnoreComponent");
    engine::RegisterComponentType<UIPanelScriptNameSet>("UIPanelScriptNameSet");
    return true;
  }();
  (void)done;
}

}  // namespace Tesk
