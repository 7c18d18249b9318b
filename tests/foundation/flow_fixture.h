/*
 * Gives the flow tests a base class that resets the game's static state, builds the scene and
 * reads the results back as plain values. A test saves its level, then calls BuildGameScene,
 * StartScene and BoardBuilt in that order, because each step uses what the one before left behind.
 * The pointers to the scene's parts are null until BuildGameScene fills them, and they belong to
 * the current world: after a Reopen the scene has to be built again. Reports to the SDK end in
 * RecordingPull unless a test asks for the SDK's own.
 */
#pragma once
// A game scene wired the way the level flow meets it: the SDK facade, the
// screens under one registry (dialogs start hidden, the head-up display is
// shown), the level manager with its map manager and board, a prop dialog,
// confetti and the GameManager. The board is not built: a test plays the
// board by calling GameManager::Init, as a built level does.
//
// A screen counts as opened when its object is active; Args holds what it
// was shown with.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "collection/city_map_canvas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/dev_switch.h"
#include "foundation/flow_types.h"
#include "foundation/game_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/tesk/ui_manager.h"
#include "platform/orlen_sdk.h"
#include "platform/platform_fixture.h"
#include "props/prop_btn.h"
#include "support/prop_panel_screen.h"
#include "props/prop_panel.h"
#include "ranking/select_province_canvas_panel.h"
#include "screens/boss_challenge_canvas_panel.h"
#include "screens/boss_coming_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens/boss_challenge_pass_canvas_panel.h"
#include "screens/tromble_game_canvas.h"
#include "screens/upgrade_level_canvas.h"
#include "temp_data_world.h"

namespace flow_test {

inline constexpr float kDt = 0.05f;  // 0.2 s is 4 frames, 2 s is 40

// Records every analytics report (id and JSON) in place of the log-only one.
struct RecordingPull : engine::Behaviour, Orlen::IServerPullSDK {
  std::vector<std::pair<std::string, std::string>> reports;
  // The answer given to every A/B question, whatever its key.
  int abAnswer = -1;
  // Calls back before it returns, so the asker has its answer by the time its own creation ends
  // and a test needs no extra frame.
  void GetAbTestKeyValue(std::string, std::function<void(int)> cb) override { cb(abAnswer); }
  void ReportEvent(std::string id, std::string json) override { reports.emplace_back(id, json); }
  // Keeps the order of the reports and any repeats, so comparing with a list also proves that
  // nothing was sent twice.
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (auto& r : reports) out.push_back(r.first);
    return out;
  }
};

// Derives from the SDK to reach its serverPull_ slot. The one object serves for both arguments of
// Set, being a Behaviour and an IServerPullSDK at once.
struct InstallPull : Orlen::SDK {
  static void Install(RecordingPull* p) { serverPull_.Set(p, p); }
};

class FlowWorld : public TempDataWorld {
 protected:
  void SetUp() override {
    TempDataWorld::SetUp();
    engine::Log::SetConsole(false);
    RegisterFlowTypes();
    // These are statics and outlive a world, so a value left by an earlier test would decide how
    // the next scene starts. They get known values here, and the mode, state and switch are put
    // back again in TearDown.
    GameState::CurrentState = GameStateType::None;
    TrombleGlobalGameMono::_gameMode = GameMode::Normal;
    GameManager::isAbTest = false;
    DevSwitch::enabled = false;
  }
  void TearDown() override {
    DevSwitch::enabled = false;
    GameState::CurrentState = GameStateType::None;
    TrombleGlobalGameMono::_gameMode = GameMode::Normal;
    TempDataWorld::TearDown();
  }

  // Has to come before StartScene, because the GameManager reads the saved level in its first
  // frame.
  void SaveLevel(int level) { GameServices::GetSaveStore().SetInt("LevelInfo", level); }
  // The boss level has its own key, so a test can make it differ from the normal level and see
  // which of the two is used.
  void SaveBossLevel(int level) { GameServices::GetSaveStore().SetInt("BOSS_LEVEL", level); }

