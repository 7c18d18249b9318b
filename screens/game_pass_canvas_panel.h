#pragma once
// The level-passed dialog; its next button goes on to the next level.
//
// Least body for now: the registered screen the level flow opens; its
// content and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class GamePassCanvasPanel : public Tesk::UIPanel {
  TESK_PANEL(GamePassCanvasPanel, "GameUI.GamePassCanvasPanel")
};

}  // namespace GameUI
