#pragma once
// The main panel of the menu scene: six buttons and the regional-rank tip
// line over the menu backdrop. It decides nothing about play: each button
// hands over to a screen or service. It is active for as long as the menu
// scene lives; no code shows or hides it, but shown or hidden through its
// statics it marks the menu camera's panel flag as the other menu panels do.
//
// The skin dialog and the province ranking are reached by their registry
// keys. Without the menu's parade controller and camera controller the
// locate button works with rank 0: only the province picker may open, and
// the button is usable again at once.
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class MainScenePanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(MainScenePanelComponents, "GameUI.MainScenePanelComponents")
 public:
  // The image and text caches besides the buttons and the tip are kept for
  // the layout's sake; nothing fills or reads them.
  engine::Ref<engine::Image> _settingBtnImg;
  engine::Ref<engine::Button> SettingBtnBtn;  // "SettingBtn"
  engine::Ref<engine::Image> _skinButtonImg;
  engine::Ref<engine::Button> SkinButtonBtn;  // "SkinButton"
  engine::Ref<engine::Text> _skinTextText;
  engine::Ref<engine::Image> _locatButtonImg;
  engine::Ref<engine::Button> LocatButtonBtn;  // "LocatButton"
  engine::Ref<engine::Text> _localTextText;
  engine::Ref<engine::Image> _startButtonImg;
  engine::Ref<engine::Button> StartButtonBtn;  // "StartButton"
  engine::Ref<engine::Text> _startButtonTextText;
  engine::Ref<engine::Image> _provinceRankButtonImg;
  engine::Ref<engine::Button> ProvinceRankButtonBtn;  // "ProvinceRankButton"
  engine::Ref<engine::Text> _provinceRankButtonTextText;
  engine::Ref<engine::Image> _provinceRankButtonImageImg;
  engine::Ref<engine::Image> _levelRankButtonImg;
  engine::Ref<engine::Button> LevelRankButtonBtn;  // "LevelRankButton"
  engine::Ref<engine::Text> _levelRankButtonTextText;
  engine::Ref<engine::Image> _levelRankButtonImageImg;
  engine::Ref<engine::Text> _tipTextText;

  // "TipText", looked up on first use and kept.
  engine::Text* TipTextText();

  // The panel base's creation, then the six buttons by path, then BindButtonEvent.
  void Awake() override;
};

class TrombleMainScenePanel : public MainScenePanelComponents {
  TESK_PANEL(TrombleMainScenePanel, "GameUI.TrombleMainScenePanel")
 public:
  static constexpr const char* kNoRegionTip = "您还没有加入地区";
  static constexpr const char* kLevelRankTitle = "关卡挑战排行榜";
  // Registry keys of the screens two of the buttons open.
  static constexpr const char* kSkinScreen = "GameUI.TrombleSkinPanel";
  static constexpr const char* kProvinceRankScreen = "GameUI.RankingCanvasPanel";

  // The tip line for a 1-based regional rank, or for 0 (no region).
  static std::string TipFor(int rankId);

  // Then hides the level rank button off the Douyin host, for good.
  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;

  void TrombleUpdateTipText(int rankId);

  void OnSettingClick();
  void OnSkinClick();
  void OnLocateClick();
  void OnStartClick();
  void OnProvinceRankClick();
  void OnLevelRankClick();
  void OnLocateDone();
};

}  // namespace GameUI
