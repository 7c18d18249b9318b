#pragma once
// The province picker: a player without a province picks one of 34; the
// choice is stored and the player logs in at the rank server. In the game
// scene the team dialog follows.
//
// The menu's parade tip is not made here yet.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class SelectProvinceCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(SelectProvinceCanvasPanelComponents, "GameUI.SelectProvinceCanvasPanelComponents")
 public:
  engine::Ref<engine::Button> OkBtnBtn;     // "background/OkBtn"
  engine::Ref<engine::Button> CloseBtnBtn;  // "background/CloseBtn"
  engine::Ref<engine::RectTransform> _contentRect;

  engine::RectTransform* GetContentRect();
  void Awake() override;
};

class TrombleSelectProvinceCanvasPanel : public SelectProvinceCanvasPanelComponents {
  TESK_PANEL(TrombleSelectProvinceCanvasPanel, "GameUI.TrombleSelectProvinceCanvasPanel")
 public:
  static constexpr float kRowHeight = 113;
  static constexpr float kMargin = 20;
  static const std::array<const char*, 34> provinceNames;

  engine::Ref<engine::Toggle> toggleTemplate;  // set in the scene
  int selectIndex = 0;
  engine::Ref<engine::ToggleGroup> toggleGroup;
  std::vector<engine::Ref<engine::Toggle>> toggles;
  bool _isShow = false;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;

  void OnConfirmProvince();
  void OnCloseClick() { Hide({}); }
  void OnProvinceToggle(bool isOn);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  static std::string TextOf(const engine::Toggle& toggle);
};

}  // namespace GameUI
