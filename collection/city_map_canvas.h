#pragma once
// The city map screen. Shown with no arguments it is the menu view; shown
// with [int targetLitCount, std::function<void()> onClosed] it lights the
// stations up to the target and runs onClosed once when it hides.
//
// Least body for now: the registered screen; its views come with the
// collection.
#include <functional>

#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class CityMapCanvas : public Tesk::UIPanel {
  TESK_PANEL(CityMapCanvas, "GameUI.CityMapCanvas")

 public:
  using ClosedAction = std::function<void()>;
};

}  // namespace GameUI
