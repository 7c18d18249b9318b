#pragma once
// The province picker; in the game scene its confirm button leads on to the
// province group dialog and from there to the level-passed dialog.
//
// Least body for now: the registered screen; its list and buttons come with
// the rankings.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class TrombleSelectProvinceCanvasPanel : public Tesk::UIPanel {
  TESK_PANEL(TrombleSelectProvinceCanvasPanel, "GameUI.TrombleSelectProvinceCanvasPanel")
};

}  // namespace GameUI
