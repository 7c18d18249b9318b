// The game scene "MainScene" loaded headless from its scene asset: level 1
// built in code, a designed level built from its template and map data, the
// first vehicles taken from the plan, next level and restart rebuilding the
// board over the following frame ends, and levels that cannot be built.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "board/inter_component.h"
#include "board/level_data_map.h"
#include "board/level_item.h"
#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tesk/ui_manager.h"
#include "foundation/tromble_scene_loader.h"
#include "level_support.h"
#include "engine/render/mesh_renderer.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/hit_car.h"
#include "passengers/level_bus_station.h"
#include "passengers/level_bus_station_launcher.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"
#include "passengers/tromble_grid_manager.h"
#include "platform/orlen_sdk.h"
#include "props/prop_panel.h"
#include "screens/game_over_panel.h"
#include "support/input_helpers.h"
#include "vehicles/tromble_bus_manager.h"

using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 30;

// Records the level flow's analytics reports by event id.
struct ReportPull : engine::Behaviour, Orlen::IServerPullSDK {
  std::vector<std::string> ids;
  void GetAbTestKeyValue(std::string, std::function<void(int)> cb) override { cb(0); }
  void ReportEvent(std::string id, std::string) override { ids.push_back(std::move(id)); }
};
struct InstallReportPull : Orlen::SDK {
  static void Install(ReportPull* p) { serverPull_.Set(p, p); }
};

