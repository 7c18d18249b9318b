#include "props/props_types.h"

#include "engine/serialize.h"
#include "props/prop_btn.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"
#include "props/ui_item_tip.h"

void RegisterPropsTypes() {
  static const bool done = [] {
    engine::RegisterComponentType<UI::PropBtn>("PropBtn");
    engine::RegisterComponentType<GameUI::PropPanel>("PropPanel");
    engine::RegisterComponentType<TrombleItemManager>("TrombleItemManager");
    engine::RegisterComponentType<GridInfo>("GridInfo");
    engine::RegisterComponentType<UIItemTip>("UIItemTip");
    return true;
  }();
  (void)done;
}
