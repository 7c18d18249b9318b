#pragma once
// The level-up banner; it closes itself and starts the level.
//
// Least body for now: the registered screen the level flow opens; its
// content and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class UpgradeLevelCanvas : public Tesk::UIPanel {
  TESK_PANEL(UpgradeLevelCanvas, "GameUI.UpgradeLevelCanvas")
};

}  // namespace GameUI
