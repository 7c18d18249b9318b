/*
 * Binds the dialog's two buttons once Awake has looked them up, leaving a missing one unbound, and
 * turns OK into a request for the main scene with an empty argument.
 */
#include "collection/gashapon_tips_panel.h"

#include "engine/core/log.h"
#include "foundation/tromble_scene_loader.h"

void GashaponTipsPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("OKBtn")) OKBtnBtn = g->GetComponent<engine::Button>();
  if (engine::GameObject* g = gameObject().Find("CloseBtn")) CloseBtnBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void GashaponTipsPanel::BindButtonEvent() {
  if (OKBtnBtn) OKBtnBtn->onClick.AddListener([this] { OnOKBtnClick(); });
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseBtnClick(); });
}

void GashaponTipsPanel::OnOKBtnClick() {
  // Comes first, so the dialog closes even when no loader exists.
  Hide({});
  if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({});
  else engine::Log::Error("coin tips: no scene loader, the level cannot start");
}
