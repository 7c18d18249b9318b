/*
 * Drives a screen through Show and Hide, which set the state and a new showing number before they
 * switch the object. Callbacks bound through WhileShowing compare that number when they answer.
 */
#include "foundation/tesk/ui_panel.h"

#include <utility>

#include "engine/assets/serialize.h"
#include "engine/core/log.h"

namespace Tesk {

void UIPanel::Awake() {
  panelRect = GetComponent<engine::RectTransform>();
  isShowIng = true;
}

void UIPanel::LShow() { gameObject().SetActive(true); }

void UIPanel::LHide() {
  gameObject().SetActive(false);
  InvokeHideAction();
}

UIPanel* UIPanel::Show(std::vector<std::any> args) {
  // An empty list keeps the arguments of the last Show that had some.
  if (!args.empty()) Args = std::move(args);
  isShowIng = true;
  ++showToken_;
  onShow_ = nullptr;
  onHide_ = nullptr;
  LShow();
  return this;
}

UIPanel* UIPanel::Hide(std::any arg) {
  hideArg = std::move(arg);
  isShowIng = false;
  // Raised before LHide, so the hide callback already finds this showing over. Shown as 5, hidden
  // as 6, shown again as 7: an answer bound to 5 stays stale.
  ++showToken_;
  LHide();
  return this;
}

bool UIPanel::StillShowing(const UIPanel* panel, int token, const std::string& lateLine) {
  // A null panel is a screen destroyed in the meantime and counts as no longer showing.
  if (panel && panel->IsStillShowing(token)) return true;
  if (!lateLine.empty()) engine::Log::Warning(lateLine);
  return false;
}

UIPanel* UIPanel::OnPanelShow(ShowAction action) {
  onShow_ = std::move(action);
  return this;
}

UIPanel* UIPanel::OnPanelHide(HideAction action) {
  onHide_ = std::move(action);
  return this;
}

void UIPanel::InvokeShowAction() {
  // A copy: the callback may show the screen again, which clears the original.
  if (ShowAction action = onShow_) action();
}

void UIPanel::InvokeHideAction() {
  // Called through a copy, because the callback may show the screen again and Show resets onHide_
  // while it runs.
  if (HideAction action = onHide_) action(hideArg);
}

void UIPanel::Serialize(engine::FieldVisitor& v) { engine::Field(v, "addToUIManager", addToUIManager); }

}  // namespace Tesk
