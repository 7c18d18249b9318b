#pragma once
// The settings dialog of both scenes.
//
// Least body for now: the registered screen the developer panel closes; its
// switches and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class TrombleSettingPanel : public Tesk::UIPanel {
  TESK_PANEL(TrombleSettingPanel, "GameUI.TrombleSettingPanel")
};

}  // namespace GameUI
