#pragma once
// The province picker.
//
// Least body for now: the screen and its registry key; the province list,
// the confirmation and the rank-server login come with the rankings.
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class SelectProvinceCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(SelectProvinceCanvasPanelComponents, "GameUI.SelectProvinceCanvasPanelComponents")
 public:
  void Awake() override {
    UIPanel::Awake();
    BindButtonEvent();
  }
};

class TrombleSelectProvinceCanvasPanel : public SelectProvinceCanvasPanelComponents {
  TESK_PANEL(TrombleSelectProvinceCanvasPanel, "GameUI.TrombleSelectProvinceCanvasPanel")
};

}  // namespace GameUI
