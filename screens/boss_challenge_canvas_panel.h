#pragma once
// The boss-incoming dialog; its buttons go on to the next level with or without the boss.
//
// Least body for now: the registered screen the level flow opens; its
// content and buttons come with the game screens.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class BossChallengeCanvasPanel : public Tesk::UIPanel {
  TESK_PANEL(BossChallengeCanvasPanel, "GameUI.BossChallengeCanvasPanel")
};

}  // namespace GameUI
