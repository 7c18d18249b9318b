#pragma once
// The trophy screen laid over the shelf: the main panel with Back while the
// player browses, the display panel with the win count, Hide and Change
// while one trophy stands at the show point.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

class AchievementCup;

namespace GameUI {

class AchievementCupCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(AchievementCupCanvasComponents, "GameUI.AchievementCupCanvasComponents")
 public:
  engine::Ref<engine::Button> HideButtonBtn;    // "DisplayPanel/HideButton"
  engine::Ref<engine::Button> ChangeButtonBtn;  // "DisplayPanel/ChangeButton"
  engine::Ref<engine::Button> BackButtonBtn;    // "MainPanel/BackButton"

  engine::Text* TipsTextText();    // "DisplayPanel/TipsText"
  engine::Text* ChangeTextText();  // "DisplayPanel/ChangeButton/ChangeText"

  void Awake() override;

 private:
  engine::Ref<engine::Text> tipsText_;
  engine::Ref<engine::Text> changeText_;
};

class TrombleAchievementCupCanvas : public AchievementCupCanvasComponents {
  TESK_PANEL(TrombleAchievementCupCanvas, "GameUI.TrombleAchievementCupCanvas")
 public:
  static constexpr float kBounceSeconds = 0.4f;

  engine::Ref<engine::Transform> displayPanel;
  engine::Ref<engine::Transform> mainPanel;
  engine::Ref<engine::Text> titleText;
  engine::Ref<AchievementCup> achievementCup;
  std::vector<engine::Ref<engine::Transform>> hideObjects;

  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;

  void ShowMainPanel();
  void DisableMainPanel();
  void ShowDisplayPanel(int count);
  void DisableDisplayPanel();
  void ShowAllObjet();
  void HideAllObjet();
  void OnHideButtonClick();
  void OnChangeButtonClick();
  void OnBackButtonClick();
  void OnDisplayButtonShown();

  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace GameUI
