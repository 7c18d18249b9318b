/*
 * Runs a level as a state machine on GameState. Init takes the built board's figures and sets the
 * state, and Update hands each state to its handler. The handlers for Init, Pass and Over do their
 * work once and move the state on themselves, while Start stays and runs the clock. The state is
 * None while a banner or the delay before a result dialog is waited for. PassLevel saves a win
 * before it sets Pass, so OnPass usually finds the saving done.
 */
#include "foundation/game_manager.h"

#include <cmath>

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "collection/tromble_city_map_mono.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "engine/core/timer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "foundation/dev_switch.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tesk/ui_manager.h"
#include "platform/orlen_sdk.h"
#include "props/guide_manager.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"
#include "screens/boss_coming_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens/tromble_game_canvas.h"
#include "screens/upgrade_level_canvas.h"
#include "vehicles/tromble_bus_manager.h"

namespace {

// True for each mode but Normal, BossComing included; a value outside the enum counts as no
// challenge.
bool IsChallenge(GameMode mode) {
  int m = static_cast<int>(mode);
  return m >= 1 && m <= 5;
}

void SetGridAd(bool show) {
  if (Orlen::IGridAdSDK* grid = Orlen::SDK::GridAd())
    grid->SetGridAdsEnable(GameManager::kGridAdKey, Orlen::GridAdType::Simple, show);
}

// The clock is shown in whole seconds, cut toward zero.
float WholeSeconds(float t) { return std::trunc(t); }

// Takes the level as an argument because after a win the saved level may already have moved on.
void ReportLevelEventOf(const char* eventId, int savedLevel) {
  Orlen::EventPayload payload;
  payload.expt_data = savedLevel;
  Orlen::ReportEventOf(eventId, payload);
}

}  // namespace

void GameManager::ReportLevelEvent(const char* eventId) { ReportLevelEventOf(eventId, PlayerProgressPrefs::GetLevel()); }

// The save goes before the state change. With no GameManager in the scene only the state is set,
// and nothing is saved here.
void GameManager::PassLevel() {
  if (GameManager* flow = engine::FindObjectOfType<GameManager>()) flow->SaveWinOnce();
  GameState::SetPass();
}

// The A/B callback captures nothing and writes a static, so an answer that comes after this object
// is gone still has its place. Without the service isAbTest keeps its value.
void GameManager::Awake() {
  engine::World& world = engine::World::Get();
  world.GetService<engine::Input>().SetMultiTouchEnabled(false);
  world.time().SetTargetFrameRate(60);
  // The answer may come at once or later; either way it only sets the flag.
  if (Orlen::IServerPullSDK* pull = Orlen::SDK::ServerPull())
    pull->GetAbTestKeyValue(kAbTestKey, [](int answer) { isAbTest = answer == 1; });
}

// The mode is copied from the static before the board is asked for, since it decides the level: a
// challenge plays level 2 whatever the save says, and Normal plays the saved level.
void GameManager::Start() {
  _gameCanvas = Tesk::UIManager::GetPanel<GameUI::TrombleGameCanvas>();
  _gameOverPanel = Tesk::UIManager::GetPanel<GameUI::GameOverPanel>();
  _gamePassCanvasPanel = Tesk::UIManager::GetPanel<GameUI::GamePassCanvasPanel>();
  SetGridAd(true);
  _gameMode = TrombleGlobalGameMono::_gameMode;

  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  if (!maps) engine::Log::Error("GameManager: 没有地图管理器, 无法开始关卡");
  if (IsChallenge(_gameMode)) {
    level = 2;
    if (maps) maps->OnTrombleStart(2, _gameMode);
    SetCityBtnActive(false);
  } else {
    level = PlayerProgressPrefs::GetLevel();
    if (maps) maps->OnTrombleStart(level, _gameMode);
    if (level < 2)
      TrombleCityMapMono::TrombleUpdateCityInfo();
    else
      SetCityBtnActive(true);
  }
}

// In None the time scale is put back to 1 on each update, so a pause set in that state does not
// last. The keys are read after the switch, so a win by J is handled in the next Update.
void GameManager::Update() {
  switch (GameState::CurrentState) {
    case GameStateType::None: engine::World::Get().time().SetTimeScale(1); break;
    case GameStateType::Init: OnInit(); break;
    case GameStateType::Start: OnStart(); break;
    case GameStateType::Pass: OnPass(); break;
    case GameStateType::Over: OnOver(); break;
    default: break;  // never entered
  }
  HandleDebugKeys();
}

void GameManager::OnDestroy() {
  if (engine::Tweens* tweens = engine::World::Get().FindService<engine::Tweens>()) tweens->KillAll(false);
}

// Clearing winSaved_ lets the new level save its own win; left set, SaveWinOnce would skip it.
// Clearing reloading_ lets Restart and NextLevel work again.
void GameManager::Init(int level_, int peopleCount_, float maxTime_) {
  level = level_;
  peopleCount = peopleCount_;
  maxTime = maxTime_;
  reloading_ = false;  // the rebuilt board has reported
  winSaved_ = false;
  GameState::SetInit();
  SetGridAd(true);
}

