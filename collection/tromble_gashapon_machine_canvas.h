#pragma once
// The capsule screen of the menu: one canvas over the machine panel, the
// album and the item share panel. Every opening goes through
// TrombleGashaponMachineCanvas::ShowPanel with entry 0 naming the panel
// (a std::string or a C string) and that panel's arguments after it:
//
//   TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponMachinePanel)});
//
// A key that names none of the three, or a panel that refuses its
// arguments while no other is up, opens the machine panel, whose back button
// leads out, rather than an empty canvas without a way back.
#include <string>

#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"

class GashaponMachineCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GashaponMachineCanvasComponents, "GashaponMachineCanvasComponents")
 public:
  engine::Ref<engine::RectTransform> _gashaponMachineRect;
  void Awake() override;
};

class TrombleGashaponMachineCanvas : public GashaponMachineCanvasComponents {
  TESK_PANEL(TrombleGashaponMachineCanvas, "TrombleGashaponMachineCanvas")
 public:
  static constexpr const char* PANEL_GashaponMachinePanel = "PANEL_GashaponMachinePanel";
  static constexpr const char* PANEL_GashaponCollectionPanel = "PANEL_GashaponCollectionPanel";
  static constexpr const char* PANEL_GashaponSharePanel = "PANEL_GashaponSharePanel";

  // Children of the same names unless the scene sets them.
  engine::Ref<Tesk::UIPanel> gashaponMachinePanel;
  engine::Ref<Tesk::UIPanel> gashaponSharePanel;
  engine::Ref<Tesk::UIPanel> gashaponCollectionPanel;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override {}

  // Entry 0 of an argument list as text; empty when it is none.
  static std::string KeyOf(const std::vector<std::any>& args);
};
