#pragma once
// The prop offer dialog.
//
// Minimal for now: its showing flag, the arguments it was shown with and the
// static entry points. The panel library lookup, offers and buttons come with
// the props screens.
#include <any>
#include <vector>

#include "engine/engine.h"

class PropPanel : public engine::Behaviour {
 public:
  bool isShowing = false;
  std::vector<std::any> Args;  // [prop id] from a HUD prop button
  std::any hideArg;

  // Shows the scene's prop dialog with the arguments; none when the scene has none.
  static PropPanel* ShowPanel(std::vector<std::any> args) {
    PropPanel* panel = engine::FindObjectOfType<PropPanel>(true);
    if (!panel) return nullptr;
    if (!args.empty()) panel->Args = std::move(args);
    panel->isShowing = true;
    return panel;
  }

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
