/*
 * Ties seven component classes to the names the engine knows them by, leaving out namespaces:
 * UI::PropBtn is registered as "PropBtn".
 */
#include "props/props_types.h"

#include "engine/assets/serialize.h"
#include "props/guide_canvas.h"
#include "props/guide_manager.h"
#include "props/prop_btn.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"
#include "props/ui_item_tip.h"

void RegisterPropsTypes() {
  // The initialiser of a function-local static runs once, on the first call, so later calls
  // register nothing again.
  static const bool done = [] {
    engine::RegisterComponentType<UI::PropBtn>("PropBtn");
    engine::RegisterComponentType<GameUI::PropPanel>("PropPanel");
    engine::RegisterComponentType<TrombleItemManager>("TrombleItemManager");
    engine::RegisterComponentType<GridInfo>("GridInfo");
    engine::RegisterComponentType<UIItemTip>("UIItemTip");
    engine::RegisterComponentType<GuideManager>("GuideManager");
    engine::RegisterComponentType<GameUI::GuideCanvas>("GuideCanvas");
    return true;
  }();
  (void)done;
}