void GameManager::OnInit() {
  engine::Log::Info("--->GameManager 初始化");
  ReportLevelEvent("expt_levelstart");
  curTime = maxTime;
  GameUI::TrombleGameCanvas* hud = _gameCanvas.get();
  if (hud) {
    hud->UpdatePeopleCountText(peopleCount);
    hud->UpdateTimeText(WholeSeconds(curTime));
    hud->UpdateLevelText(level, _gameMode);
  }
  SetAllPropBtnEnable(true);
  if (TrombleItemManager* items = TrombleItemManager::Instance()) items->InitProBtnTromble();
  engine::After(this, kOpenBoardDelay, [this] { OpenBoard(); });

  // Only level 1 in Normal mode starts at once; other levels and modes wait in None, with the
  // clock still, until a banner starts them.
  if (level > 1 || _gameMode != GameMode::Normal) {
    SetCityBtnActive(_gameMode == GameMode::Normal);
    TrombleLevelManager* levels = TrombleLevelManager::Instance();
    if (levels->isBossChange || _gameMode == GameMode::BossComing) {
      // From here level holds the boss level, and the display shows one more: a stored 4 reads as
      // 5.
      level = PlayerProgressPrefs::GetBossLevel();
      if (hud) {
        hud->UpdateLevelText(level + 1, _gameMode);
        if (GameUI::BossComingPanel* banner = hud->bossComingPanel.get()) banner->Show({});
        hud->ShowBossMask();
      }
      // Undoes the enabling above: a boss level is played without props.
      SetAllPropBtnEnable(false);
      GameState::SetNone();  // the boss-coming banner starts the level when it hides
    } else {
      if (hud) hud->HideBossMask();
      // Set before the panel is shown; set afterwards, None would overwrite a start the panel had
      // already given.
      GameState::SetNone();  // the level-up banner starts the level when it closes
      GameUI::UpgradeLevelCanvas::ShowPanel({});
    }
  } else {
    SetCityBtnActive(false);
    GameState::SetStart();
  }
}

// Runs on its own timer, even while a banner still holds the state at None. The board is looked up
// now because rebuilds can replace currentMap.
void GameManager::OpenBoard() {
  TrombleLevelManager::Instance()->isGameOver = false;
  if (Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager())
    if (Brask::MapComponent* board = maps->currentMap.get()) board->CanMovePlayer = true;
  if (TrombleBusManager* buses = TrombleBusManager::Instance()) buses->OnTrombleGameStart();
}

// The display drops to 179 on the first frame of a 180 s level, since 179.98 is cut to 179.
// Reaching zero does not end the level here.
void GameManager::OnStart() {
  curTime -= engine::World::Get().time().deltaTime();
  if (GameUI::TrombleGameCanvas* hud = _gameCanvas.get()) hud->UpdateTimeText(WholeSeconds(curTime));
  if (level == 1 && PlayerProgressPrefs::IsGuidancePending())
    if (GuideManager* guide = GuideManager::Instance()) guide->UpdateGude();
}

void GameManager::OnPass() {
  SetCityBtnActive(false);
  engine::Log::Info("游戏过关");
  // Saved already when the win was declared; a Pass set some other way is saved now.
  SaveWinOnce();
  // The report names the saved level the win was played from.
  ReportLevelEventOf("expt_levelwin", levelBeforeWin_);
  // Comes after SaveWinOnce, as does the report above, which needs the levelBeforeWin_ that the
  // save fills in.
  PlayConfit();
  SetAllPropBtnEnable(false);
  GameUI::PropPanel::HidePanel({});
  engine::After(this, kResultDelay, [this] { OnLevelWin(); });
  // Leaving Pass here keeps the next Update from reporting the win and scheduling the dialogs
  // again.
  GameState::SetNone();
}

void GameManager::OnOver() {
  SetCityBtnActive(false);
  // A loss saves nothing, so the saved level is still the one to report.
  ReportLevelEvent("expt_levellose");
  engine::Log::Info("游戏结束");
  SetAllPropBtnEnable(false);
  GameUI::PropPanel::HidePanel({});
  engine::After(this, kResultDelay, [this] { OnLevelLose(); });
  GameState::SetNone();
}

// The count never goes below zero: a call with nobody left is logged and dropped.
void GameManager::SubPeople() {
  if (peopleCount <= 0) {
    engine::Log::Error("没有人，调用错误");
    return;
  }
  --peopleCount;
  if (GameUI::TrombleGameCanvas* hud = _gameCanvas.get()) hud->UpdatePeopleCountText(peopleCount);
}

void GameManager::UsePropTool(int propID) {
  engine::Log::Info("使用道具" + std::to_string(propID));
  onUsePropToolAction.Invoke(propID);
}

void GameManager::SetPropBtnInteractable(int propID, bool interactable) {
  // Recorded before the display is looked for, so the map holds the request even when there is no
  // canvas.
  propBtnInteractable[propID] = interactable;
  if (GameUI::TrombleGameCanvas* hud = _gameCanvas.get()) hud->TrombleSetProBtnEnable(propID, interactable);
}

void GameManager::SetAllPropBtnEnable(bool on) {
  // The prop buttons have ids 0, 1 and 2.
  for (int id = 0; id < 3; ++id) SetPropBtnInteractable(id, on);
}

void GameManager::SetCityBtnActive(bool on) {
  GameUI::TrombleGameCanvas* hud = _gameCanvas.get();
  if (!hud) return;
  if (engine::GameObject* city = hud->cityBtn.get()) city->SetActive(on);
}

void GameManager::PlayConfit() {
  engine::ParticleSystem* confetti = particle.get();
  if (!confetti) return;
  // The object is switched on before Play, in case the scene keeps it inactive.
  confetti->gameObject().SetActive(true);
  confetti->Play();
}

engine::GameObject* GameManager::GetFirstPickedObject(engine::Vec2 screenPos) {
  return engine::EventSystem::Get().FirstHit(screenPos);
}

void GameManager::HandleDebugKeys() {
  if (!DevSwitch::enabled) return;
  const engine::Input& input = engine::Input::Get();
  if (input.GetKeyDown(engine::KeyCode::I)) UsePropTool(1);
  if (input.GetKeyDown(engine::KeyCode::J)) PassLevel();
}

void GameManager::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "particle", particle);
  // The scene's value holds only until Init replaces it with the level's own.
  engine::Field(v, "maxTime", maxTime);
}