// The screen point of a world point, or of a control's middle.
engine::Vec2 ScreenOf(engine::Vec3 world) {
  engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
  return {s.x, s.y};
}
engine::Vec2 ScreenOf(engine::GameObject& control) {
  engine::Vec3 c[4];
  control.GetComponent<engine::RectTransform>()->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// A screen point where a tap reaches the passenger: its ray meets it first
// and no interface lies over it.
std::optional<engine::Vec2> TapPointOf(MoveComponent& p) {
  const engine::Bounds b = p.GetCollider()->bounds();
  for (float up : {0.0f, 0.5f, -0.5f}) {
    engine::Vec2 at = ScreenOf(b.center() + engine::Vec3{0, b.extents().y * up, 0});
    engine::RaycastHit hit;
    if (GameManager::GetFirstPickedObject(at)) continue;
    if (!engine::World::Get().GetService<engine::Physics>().RaycastScreenPoint(*engine::Camera::main(), at, hit)) continue;
    if (hit.gameObject() == &p.gameObject()) return at;
  }
  return std::nullopt;
}

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    std::string pattern = (fs::temp_directory_path() / "game_scene_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // A copy of the shipped assets, so a test may take one away.
    fs::copy(engine::DefaultAssetsDir(), dir_ / "assets", fs::copy_options::recursive);
    engine::EngineConfig config;
    config.assetsDir = (dir_ / "assets").string();
    config.dataDir = (dir_ / "data").string();
    config.randomSeed = 11;
    world_ = std::make_unique<engine::World>(config);
    RegisterGameTypes();
    level_test::RegisterLevelTestTypes();  // door kinds not yet registered by their own module
    GameState::SetNone();
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
  }

  void TearDown() override {
    world_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  engine::World& world() { return *world_; }
  void RemoveAsset(const std::string& rel) { ASSERT_TRUE(fs::remove(dir_ / "assets" / rel)) << rel; }

  // Loads the game scene; its level flow starts the saved level in the
  // scene's first frame.
  void StartGameScene(int savedLevel, bool tutorialPending = true) {
    if (savedLevel > 1) PlayerProgressPrefs::SetLevel(savedLevel);
    PlayerProgressPrefs::SetGuidancePending(tutorialPending);
    engine::SceneManager::Get().LoadScene("MainScene");
    ASSERT_EQ(engine::SceneManager::Get().activeSceneName(), "MainScene");
    maps = engine::FindObjectOfType<Brask::TrombleMapManager>();
    levels = engine::FindObjectOfType<TrombleLevelManager>();
    ASSERT_TRUE(maps && levels);
    board1 = maps->Level01Map.get();
    board2 = maps->Level02Map.get();
    ASSERT_TRUE(board1 && board2);
    world().Step(kStep);
    ASSERT_EQ(maps->Level, PlayerProgressPrefs::GetLevel());
  }

  static std::vector<MoveComponent*> OnBoard(Brask::MapComponent* board) {
    std::vector<MoveComponent*> out;
    for (auto& cell : board->InterPoints)
      if (MoveComponent* mc = cell ? cell->playerMoveComponent.get() : nullptr) out.push_back(mc);
    return out;
  }
  static int QueuedAtDoors(Brask::MapComponent* board) {
    int n = 0;
    for (auto& door : board->doors)
      if (door) n += static_cast<int>(door->people.size());
    return n;
  }
  std::vector<LevelItem*> LevelItems() const {
    engine::Transform* root = levels->GetRootTran();
    return root ? root->gameObject().GetComponentsInChildren<LevelItem>(true) : std::vector<LevelItem*>{};
  }
  std::string StationName() const {
    LevelBusStation* s = levels->GetLevelBusStation();
    return s ? s->gameObject().name() : "";
  }

  Brask::TrombleMapManager* maps = nullptr;
  TrombleLevelManager* levels = nullptr;
  Brask::MapComponent* board1 = nullptr;
  Brask::MapComponent* board2 = nullptr;

 private:
  fs::path dir_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(GameSceneTest, TheSceneAssetHoldsBothBoardsTheManagersAndTheScreens) {
  StartGameScene(1);
  EXPECT_EQ(board1->RowCount(), 3);
  EXPECT_EQ(board1->ColumnCount(), 3);
  EXPECT_EQ(board1->InterPoints.size(), 9u);
  ASSERT_TRUE(board2->MapParent);
  EXPECT_EQ(board2->MapParent->childCount(), 8);
  EXPECT_TRUE(maps->GetLevel02DataMap());

  // The designed board's cell of row r, column c stands at (3.5 - c, 0, r - 3.5).
  for (auto [r, c] : std::vector<std::pair<int, int>>{{0, 0}, {0, 7}, {7, 0}, {3, 4}}) {
    engine::GameObject* cell = board2->MapParent->GetChild(r)->GetChild(c)->GetChild(0);
    engine::Vec3 p = cell->transform().position();
    EXPECT_NEAR(p.x, 3.5f - static_cast<float>(c), 1e-4f) << r << "," << c;
    EXPECT_NEAR(p.z, static_cast<float>(r) - 3.5f, 1e-4f) << r << "," << c;
  }

  // Every screen template is registered with the screens' registry.
  Tesk::UIManager* ui = Tesk::UIManager::Instance();
  ASSERT_TRUE(ui);
  for (const char* name : {"GameUI.TrombleGameCanvas", "GameUI.GameOverPanel", "GameUI.GamePassCanvasPanel",
                           "GameUI.UpgradeLevelCanvas"})
    EXPECT_TRUE(Tesk::UIManager::Lookup(name)) << name;
}

TEST_F(GameSceneTest, LevelOneIsBuiltInCodeWithTheTutorialBag) {
  LogCapture log;
  StartGameScene(1, /*tutorialPending=*/true);

  EXPECT_EQ(maps->currentMap.get(), board1);
  EXPECT_TRUE(board1->gameObject().activeSelf());
  EXPECT_FALSE(board2->gameObject().activeSelf());
  EXPECT_EQ(StationName(), "LV1");
  EXPECT_TRUE(log.Has(LogLevel::Info, "LevelInfo[ senceId:1,levelType:Normal,levelName:]"));

  std::vector<SkinType> colours;
  for (auto& cell : board1->InterPoints) {
    MoveComponent* mc = cell->playerMoveComponent.get();
    ASSERT_TRUE(mc);
    colours.push_back(mc->skinType);
    // Only the exit row is outlined at the start.
    EXPECT_EQ(mc->CanMove, mc->MapPos.x == 2) << mc->MapPos.x << "," << mc->MapPos.y;
    EXPECT_EQ(mc->MapPos.x, cell->MapPos.x);
    EXPECT_EQ(mc->MapPos.y, cell->MapPos.y);
  }
  using S = SkinType;
  EXPECT_EQ(colours, (std::vector<SkinType>{S::Red, S::Yellow, S::Blue, S::Yellow, S::Red, S::Blue, S::Yellow,
                                            S::Blue, S::Red}));
  SkinManager* skins = SkinManager::Instance();
  ASSERT_TRUE(skins);
  // The bus queue built level 1's buses from these counts, three a bus.
  EXPECT_EQ(skins->SkinCount[S::Blue], 0);
  EXPECT_EQ(skins->SkinCount[S::Red], 0);
  EXPECT_EQ(skins->SkinCount[S::Yellow], 0);
  EXPECT_EQ(skins->SkinCount[S::Green], 0);
  EXPECT_TRUE(LevelItems().empty());

  // The scene's level flow has been told: level 1 with the bag's 9 passengers.
  GameManager* gm = engine::FindObjectOfType<GameManager>();
  ASSERT_TRUE(gm);
  EXPECT_EQ(gm->level, 1);
  EXPECT_EQ(gm->peopleCount, 9);
  EXPECT_FLOAT_EQ(gm->maxTime, 6300);
}

TEST_F(GameSceneTest, LevelOneWithoutTheTutorialHoldsThreeOfEachColourInSomeOrder) {
  StartGameScene(1, /*tutorialPending=*/false);
  std::map<SkinType, int> count;
  for (MoveComponent* mc : OnBoard(board1)) ++count[mc->skinType];
  EXPECT_EQ(count, (std::map<SkinType, int>{{SkinType::Blue, 3}, {SkinType::Yellow, 3}, {SkinType::Red, 3}}));
}

TEST_F(GameSceneTest, ADesignedLevelIsBuiltFromItsTemplateMapDataAndPlan) {
  LogCapture log;
  StartGameScene(2);

  EXPECT_EQ(maps->currentMap.get(), board2);
  EXPECT_FALSE(board1->gameObject().activeSelf());
  EXPECT_TRUE(board2->gameObject().activeSelf());
  EXPECT_EQ(levels->levelInfo.levelName, "Lv1_1");
  EXPECT_EQ(StationName(), "LV2");
  EXPECT_TRUE(log.Has(LogLevel::Info, "--当前关1111-->2"));

  std::vector<LevelItem*> items = LevelItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(board2->level2Item.get(), items[0]);
  ASSERT_TRUE(items[0]->levelMapData);

  // Every one of the level's 123 passengers is on a cell or queued at a door.
  std::vector<MoveComponent*> onBoard = OnBoard(board2);
  EXPECT_FALSE(board2->doors.empty());
  EXPECT_EQ(static_cast<int>(onBoard.size()) + QueuedAtDoors(board2), 123);
  for (MoveComponent* mc : onBoard) {
    EXPECT_EQ(mc->CanMove, mc->MapPos.x == 7);
    EXPECT_FALSE(mc->IsSpecial());
    EXPECT_FALSE(mc->IsGray());
  }

  // Obstacles are marked on the cells and nodes; nobody stands there.
  const auto& obstacles = items[0]->levelMapData->obstaclePoints;
  for (auto& cell : board2->InterPoints) {
    bool listed = std::any_of(obstacles.begin(), obstacles.end(),
                              [&](const Vec2Int& p) { return p.x == cell->MapPos.y && p.y == cell->MapPos.x; });
    EXPECT_EQ(cell->isObstacle, listed);
    if (listed) {
      EXPECT_EQ(board2->Node(cell->MapPos)->mark, MapNode::kObstacle);
      EXPECT_FALSE(cell->playerMoveComponent);
    }
  }

  // The first three vehicles are the first three of the plan.
  std::vector<int32_t>& plan = board2->levelDataMap->GetBus();
  ASSERT_GE(plan.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(log.Contains(fmt::format("创建车辆 颜色{} ", plan[i]))) << plan[i];
  EXPECT_EQ(log.Count("创建车辆"), 3);
  EXPECT_TRUE(board2->onPeopleMoveAction);

  // The level start shows 123 passengers whatever the level holds.
  GameManager* gm = engine::FindObjectOfType<GameManager>();
  ASSERT_TRUE(gm);
  EXPECT_EQ(gm->level, 2);
  EXPECT_EQ(gm->peopleCount, 123);
}

TEST_F(GameSceneTest, ADrivenOffVehicleKeepsThePlanOneAheadOnlyWhilePlaying) {
  StartGameScene(2);
  Orlen::LevelDataMap* gen = board2->levelDataMap.get();
  ASSERT_TRUE(gen);
  const size_t before = gen->GetBus().size();

  GameState::SetPass();  // the win has been declared: nothing changes
  {
    LogCapture log;
    board2->OnDriveBus();
    EXPECT_EQ(gen->GetBus().size(), before);
    EXPECT_EQ(log.Count("创建车辆"), 0);
  }

  GameState::SetStart();
  LogCapture log;
  board2->OnDriveBus();
  std::vector<int32_t>& plan = gen->GetBus();
  ASSERT_GE(plan.size(), 3u);
  EXPECT_EQ(log.Count("创建车辆"), 1);
  EXPECT_TRUE(log.Contains(fmt::format("创建车辆 颜色{} ", plan[2])));
}

TEST_F(GameSceneTest, NextLevelFromLevelOneRebuildsOnTheDesignedBoardAtTheFourthFrameEnd) {
  StartGameScene(1);
  std::vector<engine::Ref<MoveComponent>> first;
  for (MoveComponent* mc : OnBoard(board1)) first.emplace_back(mc);
  ASSERT_EQ(first.size(), 9u);

  levels->NextLevel();
  levels->NextLevel();  // a double press is ignored
  EXPECT_EQ(maps->Level, 2);
  EXPECT_EQ(PlayerProgressPrefs::GetLevel(), 2);
  EXPECT_TRUE(maps->IsReloading());
  // The first board is emptied at once.
  for (auto& mc : first)
    if (mc) {
      EXPECT_FALSE(mc->gameObject().activeInHierarchy());
    }

  // Level 1's board is built, the designed board never was: four frame ends.
  for (int frame = 1; frame <= 3; ++frame) {
    world().Step(kStep);
    EXPECT_TRUE(OnBoard(board2).empty()) << "frame " << frame;
    EXPECT_EQ(maps->currentMap.get(), board1) << "frame " << frame;
  }
  world().Step(kStep);
  EXPECT_FALSE(maps->IsReloading());
  EXPECT_EQ(maps->currentMap.get(), board2);
  EXPECT_FALSE(board1->gameObject().activeSelf());
  EXPECT_EQ(levels->levelInfo.levelName, "Lv1_1");
  EXPECT_EQ(LevelItems().size(), 1u);
  EXPECT_EQ(static_cast<int>(OnBoard(board2).size()) + QueuedAtDoors(board2), 123);

  world().Run(5, kStep);
  EXPECT_EQ(maps->Level, 2);
  EXPECT_EQ(LevelItems().size(), 1u);

  // Now both boards have been built: a restart takes five frame ends. The
  // first board is cleared at once, the designed one at the second frame end.
  levels->TrombleRestartGame();
  world().Step(kStep);
  EXPECT_FALSE(OnBoard(board2).empty());
  for (int frame = 2; frame <= 4; ++frame) {
    world().Step(kStep);
    EXPECT_TRUE(maps->IsReloading()) << "frame " << frame;
    EXPECT_TRUE(OnBoard(board2).empty()) << "frame " << frame;
  }
  world().Step(kStep);
  EXPECT_FALSE(maps->IsReloading());
  EXPECT_EQ(maps->Level, 2);
  EXPECT_EQ(static_cast<int>(OnBoard(board2).size()) + QueuedAtDoors(board2), 123);
}

TEST_F(GameSceneTest, RestartRebuildsTheDesignedLevelInPlace) {
  StartGameScene(3);
  EXPECT_EQ(levels->levelInfo.levelName, "Lv2_2");
  engine::Ref<LevelItem> before = board2->level2Item;
  std::vector<engine::Ref<MoveComponent>> passengers;
  for (MoveComponent* mc : OnBoard(board2)) passengers.emplace_back(mc);

  levels->TrombleRestartGame();
  levels->TrombleRestartGame();  // ignored while the reload runs
  EXPECT_EQ(maps->Level, 3);
  // Only the designed board has been built: four frame ends, empty in between.
  for (int frame = 1; frame <= 3; ++frame) {
    world().Step(kStep);
    EXPECT_TRUE(OnBoard(board2).empty()) << "frame " << frame;
  }
  world().Step(kStep);
  EXPECT_FALSE(maps->IsReloading());
  EXPECT_FALSE(before);  // the old template instance is gone
  std::vector<LevelItem*> items = LevelItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(static_cast<int>(OnBoard(board2).size()) + QueuedAtDoors(board2), 123);
  EXPECT_EQ(StationName(), "LV3");
  // The earlier passengers went back to the pool; any that stand again do so on the new level's cells.
  for (auto& mc : passengers)
    if (mc && mc->gameObject().activeInHierarchy()) {
      EXPECT_TRUE(mc->transform().parent()->gameObject().GetComponent<Brask::InterComponent>());
    }
}

TEST_F(GameSceneTest, AMissingStationLogsItsNameAndBuildsNothing) {
  RemoveAsset("BusStations/LV2.json");
  LogCapture log;
  StartGameScene(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "没有这个场景2"));
  EXPECT_TRUE(OnBoard(board2).empty());
  EXPECT_TRUE(LevelItems().empty());
  EXPECT_EQ(log.Count("创建车辆"), 0);
  world().Run(10, kStep);  // the frame loop goes on
  EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "MainScene");
}

TEST_F(GameSceneTest, MissingMapDataOrTemplateLogsItsNameAndBuildsNothing) {
  struct Case {
    const char* removed;
    const char* error;
  };
  for (const Case& c : {Case{"LevelData/Lv1_1.json", "关卡地图数据缺失, 无法加载关卡: LevelData/Lv1_1"},
                        Case{"Level/Lv1_1.json", "关卡模板缺失, 无法加载关卡: Level/Lv1_1"}}) {
    SCOPED_TRACE(c.removed);
    TearDown();
    SetUp();
    RemoveAsset(c.removed);
    LogCapture log;
    StartGameScene(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
    EXPECT_TRUE(OnBoard(board2).empty());
    EXPECT_EQ(QueuedAtDoors(board2), 0);
    EXPECT_TRUE(LevelItems().empty());
    EXPECT_EQ(log.Count("创建车辆"), 0);
    world().Run(10, kStep);
  }
}

// The game starts in the menu scene; its loader sends a player who has not
// passed level 2 on to the game scene, and keeps the persistent roots.
TEST_F(GameSceneTest, TheMenuSceneGoesOnToTheGameWhileTheSavedLevelIsTwoOrLower) {
  struct Case {
    int saved;
    const char* scene;
  };
  for (const Case& c : {Case{1, "MainScene"}, Case{2, "MainScene"}, Case{3, "LoadScene"}}) {
    SCOPED_TRACE(c.saved);
    TearDown();
    SetUp();
    if (c.saved > 1) PlayerProgressPrefs::SetLevel(c.saved);
    engine::SceneManager::Get().LoadScene("LoadScene");
    world().Run(20, kStep);
    EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), c.scene);
    EXPECT_TRUE(TrombleSceneLoader::Instance());
    EXPECT_EQ(world().FindObjectsOfType<TrombleGlobalGameMono>(true).size(), 1u);
    if (std::string(c.scene) == "MainScene") {
      auto* m = engine::FindObjectOfType<Brask::TrombleMapManager>();
      ASSERT_TRUE(m && m->currentMap);
      EXPECT_EQ(m->Level, c.saved);
      EXPECT_FALSE(OnBoard(m->currentMap.get()).empty());
    }
  }
}