  // The game scene; the GameManager is made last, so its creation sees the SDK.
  void BuildGameScene(GameMode mode = GameMode::Normal, bool recordReports = true) {
    // The mode is set before any object exists, so whatever reads it during creation or in the
    // first frame sees the same value.
    TrombleGlobalGameMono::_gameMode = mode;
    platform_test::MakeFacade();
    // The recorder replaces the facade's own report target, so it goes in after the facade and
    // before the GameManager. Without it pull stays null and the SDK writes its reports to the
    // log, which the tests of log order rely on.
    if (recordReports) {
      pull = engine::GameObject::Create("Pull")->AddComponent<RecordingPull>();
      InstallPull::Install(pull);
    }

    engine::GameObject* uiRoot = engine::GameObject::Create("UIRoot");
    hud = MakeHud(uiRoot);
    upgrade = MakePanel<GameUI::UpgradeLevelCanvas>(uiRoot, "UpgradeLevelCanvas");
    gameOver = MakePanel<GameUI::GameOverPanel>(uiRoot, "GameOverPanel");
    gamePass = MakePanel<GameUI::GamePassCanvasPanel>(uiRoot, "GamePassCanvasPanel");
    bossChallenge = MakePanel<GameUI::BossChallengeCanvasPanel>(uiRoot, "BossChallengeCanvasPanel");
    bossResult = MakePanel<GameUI::TrombleBossChallengePassCanvasPanel>(uiRoot, "BossResult");
    cityMap = MakePanel<CityMapCanvas>(uiRoot, "CityMapCanvas");
    province = MakePanel<GameUI::TrombleSelectProvinceCanvasPanel>(uiRoot, "SelectProvince");
    propPanel = InstantiatePropPanel(*uiRoot);
    // Added once the screens are children of the root, so the manager finds them in place when it
    // is created.
    uiRoot->AddComponent<Tesk::UIManager>();
    propPanel->isShowIng = true;  // flagged only: a hide shows, the dialog covers nothing

    // The level manager stays inactive until its map manager and board are linked, so its creation
    // code never meets a null _mapManager.
    auto levelObj = engine::GameObject::CreateDetached("LevelManager");
    levelObj->SetActive(false);
    engine::GameObject* lm = engine::GameObject::Attach(levelObj);
    maps = engine::GameObject::Create("MapManager", lm)->AddComponent<Brask::TrombleMapManager>();
    board = engine::GameObject::Create("Level02Map", lm)->AddComponent<Brask::MapComponent>();
    maps->currentMap = board;
    levels = lm->AddComponent<TrombleLevelManager>();
    levels->_mapManager = maps;
    lm->SetActive(true);

    engine::GameObject* confettiObj = engine::GameObject::Create("Confetti");
    confetti = confettiObj->AddComponent<engine::ParticleSystem>();
    // With playing on creation off and the object hidden, confetti that is later active and
    // playing can come only from the flow.
    confetti->playOnAwake = false;
    confettiObj->SetActive(false);

    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The field is set after creation but before the first frame, early enough for the pass state
    // that uses it.
    gm->particle = confetti;
  }

  // The first frame runs the GameManager's start (mode, level, board request).
  void StartScene() { world().Step(kDt); }
  void Run(int frames) { world().Run(frames, kDt); }

  // The board reports a level built, and the next frame handles Init.
  void BoardBuilt(int level, int people = 123) {
    // 6300 is the level's time in seconds, shown as 105:00. Init only leaves its state to be
    // handled, so the extra frame is what sends the reports and opens the banners.
    gm->Init(level, people, 6300);
    Run(1);
  }

  static bool Opened(const Tesk::UIPanel* p) { return p->gameObject().activeSelf(); }
  template <class T>
  static T Arg(const Tesk::UIPanel* p, size_t i) {
    return p->ArgAt<T>(i);
  }
  // Lists the names in the fixed order below, not in the order of opening. The display itself and
  // the prop dialog are left out, as neither is shown or hidden by being active here.
  std::vector<std::string> OpenedNames() const {
    std::vector<std::string> out;
    // The list type is spelled out because the pointers have different types; it converts each to
    // the common UIPanel base.
    for (const Tesk::UIPanel* p : std::initializer_list<const Tesk::UIPanel*>{
             upgrade, bossComing, gameOver, gamePass, bossChallenge, bossResult, cityMap, province})
      if (Opened(p)) out.push_back(p->gameObject().name());
    return out;
  }
  // Reads the buttons on the display and not the GameManager's own table, so it proves that a
  // switch travelled the whole way.
  std::map<int, bool> PropButtons() const {
    std::map<int, bool> out;
    for (int id = 0; id < 3; ++id) out[id] = hud->propBtns[static_cast<size_t>(id)]->Interactable();
    return out;
  }
  std::string PeopleText() const { return hud->PeopleCountText()->text(); }
  std::string TimeText() const { return hud->TimeTextText()->text(); }
  std::string LevelText() const { return hud->LevelTextText()->text(); }
  bool BossMaskShown() const { return bossMask->activeSelf(); }
  static std::map<int, bool> AllProps(bool on) { return {{0, on}, {1, on}, {2, on}}; }

