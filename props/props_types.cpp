#include "props/props_types.h"

#include "engine/serialize.h"
#include "props/prop_btn.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"

void RegisterPropsTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<UI::PropBtn>("PropBtn");
    engine::RegisterComponentType<GameUI::PropPanel>("PropPanel");
    engine::RegisterComponentType<TrombleItemManager>("TrombleItemManager");
    return true;
  }();
  (void)done;
}
