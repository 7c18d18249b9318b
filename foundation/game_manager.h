#pragma once
// The level flow controller of the game scene: one per game scene.
//
// It picks the level and the mode before the first frame and asks the map
// manager to build the board; the board calls Init once a level is built,
// and from then the per-frame state machine on GameState runs the level:
// Init prepares it (and opens the board for taps 0.2 s later), Start runs
// the clock and the tutorial, Pass and Over close it and, 2 s later, open
// the result dialogs (game_manager_results.cpp). A win is saved the moment
// it is declared (PassLevel), long before its dialogs. Next level and restart
// rebuild the board in place; the rebuilt board calls Init again.
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_event.h"
#include "engine/core/log.h"
#include "foundation/game_state.h"
#include "foundation/mono_singleton.h"

namespace GameUI {
class TrombleGameCanvas;
class GameOverPanel;
class GamePassCanvasPanel;
}  // namespace GameUI

class GameManager : public MonoSingleton<GameManager> {
 public:
  static constexpr const char* kAbTestKey = "expt_1702610915";
  static constexpr const char* kGridAdKey = "SimpleLeftTop";
  static constexpr float kOpenBoardDelay = 0.2f;  // from Init to taps accepted
  static constexpr float kResultDelay = 2.0f;     // from Pass or Over to the result dialogs

  // Skips prop limits and offers where it is read; nothing sets it. The
  // developer keys answer to DevSwitch instead.
  static inline bool IsDevelopMode = false;
  // The A/B service answered 1 for kAbTestKey.
  static inline bool isAbTest = false;

  int peopleCount = 0;  // passengers of the level not yet counted off
  int level = 0;        // the level being played; the boss level during a boss level
  float curTime = 0;    // seconds left on the clock (for show only)
  float maxTime = 180;  // the level's time budget
  engine::Ref<GameUI::TrombleGameCanvas> _gameCanvas;
  engine::Ref<GameUI::GameOverPanel> _gameOverPanel;
  engine::Ref<GameUI::GamePassCanvasPanel> _gamePassCanvasPanel;
  GameMode _gameMode = GameMode::Normal;
  engine::Ref<engine::ParticleSystem> particle;  // the confetti, set in the scene
  engine::UIEvent<int> onUsePropToolAction;      // prop use; the prop executor listens

  GameMode GetGameMode() const { return _gameMode; }

  // The board reports a built level.
  void Init(int level, int peopleCount, float maxTime);
  // One passenger has been carried off.
  void SubPeople();
  void UsePropTool(int propID);
  void SetPropBtnInteractable(int propID, bool interactable);
  void PlayConfit();
  // The scene object of the first interface element under a screen point;
  // none when the point is over no interface.
  static engine::GameObject* GetFirstPickedObject(engine::Vec2 screenPos);
  // Developer keys, on with DevSwitch only: I uses prop 1, J wins the level.
  void HandleDebugKeys();
  // Reports an analytics event whose expt_data is the saved level.
  static void ReportLevelEvent(const char* eventId);
  // The level is won: what the win earns is saved at once, so a game closed
  // or killed the moment after keeps it, then the state says Pass (the
  // dialogs still follow kResultDelay later).
  static void PassLevel();

  // ---- results and the ways on (game_manager_results.cpp) ----
  void OnLevelWin();
  void OnLevelLose();
  void OnCityMapClosed();
  // Same level again. Ignored while a rebuild is under way.
  void Restart();
  // On to the next level, or the boss-incoming dialog first. Ignored while a
  // rebuild is under way.
  void NextLevel();
  // A next level or restart has been handed over and the rebuilt board has
  // not yet called Init.
  bool IsReloading() const { return reloading_; }
  // The map manager's rebuild is over. A board that reported has called Init
  // already; one that never did failed, and the guard is lifted so the result
  // dialogs' Restart and Next Level work again.
  void RebuildEnded();

  // The last state asked for per prop button id (also without a display).
  std::map<int, bool> propBtnInteractable;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void OnInit();
  void OnStart();
  void OnPass();
  void OnOver();
  void OpenBoard();
  void SetCityBtnActive(bool on);
  void SetAllPropBtnEnable(bool on);
  // Marks a rebuild as handed over to the level manager, when one can start.
  void BeginReload();
  void KeepReloadOnlyIfStarted();
  // Saves what a normal-mode win earns, before its dialog shows: the level,
  // the boss mark, coins, gifts, the city map's next station, and a boss
  // level's cup.
  void SaveWin();
  // Saves the win once for the level in play (SaveWin, or a challenge
  // mode's cup); the win is saved as it is declared, and again looked at
  // when the flow handles Pass. The dialogs that show the win add nothing.
  void SaveWinOnce();

  bool reloading_ = false;
  bool winSaved_ = false;     // the level in play has had its win saved
  int levelBeforeWin_ = 0;    // the saved level as it was before that save
  int cityTarget_ = 0;        // the lit-station count the win's city map shows
};