TEST_F(GameSceneTest, BackToTheMenuKeepsOneCopyOfEachPersistentRoot) {
  PlayerProgressPrefs::SetLevel(3);
  engine::SceneManager::Get().LoadScene("LoadScene");
  world().Run(5, kStep);
  TrombleSceneLoader* loader = TrombleSceneLoader::Instance();
  ASSERT_TRUE(loader);
  loader->TrombleMainScene({});
  world().Run(20, kStep);
  ASSERT_EQ(engine::SceneManager::Get().activeSceneName(), "MainScene");
  loader->TrombleStartScene({});
  world().Run(20, kStep);
  ASSERT_EQ(engine::SceneManager::Get().activeSceneName(), "LoadScene");
  EXPECT_EQ(TrombleSceneLoader::Instance(), loader);
  EXPECT_EQ(world().FindObjectsOfType<TrombleSceneLoader>(true).size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<TrombleGlobalGameMono>(true).size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<TrombleInstanceManager>(true).size(), 1u);
}

TEST_F(GameSceneTest, SeatsThatFillWithTheOffersDeclinedLoseTheLevelAndOpenTheFailPage) {
  StartGameScene(2);
  ReportPull* pull = engine::GameObject::Create("Reports")->AddComponent<ReportPull>();
  InstallReportPull::Install(pull);
  TrombleGridManager* row = TrombleGridManager::Instance();
  TrombleBusManager* buses = TrombleBusManager::Instance();
  GameUI::PropPanel* offer = GameUI::PropPanel::Panel();
  GameUI::GameOverPanel* result = GameUI::GameOverPanel::Panel();
  ASSERT_TRUE(row && buses && offer && result);
  for (int i = 0; i < 600 && !(GameState::IsStarted() && board2->CanMovePlayer); ++i) world().Step(kStep);
  ASSERT_TRUE(GameState::IsStarted()) << "the level-up banner has closed";

  // Passengers the waiting vehicle does not take, tapped one by one, until
  // every seat is taken and the revive is offered.
  for (int taps = 0; taps < 40 && !offer->gameObject().activeSelf(); ++taps) {
    MoveComponent* pick = nullptr;
    std::optional<engine::Vec2> at;
    for (MoveComponent* mc : OnBoard(board2))
      if (mc->CanMove && mc->IsCanOperable && !mc->HasGoAway && mc->skinType != buses->TrombleGetCurrentBusSkinType())
        if (std::optional<engine::Vec2> p = TapPointOf(*mc)) pick = mc, at = p;
    ASSERT_TRUE(pick) << "a passenger the waiting vehicle does not take is in reach";
    Tap(world(), *at);
    for (int i = 0; i < 120 && !pick->HasGoAway; ++i) world().Step(kStep);
    ASSERT_TRUE(pick->HasGoAway) << "tap " << taps << " reached the passenger";
    for (int i = 0; i < 120 && !offer->gameObject().activeSelf() && !board2->CanMovePlayer; ++i) world().Step(kStep);
  }
  ASSERT_TRUE(offer->gameObject().activeSelf());
  EXPECT_EQ(offer->propID, GameUI::PropPanel::kReviveProp);
  EXPECT_EQ(static_cast<int>(row->_moveComponents.size()), TrombleGridManager::kBaseSeats);
  EXPECT_EQ(world().time().timeScale(), 0.0f) << "the game waits for the answer";

  LogCapture log;
  Tap(world(), ScreenOf(*offer->gameObject().Find("Context/CloseBtn")));
  EXPECT_FALSE(offer->gameObject().activeSelf());
  EXPECT_TRUE(levels->isGameOver);
  EXPECT_TRUE(log.Has(LogLevel::Info, "游戏结束"));
  EXPECT_EQ(std::count(pull->ids.begin(), pull->ids.end(), "expt_levellose"), 1);
  EXPECT_EQ(std::count(pull->ids.begin(), pull->ids.end(), "expt_levelwin"), 0);

  world().Run(static_cast<int>(GameManager::kResultDelay / kStep) + 2, kStep);
  ASSERT_TRUE(result->gameObject().activeSelf()) << "the result dialog follows the loss";
  EXPECT_EQ(result->ArgAt<int>(0, 0), -1);
  EXPECT_TRUE(result->gameObject().Find("FailPanel")->activeSelf());
  EXPECT_FALSE(result->gameObject().Find("PassPanel")->activeSelf());
  EXPECT_EQ(world().time().timeScale(), 1.0f);
}

