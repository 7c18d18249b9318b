/*
 * Picks the OK button's label from the side-bar flag and handles the prompt's two buttons. OK asks
 * the host SDK to open its side bar; success shows the prompt again with the flag set, and
 * completion hides it.
 */
#include "screens/free_gift_canvas.h"

#include "engine/core/log.h"
#include "platform/orlen_sdk.h"
#include "screens/screen_controls.h"

namespace GameUI {

engine::Text* FreeGiftCanvasComponents::OkTextText() {
  return ScreenControls::Find(gameObject(), "Context/OKBtn/OkText", _okTextText);
}

void FreeGiftCanvasComponents::Awake() {
  UIPanel::Awake();
  ScreenControls::Find(gameObject(), "Context/CloseButton", CloseButtonBtn);
  ScreenControls::Find(gameObject(), "Context/OKBtn", OKBtnBtn);
  BindButtonEvent();
}

void FreeGiftCanvas::LShow() {
  UIPanel::LShow();
  // Every caller passes the flag; a show without one reads as "not from the
  // side bar" rather than reading nothing.
  if (Args.empty() || !Args[0].has_value() || Args[0].type() != typeid(bool))
    engine::Log::Warning("FreeGiftCanvas: shown without its side-bar flag; read as false");
  const bool fromSideBar = ArgAt<bool>(0, false);
  if (engine::Text* label = OkTextText()) label->SetText(fromSideBar ? kTryAgainLabel : kGoToSideBarLabel);
}

void FreeGiftCanvas::BindButtonEvent() {
  if (CloseButtonBtn) CloseButtonBtn->onClick.AddListener([this] { OnCloseClick(); });
  if (OKBtnBtn) OKBtnBtn->onClick.AddListener([this] { OnOkClick(); });
}

void FreeGiftCanvas::OnOkClick() {
  Orlen::ISideBarSDK* sideBar = Orlen::SDK::SideBar();
  // Where the host offers no side bar, the click does nothing and the prompt stays open.
  if (!sideBar) return;
  // The callbacks test this reference before use, because the host may answer after the panel is
  // gone.
  engine::Ref<FreeGiftCanvas> self = this;
  sideBar->NavigateToSceneSideBar([self] { if (self) self->OnSideBarSuccess(); },
                                  [self] { if (self) self->OnSideBarComplete(); }, nullptr);
}

// Showing again with true runs LShow once more, which changes the label to kTryAgainLabel.
void FreeGiftCanvas::OnSideBarSuccess() { Show({true}); }

void FreeGiftCanvas::OnSideBarComplete() { Hide({}); }

void FreeGiftCanvas::OnCloseClick() { Hide({}); }

}  // namespace GameUI
