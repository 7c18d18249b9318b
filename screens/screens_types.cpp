/*
 * Enters the screens' component types in the engine's registry, each under a plain string name. A
 * new screen component needs both its include and a line in this list.
 */
#include "screens/screens_types.h"

#include "engine/assets/serialize.h"
#include "screens/boss_challenge_canvas_panel.h"
#include "screens/boss_challenge_pass_canvas_panel.h"
#include "screens/boss_coming_panel.h"
#include "screens/game_over_panel.h"
#include "screens/free_gift_canvas.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens/level_progress_ui.h"
#include "screens/main_left_btn_group.h"
#include "screens/tromble_game_canvas.h"
#include "screens/tromble_main_scene_panel.h"
#include "screens/tromble_setting_panel.h"
#include "screens/upgrade_level_canvas.h"

void RegisterScreensTypes() {
  // The initialiser of a function-local static runs once, on the first call, so later calls
  // register nothing again. The lambda returns true only to give the static a value.
  static const bool done = [] {
    // These names carry no namespace, unlike the panel keys such as "GameUI.TrombleGameCanvas", so
    // the two strings are not interchangeable. Shared bases such as GameCanvasComponents are not
    // registered, only the concrete class.
    engine::RegisterComponentType<GameUI::TrombleGameCanvas>("TrombleGameCanvas");
    engine::RegisterComponentType<GameUI::UpgradeLevelCanvas>("UpgradeLevelCanvas");
    engine::RegisterComponentType<GameUI::BossComingPanel>("BossComingPanel");
    engine::RegisterComponentType<GameUI::BossChallengeCanvasPanel>("BossChallengeCanvasPanel");
    engine::RegisterComponentType<GameUI::TrombleBossChallengePassCanvasPanel>("TrombleBossChallengePassCanvasPanel");
    engine::RegisterComponentType<GameUI::GameOverPanel>("GameOverPanel");
    engine::RegisterComponentType<GameUI::GamePassCanvasPanel>("GamePassCanvasPanel");
    engine::RegisterComponentType<GameUI::TrombleMainScenePanel>("TrombleMainScenePanel");
    engine::RegisterComponentType<GameUI::LevelProgressUI>("LevelProgressUI");
    engine::RegisterComponentType<GameUI::TrombleSettingPanel>("TrombleSettingPanel");
    engine::RegisterComponentType<GameUI::MainLeftBtnGroup>("MainLeftBtnGroup");
    engine::RegisterComponentType<GameUI::FreeGiftCanvas>("FreeGiftCanvas");
    return true;
  }();
  (void)done;
}
