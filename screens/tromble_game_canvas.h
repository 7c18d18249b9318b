#pragma once
// The in-level HUD: level number, passengers still to carry, the countdown,
// three prop buttons, the city button and, in boss levels, the boss and lock
// masks. GameManager keeps it from the scene's start and calls its updates as
// the play state changes; it decides nothing about play.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/game_state.h"
#include "foundation/tesk/ui_manager.h"

namespace UI {
class PropBtn;
}

namespace GameUI {

class BossComingPanel;
class LevelProgressUI;

class GameCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GameCanvasComponents, "GameUI.GameCanvasComponents")
 public:
  engine::Ref<engine::Button> SettingBtnBtn;  // "SettingBtn"
  engine::Ref<engine::Text> _levelTextText;
  engine::Ref<engine::Text> _timeTextText;
  engine::Ref<engine::Text> _peopleCountText;

  engine::Text* LevelTextText();
  engine::Text* TimeTextText();
  engine::Text* PeopleCountText();

  void Awake() override;
};

class TrombleGameCanvas : public GameCanvasComponents {
  TESK_PANEL(TrombleGameCanvas, "GameUI.TrombleGameCanvas")
 public:
  static constexpr float kBossMaskOffY = -1000;
  static constexpr float kBossMaskSeconds = 0.4f;

  // Set in the scene.
  std::vector<engine::Ref<UI::PropBtn>> propBtns;  // indexed by prop id
  engine::Ref<BossComingPanel> bossComingPanel;
  engine::Ref<engine::RectTransform> bossMaskRectTran;
  engine::Ref<engine::GameObject> lockMaskgameObject;
  engine::Ref<engine::GameObject> cityBtn;
  engine::Ref<LevelProgressUI> levelProgressUI;

  // The first level of the block of five the progress strip shows, as the
  // last level text update worked it out.
  int levelBlockStart = 1;

  // The first level of the block of five that holds `level` (0 counts as 1).
  static int LevelBlockStart(int level) { return (level - 1) / 5 * 5 + 1; }
  // "mm:ss" of a countdown in seconds; below zero reads 00:00.
  static std::string FormatTime(float time);

  void Awake() override;
  void BindButtonEvent() override;

  void UpdateLevelText(int level, GameMode gameMode);
  void UpdatePeopleCountText(int count);
  void UpdateTimeText(float time);
  void TrombleSetProBtnEnable(int propID, bool isEnable);
  void SetProBtnInteractable(int propID, bool interactable);
  void ShowBossMask();
  void HideBossMask();

  void OnSettingClick();
  void OnPropClick(int propID);
  void OnCityButtonClick();
  void OnBossMaskShown();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  UI::PropBtn* PropButton(int propID);

  engine::Ref<engine::Button> cityButton_;
  float bossMaskRestY_ = 0;
};

}  // namespace GameUI
