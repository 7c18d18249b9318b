#pragma once
// The prop offer dialog.
//
// Minimal for now: its showing flag and the static hide entry point. The
// panel library lookup, offers and buttons come with the props screens.
#include <any>

#include "engine/engine.h"

class PropPanel : public engine::Behaviour {
 public:
  bool isShowing = false;
  std::any hideArg;

  // Hides the scene's prop dialog (also when it was not shown); returns it, or
  // none when the scene has none.
  static PropPanel* HidePanel(std::any arg = {}) {
    PropPanel* panel = engine::FindObjectOfType<PropPanel>(true);
    if (!panel) return nullptr;
    panel->hideArg = std::move(arg);
    panel->isShowing = false;
    return panel;
  }
};