  RecordingPull* pull = nullptr;
  GameUI::TrombleGameCanvas* hud = nullptr;
  engine::GameObject* cityBtn = nullptr;
  engine::GameObject* bossMask = nullptr;
  GameUI::BossComingPanel* bossComing = nullptr;
  GameUI::UpgradeLevelCanvas* upgrade = nullptr;
  GameUI::GameOverPanel* gameOver = nullptr;
  GameUI::GamePassCanvasPanel* gamePass = nullptr;
  GameUI::BossChallengeCanvasPanel* bossChallenge = nullptr;
  GameUI::TrombleBossChallengePassCanvasPanel* bossResult = nullptr;
  CityMapCanvas* cityMap = nullptr;
  GameUI::TrombleSelectProvinceCanvasPanel* province = nullptr;
  GameUI::PropPanel* propPanel = nullptr;
  TrombleLevelManager* levels = nullptr;
  Brask::TrombleMapManager* maps = nullptr;
  Brask::MapComponent* board = nullptr;
  engine::ParticleSystem* confetti = nullptr;
  GameManager* gm = nullptr;

 private:
  // The head-up display with the controls it finds by path and the ones the
  // scene sets, in place before its creation runs.
  GameUI::TrombleGameCanvas* MakeHud(engine::GameObject* uiRoot) {
    auto detached = engine::GameObject::CreateDetached("GameCanvas");
    detached->SetActive(false);
    engine::GameObject* g = engine::GameObject::Attach(detached);
    g->SetParent(uiRoot);
    // The display looks these children up by name, so the names and the nesting under LevelTitle
    // are part of its contract. They are made before the canvas component and the activation
    // below.
    engine::GameObject* title = engine::GameObject::Create("LevelTitle", g);
    engine::GameObject::Create("levelText", title)->AddComponent<engine::Text>();
    engine::GameObject::Create("TimeText", title)->AddComponent<engine::Text>();
    engine::GameObject::Create("PeopleCount", g)->AddComponent<engine::Text>();
    engine::GameObject::Create("SettingBtn", g)->AddComponent<engine::Button>();
    cityBtn = engine::GameObject::Create("CityBtn", g);
    cityBtn->AddComponent<engine::Button>();
    bossMask = engine::GameObject::Create("BossMask", g);
    engine::EnsureRectTransform(*bossMask);
    bossMask->SetActive(false);
    engine::GameObject* lock = engine::GameObject::Create("LockMask", g);
    lock->SetActive(false);
    auto* canvas = g->AddComponent<GameUI::TrombleGameCanvas>();
    // The place in propBtns equals propID, which PropButtons relies on when it reads by index.
    // Each button is complete, with its three child parts, before the display becomes active.
    for (int id = 0; id < 3; ++id) {
      engine::GameObject* b = engine::GameObject::Create("Prop" + std::to_string(id), g);
      for (int c = 0; c < 3; ++c) engine::GameObject::Create("Part" + std::to_string(c), b);
      auto* prop = b->AddComponent<UI::PropBtn>();
      prop->button = b->AddComponent<engine::Button>();
      prop->propID = id;
      canvas->propBtns.push_back(prop);
    }
    canvas->cityBtn = cityBtn;
    canvas->bossMaskRectTran = bossMask->GetComponent<engine::RectTransform>();
    canvas->lockMaskgameObject = lock;
    // The boss banner is a child of the display and not of the root, and starts hidden like the
    // other dialogs.
    bossComing = MakePanel<GameUI::BossComingPanel>(g, "BossComingPanel");
    canvas->bossComingPanel = bossComing;
    g->SetActive(true);
    return canvas;
  }

  template <class T>
  static T* MakePanel(engine::GameObject* parent, const std::string& name, bool shown = false) {
    // The component is added while the object is active, so its creation code runs at once, and
    // the object is hidden afterwards. The display is built the other way round, since it needs
    // its fields set first.
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    T* panel = g->AddComponent<T>();
    g->SetActive(shown);
    return panel;
  }
};

}  // namespace flow_test
