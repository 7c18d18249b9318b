// The end of a level turned into the right dialog, and the two ways on.
#include <any>
#include <functional>
#include <string>

#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "collection/achievement_cup_record.h"
#include "collection/city_map_canvas.h"
#include "collection/tromble_city_map_mono.h"
#include "engine/core/log.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/game_manager.h"
#include "platform/orlen_sdk.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/select_province_canvas_panel.h"
#include "screens/boss_challenge_canvas_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens/boss_challenge_pass_canvas_panel.h"

namespace {

void HideGridAd() {
  if (Orlen::IGridAdSDK* grid = Orlen::SDK::GridAd())
    grid->SetGridAdsEnable(GameManager::kGridAdKey, Orlen::GridAdType::Simple, false);
}

void ShowInterstitial() {
  if (Orlen::IAdvertisementVideoSDK* ads = Orlen::SDK::AdvertisementVideo()) ads->ShowIntertVideo();
}

// The result dialog; a scene without one goes on as if it had closed at once.
void ShowGameOver(GameUI::GameOverPanel* panel, int page, const char* title) {
  if (panel)
    panel->Show({page, std::string(title)});
  else
    GameUI::GameOverPanel::ShowPanel({page, std::string(title)});
}

void ShowGamePass(GameUI::GamePassCanvasPanel* panel) {
  if (panel)
    panel->Show({});
  else
    GameUI::GamePassCanvasPanel::ShowPanel({});
}

}  // namespace

void GameManager::SaveWin() {
  TrombleLevelManager* levels = TrombleLevelManager::Instance();
  if (levels->isBossChange) {
    // The boss is beaten: no challenge stays pending for the next start.
    PlayerProgressPrefs::SetBossBeaten();
    PlayerProgressPrefs::SetBossLevel(0);
    AchievementCupRecord::AddCup(GameMode::BossComing);
    return;
  }
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  GameUI::GamePassCanvasPanel::SaveWin(maps ? maps->Level : level);
  levels->SaveWin();
  // From level 2 on a win lights the next station of the city map.
  if (level >= 2) cityTarget_ = CityMapCanvas::LightStationForWin();
}

void GameManager::SaveWinOnce() {
  if (winSaved_) return;
  winSaved_ = true;
  levelBeforeWin_ = PlayerProgressPrefs::GetLevel();
  if (_gameMode == GameMode::Normal)
    SaveWin();
  else
    AchievementCupRecord::AddCup(_gameMode);  // a won challenge is the mode's cup
}

void GameManager::OnLevelWin() {
  HideGridAd();
  ShowInterstitial();
  if (_gameMode != GameMode::Normal) {
    ShowGameOver(_gameOverPanel.get(), 1, "挑战成功");
  } else if (TrombleLevelManager::Instance()->isBossChange) {
    GameUI::TrombleBossChallengePassCanvasPanel::ShowPanel({true});
  } else if (level < 2) {
    ShowGamePass(_gamePassCanvasPanel.get());
  } else {
    engine::Ref<GameManager> self = this;
    std::function<void()> onClosed = [self] {
      if (GameManager* gm = self.get()) gm->OnCityMapClosed();
    };
    // The station was lit as the level was won; the map shows it lighting up.
    CityMapCanvas::ShowPanel({cityTarget_, onClosed});
  }
}

void GameManager::OnCityMapClosed() {
  if (PlayerProfilePrefs::GetProvince().empty() && level > 1) {
    Tesk::UIPanel* picker = GameUI::TrombleSelectProvinceCanvasPanel::ShowPanel({});
    if (!picker) {
      ShowGamePass(_gamePassCanvasPanel.get());
      return;
    }
    // Closed without a choice, the picker would leave the player with no way
    // on; the level-passed dialog follows then (a choice leads on through the
    // team dialog instead).
    engine::Ref<GameManager> self = this;
    picker->OnPanelHide([self](const std::any&) {
      if (GameManager* gm = self.get(); gm && PlayerProfilePrefs::GetProvince().empty())
        ShowGamePass(gm->_gamePassCanvasPanel.get());
    });
  } else {
    ShowGamePass(_gamePassCanvasPanel.get());
  }
}

void GameManager::OnLevelLose() {
  // The interstitial comes before the grid ad here, the other way round from a win.
  ShowInterstitial();
  HideGridAd();
  if (_gameMode != GameMode::Normal)
    ShowGameOver(_gameOverPanel.get(), -1, "挑战失败");
  else if (TrombleLevelManager::Instance()->isBossChange)
    GameUI::TrombleBossChallengePassCanvasPanel::ShowPanel({false});
  else
    ShowGameOver(_gameOverPanel.get(), -1, "失败");
}

void GameManager::BeginReload() {
  // Without a started map manager the level manager rebuilds nothing, so no
  // Init would ever end the wait.
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  reloading_ = maps && maps->Level != -1;
}

void GameManager::KeepReloadOnlyIfStarted() {
  // A map manager that refused the request rebuilds nothing, so no Init comes.
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  if (reloading_ && !(maps && maps->IsReloading())) RebuildEnded();
}

void GameManager::RebuildEnded() {
  if (!reloading_) return;
  reloading_ = false;
  engine::Log::Error("GameManager: the level was not rebuilt; Restart and Next Level stay open");
}

void GameManager::Restart() {
  if (reloading_) {
    engine::Log::Warning("重新开始: 关卡正在重建, 忽略");
    return;
  }
  ReportLevelEvent("expt_levelrestart");
  engine::Log::Info("重新开始");
  BeginReload();
  TrombleLevelManager::Instance()->TrombleRestartGame();
  KeepReloadOnlyIfStarted();
}

void GameManager::NextLevel() {
  if (reloading_) {
    engine::Log::Warning("下一关: 关卡正在重建, 忽略");
    return;
  }
  TrombleLevelManager* levels = TrombleLevelManager::Instance();
  if (levels->nextLevelInfo.levelType == GameMode::BossComing) {
    // The dialog's own buttons go on to the next level, with or without the boss.
    GameUI::BossChallengeCanvasPanel::ShowPanel({});
    return;
  }
  engine::Log::Info("下一关");
  BeginReload();
  levels->NextLevel();
  KeepReloadOnlyIfStarted();
}
