#pragma once
// The challenge-mode screen of the menu.
//
// Least body for now: the registered screen; its content comes with the
// collection.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class TrombleAchievementsCanvas : public Tesk::UIPanel {
  TESK_PANEL(TrombleAchievementsCanvas, "GameUI.TrombleAchievementsCanvas")
};

}  // namespace GameUI
