#pragma once
// The in-level head-up display.
//
// Least body for now: the fields and calls the level flow uses; until the
// display is built each call keeps what it was asked to show.
#include <map>

#include "engine/object.h"
#include "foundation/game_state.h"
#include "foundation/tesk/ui_manager.h"
#include "screens/boss_coming_panel.h"

namespace GameUI {

class TrombleGameCanvas : public Tesk::UIPanel {
  TESK_PANEL(TrombleGameCanvas, "GameUI.TrombleGameCanvas")

 public:
  engine::Ref<BossComingPanel> bossComingPanel;  // set in the scene
  engine::Ref<engine::GameObject> cityBtn;       // set in the scene

  void UpdatePeopleCountText(int count) { shownPeopleCount = count; }
  void UpdateTimeText(float time) { shownTime = time; }
  void UpdateLevelText(int level, GameMode gameMode) {
    shownLevel = level;
    shownLevelMode = gameMode;
  }
  void TrombleSetProBtnEnable(int propID, bool isEnable) { propBtnEnabled[propID] = isEnable; }
  void ShowBossMask() { bossMaskShown = true; }
  void HideBossMask() { bossMaskShown = false; }

  // What the calls asked to show.
  int shownPeopleCount = 0;
  float shownTime = 0;
  int shownLevel = 0;
  GameMode shownLevelMode = GameMode::Normal;
  std::map<int, bool> propBtnEnabled;
  bool bossMaskShown = false;
};

}  // namespace GameUI
