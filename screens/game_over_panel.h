#pragma once
// The result dialog, shown with [page, title]: page -1 the fail page, any other the pass page.
//
// Least body for now: the registered screen the level flow opens; its
// content and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class GameOverPanel : public Tesk::UIPanel {
  TESK_PANEL(GameOverPanel, "GameUI.GameOverPanel")
};

}  // namespace GameUI
