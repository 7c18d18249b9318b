#pragma once
// The province team dialog after the province picker in the game scene: it
// names the player's team, and Next leads on to the level-passed dialog.
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class BoardStageCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(BoardStageCanvasPanelComponents, "GameUI.BoardStageCanvasPanelComponents")
 public:
  engine::Ref<engine::Button> NextButtonBtn;  // "Context/NextButton"
  engine::Ref<engine::Text> _targetTextText;

  engine::Text* GetTargetText();
  void Awake() override;
};

class BoardStageCanvasPanel : public BoardStageCanvasPanelComponents {
  TESK_PANEL(BoardStageCanvasPanel, "GameUI.BoardStageCanvasPanel")
 public:
  void LShow() override;
  void BindButtonEvent() override;
  void OnNextClick();
  // Where Next leads: the level-passed dialog, in the game scene.
  static void LeadOn();
  static void CloseUnshown(const std::vector<std::any>&) { LeadOn(); }
};

}  // namespace GameUI
