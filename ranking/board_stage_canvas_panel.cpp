/*
 * Puts the saved province, followed by "队", into the dialog's text at each showing and sends the
 * Next button onward. Awake finds the button and then binds it; a click first leads on and then
 * hides this panel.
 */
#include "ranking/board_stage_canvas_panel.h"

#include "foundation/tromble_scene_loader.h"
#include "ranking/player_profile_prefs.h"
#include "screens/game_pass_canvas_panel.h"

namespace GameUI {

// Looked up at the first call and kept; while the object is not found the result is null and the
// next call searches again.
engine::Text* BoardStageCanvasPanelComponents::GetTargetText() {
  if (!_targetTextText)
    if (engine::GameObject* g = gameObject().Find("Context/Target/TargetText"))
      _targetTextText = g->GetComponent<engine::Text>();
  return _targetTextText.get();
}

void BoardStageCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("Context/NextButton")) NextButtonBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void BoardStageCanvasPanel::LShow() {
  UIPanel::LShow();
  if (engine::Text* t = GetTargetText()) {
    t->richText = false;  // the province may have come from the rank server: shown as plain text
    t->SetText(PlayerProfilePrefs::GetProvince() + "队");
  }
}

void BoardStageCanvasPanel::BindButtonEvent() {
  if (NextButtonBtn) NextButtonBtn->onClick.AddListener([this] { OnNextClick(); });
}

// Static because CloseUnshown takes the same step without a panel instance. Outside the game scene
// it does nothing.
void BoardStageCanvasPanel::LeadOn() {
  if (TrombleSceneLoader::TrombleIsGaming()) GamePassCanvasPanel::ShowPanel({});
}

void BoardStageCanvasPanel::OnNextClick() {
  LeadOn();
  Hide({});
}

}  // namespace GameUI
