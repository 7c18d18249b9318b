#pragma once
// The boss result dialog, shown with [won].
//
// Least body for now: the registered screen the level flow opens; its
// content and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class TrombleBossChallengePassCanvasPanel : public Tesk::UIPanel {
  TESK_PANEL(TrombleBossChallengePassCanvasPanel, "GameUI.TrombleBossChallengePassCanvasPanel")
};

}  // namespace GameUI