// At the launcher the arriving vehicle counts as moving from the start of
// its move-in, as at a plain station; a passenger tapped while the launcher
// opens meets the full vehicle still leaving and takes a waiting seat.
TEST_F(GameSceneTest, APassengerTappedWhileTheLauncherOpensTakesASeatAndIsNotLost) {
  StartGameScene(10);
  ASSERT_NE(dynamic_cast<LauncherStation*>(levels->GetLevelBusStation()), nullptr) << StationName();
  TrombleGridManager* row = TrombleGridManager::Instance();
  TrombleBusManager* buses = TrombleBusManager::Instance();
  ASSERT_TRUE(row && buses);
  for (int i = 0; i < 600 && !(GameState::IsStarted() && board2->CanMovePlayer); ++i) world().Step(kStep);
  ASSERT_TRUE(GameState::IsStarted());
  BaseVehicleMono* leaving = buses->CurrentBus.get();
  BaseVehicleMono* arriving = buses->NextBus.get();
  ASSERT_TRUE(leaving && arriving);
  buses->DriveBus();  // the rocket lifts off; the next one comes up through the launcher
  EXPECT_TRUE(arriving->IsBusMoving) << "moving from the call";

  MoveComponent* pick = nullptr;
  std::optional<engine::Vec2> at;
  for (MoveComponent* mc : OnBoard(board2))
    if (!pick && mc->CanMove && mc->IsCanOperable && !mc->HasGoAway && mc->skinType == arriving->skinType)
      if (std::optional<engine::Vec2> p = TapPointOf(*mc)) pick = mc, at = p;
  for (MoveComponent* mc : OnBoard(board2))  // any passenger that can leave when none of that colour can
    if (!pick && mc->CanMove && mc->IsCanOperable && !mc->HasGoAway)
      if (std::optional<engine::Vec2> p = TapPointOf(*mc)) pick = mc, at = p;
  ASSERT_TRUE(pick) << "a passenger that can leave is in reach";
  engine::Ref<MoveComponent> tapped(pick);
  world().Step(kStep);  // 1/30 s into the move-in: the launcher is still opening
  Tap(world(), *at);
  for (int i = 0; i < 3 && !pick->HasGoAway; ++i) world().Step(kStep);
  ASSERT_TRUE(pick->HasGoAway) << "the tap reached the passenger within the first 0.4 s";
  auto seated = [&] {
    for (auto& r : row->_moveComponents)
      if (r.get() == tapped.get()) return true;
    return false;
  };
  EXPECT_TRUE(seated()) << "the full vehicle is the current one: the passenger takes a seat";
  world().Run(static_cast<int>(3.0f / kStep), kStep);  // the move-in is long over
  EXPECT_EQ(buses->CurrentBus.get(), arriving);
  EXPECT_FALSE(arriving->IsBusMoving) << "arrived at the boarding place";
  ASSERT_TRUE(tapped) << "the passenger still exists";
  EXPECT_TRUE(seated() || arriving->PeopleCount() > 0) << "in a seat or on the vehicle, not stranded";
}

TEST_F(GameSceneTest, TheHitCarParksOffTheRowWithItsModelAndComesBackToTheSamePlace) {
  StartGameScene(2);
  TrombleGridManager* row = TrombleGridManager::Instance();
  ASSERT_TRUE(row);
  HitCar* car = row->hitCar.get();
  ASSERT_TRUE(car && car->StartPos && car->EndPos);
  const engine::Vec3 start = car->StartPos->position();
  EXPECT_EQ(car->transform().position(), start);
  // A body, a cabin, windows and four wheels, and the body that knocks figures off.
  EXPECT_GE(car->gameObject().GetComponentsInChildren<engine::MeshRenderer>().size(), 8u);
  auto colliders = car->gameObject().GetComponentsInChildren<engine::Collider>();
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0]->gameObject().tag(), "ItemBus");

  bool parked = false;
  car->HitPeople([&] { parked = true; });
  for (int i = 0; i < 400 && !parked; ++i) world().Step(kStep);
  ASSERT_TRUE(parked) << "the run is over";
  EXPECT_EQ(car->StartPos->position(), start) << "the route does not move with the car";
  EXPECT_EQ(car->transform().position(), start);
}

}  // namespace
