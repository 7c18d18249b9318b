#pragma once
// The city map screen.
//
// Least body for now: its close button and the action run when it hides.
// Shown with no arguments it is the plain view; with [target lit count (int),
// action (std::function<void()>)] the after-level view, whose action runs when
// the map hides. The map itself and its light-up come with the collection.
#include <functional>

#include "engine/ui/button.h"
#include "foundation/tesk/ui_manager.h"

class CityMapCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(CityMapCanvasComponents, "CityMapCanvasComponents")
 public:
  engine::Ref<engine::Button> CloseBtnBtn;  // "Context/CloseBtn"

  void Awake() override;
};

class CityMapCanvas : public CityMapCanvasComponents {
  TESK_PANEL(CityMapCanvas, "CityMapCanvas")
 public:
  std::function<void()> hideAction;

  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;
  void OnCloseButtonClick() { Hide({}); }
};
