#pragma once
// The side-bar gift prompt: tells the player about the host's side-bar entry
// and offers to go there. Shown with one flag: whether the game was opened
// from the side bar. Its only visible change is the OK button's label.
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class FreeGiftCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(FreeGiftCanvasComponents, "GameUI.FreeGiftCanvasComponents")
 public:
  // Kept for the layout's sake; nothing fills or reads them.
  engine::Ref<engine::Image> _bgImg;
  engine::Ref<engine::Image> _contextImg;
  engine::Ref<engine::Image> _titleImgImg;
  engine::Ref<engine::Text> _titleTextText;
  engine::Ref<engine::Image> _closeButtonImg;
  engine::Ref<engine::Button> CloseButtonBtn;  // "Context/CloseButton"
  engine::Ref<engine::Text> _tipTextText;
  engine::Ref<engine::Image> _bodyImgImg;
  engine::Ref<engine::Image> _oKBtnImg;
  engine::Ref<engine::Button> OKBtnBtn;  // "Context/OKBtn"
  engine::Ref<engine::Text> _okTextText;

  // "Context/OKBtn/OkText", looked up on first use and kept.
  engine::Text* OkTextText();

  void Awake() override;
};

class FreeGiftCanvas : public FreeGiftCanvasComponents {
  TESK_PANEL(FreeGiftCanvas, "GameUI.FreeGiftCanvas")
 public:
  static constexpr const char* kTryAgainLabel = "再次尝试";
  static constexpr const char* kGoToSideBarLabel = "前往侧边栏";

  void LShow() override;
  void BindButtonEvent() override;

  void OnOkClick();
  void OnCloseClick();
  void OnSideBarSuccess();
  void OnSideBarComplete();
};

}  // namespace GameUI
