#pragma once
// The not-enough-coins dialog of the capsule machine: OK starts a level of
// the normal mode, where coins are earned; close only closes.
#include "engine/ui/button.h"
#include "foundation/tesk/ui_manager.h"

class GashaponTipsPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GashaponTipsPanelComponents, "GashaponTipsPanelComponents")
 public:
  engine::Ref<engine::Button> OKBtnBtn;     // "OKBtn"
  engine::Ref<engine::Button> CloseBtnBtn;  // "CloseBtn"
  void Awake() override;
};

class GashaponTipsPanel : public GashaponTipsPanelComponents {
  TESK_PANEL(GashaponTipsPanel, "GashaponTipsPanel")
 public:
  void BindButtonEvent() override;
  void OnOKBtnClick();
  void OnCloseBtnClick() { Hide({}); }
};
