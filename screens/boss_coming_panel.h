#pragma once
// The boss-coming banner; hiding it starts the level.
//
// Least body for now: the registered screen the level flow opens; its
// content and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class BossComingPanel : public Tesk::UIPanel {
  TESK_PANEL(BossComingPanel, "GameUI.BossComingPanel")
};

}  // namespace GameUI
