#pragma once
// The province team dialog shown after the province picker.
//
// Least body for now: the screen and its registry key; its texts and its
// Next button (which leads on to the level-passed dialog in the game scene)
// come with the rankings.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class BoardStageCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(BoardStageCanvasPanelComponents, "GameUI.BoardStageCanvasPanelComponents")
 public:
  void Awake() override {
    UIPanel::Awake();
    BindButtonEvent();
  }
};

class BoardStageCanvasPanel : public BoardStageCanvasPanelComponents {
  TESK_PANEL(BoardStageCanvasPanel, "GameUI.BoardStageCanvasPanel")
};

}  // namespace GameUI
