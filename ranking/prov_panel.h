#pragma once
// The province group dialog: nine group buttons with no action of their own
// and a button that hides it. Nothing opens it yet.
#include <array>

#include "engine/ui/button.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class ProvPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(ProvPanelComponents, "GameUI.ProvPanelComponents")
 public:
  static constexpr std::array<const char*, 9> kGroups = {"AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI"};
  engine::Ref<engine::Button> HideButtonBtn;         // "HideButton"
  std::array<engine::Ref<engine::Button>, 9> GroupButtonBtns;  // "Groups/<group>Button", AA first
  void Awake() override;
};

class ProvPanel : public ProvPanelComponents {
  TESK_PANEL(ProvPanel, "GameUI.ProvPanel")
 public:
  void BindButtonEvent() override;
  void OnHideClick() { Hide({}); }
  void OnGroupButtonClick(size_t /*group*/) {}  // the groups have no action yet
};

}  // namespace GameUI
