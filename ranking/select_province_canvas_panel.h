#pragma once
// The province picker: a player without a province picks one of 34; the
// choice is stored and the player logs in at the rank server. In the game
// scene the team dialog follows.
//
// In the menu the tip under the parade is rewritten with the province's rank.
// Each opening starts with no province chosen and OK disabled.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "foundation/tesk/ui_manager.h"
#include "ranking/ranking_data_access.h"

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
  Orlen::RankingDictionary<std::string, std::any>::ListenerId _tipListener = 0;

  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;

  void OnConfirmProvince();
  void OnCloseClick() { Hide({}); }
  void OnProvinceToggle(bool isOn);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  // Writes the menu's tip with the province's rank, again when the standings come.
  void UpdateMenuTip(const std::string& name);
  // The 1-based place of the province in the standings; 0 when absent.
  static int MenuRankOf(const std::string& name);
  static std::string TextOf(const engine::Toggle& toggle);
};

}  // namespace GameUI
