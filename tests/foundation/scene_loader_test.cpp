// The scene loader and the persistent root, on scenes registered by name.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "collection/tromble_achievements_canvas.h"
#include "engine/core/scene_manager.h"
#include "flow_fixture.h"
#include "foundation/tromble_scene_loader.h"
#include "ranking/ranking_data_access.h"

using namespace flow_test;
using engine::LogCapture;

namespace {

// Serves as both the component and the user data, so one pointer fills both arguments of
// SetRankingUserData. Data() returns the address of its own member, so the dictionary lives only
// as long as this component does.
struct FakeRankClient : engine::Behaviour, IRankingUserData {
  Orlen::RankingDictionary<std::string, std::any> data;
  void AddScore(const std::string&, const std::string&, int) override {}
  Orlen::RankingDictionary<std::string, std::any>* Data() override { return &data; }
};

// Registers the two scenes and installs a recording pull, then each test starts the program itself
// after saving a level. The saved level has to be written before StartProgram, because the loader
// reads it while the menu scene starts.
class SceneLoaderTest : public FlowWorld {
 protected:
  void SetUp() override {
    FlowWorld::SetUp();
    Open();
  }

  // A fresh run: the menu scene holds the loader, the persistent root and
  // the challenge screen; the game scene a marker object.
  void Open() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // The builder runs on each load of the menu scene, not on registration, so menuBuilds counts
    // loads. It captures the fixture, so it must not be called after the fixture is gone.
    scenes.Register("LoadScene", [this] {
      ++menuBuilds;
      engine::GameObject::Create("Loader")->AddComponent<TrombleSceneLoader>();
      engine::GameObject* root = engine::GameObject::Create("Root");
      root->AddComponent<TrombleInstanceManager>();
      engine::GameObject::Create("KeptThing", root);
      engine::GameObject* ui = engine::GameObject::Create("UI");
      engine::GameObject* cups = engine::GameObject::Create("Achievements", ui);
      cups->AddComponent<GameUI::TrombleAchievementsCanvas>();
      // Starts hidden so that an active panel later can only mean that the loader's return path
      // opened it.
      cups->SetActive(false);
      ui->AddComponent<Tesk::UIManager>();
    });
    scenes.Register("MainScene", [] { engine::GameObject::Create("Board"); });

    engine::GameObject* kept = engine::GameObject::Create("Kept");
    // Keeps the pull alive across scene switches; tests read its reports after the scene that was
    // active has been replaced.
    engine::DontDestroyOnLoad(kept);
    pull = kept->AddComponent<RecordingPull>();
    platform_test::MakeFacade();
    InstallPull::Install(pull);
  }
  // Gives a loop case a clean start. The count goes back to zero before Open registers the scenes
  // again, and Open also replaces pull, so read that pointer only after this call.
  void Restart() {
    Reopen();
    menuBuilds = 0;
    Open();
  }
  // The program starts in the menu scene.
  void StartProgram() { engine::SceneManager::Get().LoadScene("LoadScene"); }
  std::string Active() { return world().activeScene().name(); }

  RecordingPull* pull = nullptr;
  int menuBuilds = 0;
};

TEST_F(SceneLoaderTest, FirstStartGoesStraightToTheGameSceneWhileTheSavedLevelIsTwoOrLess) {
  // Levels 1 and 2 go on to the game scene and 3 stays in the menu. Each value needs a restart,
  // because the loader survives scene switches and would carry its state into the next case.
  for (int saved : {1, 2, 3}) {
    SCOPED_TRACE(saved);
    Restart();
    SaveLevel(saved);
    // A mode other than Normal is set first, so that finding Normal afterwards proves the loader
    // wrote it.
    TrombleGlobalGameMono::_gameMode = GameMode::Black;
    StartProgram();
    Run(10);
    EXPECT_EQ(Active(), saved <= 2 ? "MainScene" : "LoadScene");
    if (saved <= 2) {
      EXPECT_EQ(TrombleGlobalGameMono::_gameMode, GameMode::Normal);
    }
  }
}

TEST_F(SceneLoaderTest, TheMenuStaysUntilTheLoadHasReachedNinetyPercent) {
  SaveLevel(1);
  // The capture has to exist before the start, since the loader logs these lines during
  // StartProgram, before any frame runs.
  LogCapture log;
  StartProgram();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "LoadMain---->"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "用户用户001省份： uuid:"));
  // The logged level counts from zero: saved level 1 appears as 0.
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "选择的皮肤：0 加载的关卡：0"));
  // Three frames bring the load to 0.9; the loader lets it in at the end of
  // the third and the switch comes at the start of the fourth.
  for (int frame = 1; frame <= 3; ++frame) {
    Run(1);
    EXPECT_EQ(Active(), "LoadScene") << frame;
    EXPECT_FALSE(TrombleSceneLoader::TrombleIsGaming());
  }
  Run(1);
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_TRUE(TrombleSceneLoader::TrombleIsGaming());
  ASSERT_NE(TrombleSceneLoader::Instance(), nullptr);  // kept across the switch
}

TEST_F(SceneLoaderTest, MainSceneTakesTheModeOnlyFromASingleEntry) {
  struct Case {
    std::vector<std::any> args;
    GameMode mode;
  } cases[] = {
      {{GameMode::BusFour}, GameMode::BusFour},
      {{GameMode::BusFour, true}, GameMode::Normal},
      {{}, GameMode::Normal},
      {{3}, GameMode::Normal},  // not a mode
  };
  // Level 5 is above the limit of two, so the start itself does not head for the game scene and
  // the calls below are the only ones to do so.
  SaveLevel(5);
  StartProgram();
  TrombleSceneLoader* loader = TrombleSceneLoader::Instance();
  ASSERT_NE(loader, nullptr);
  for (auto& c : cases) {
    // No case expects Special, so each result must come from the call. With {BusFour} the mode
    // becomes BusFour; with {BusFour, true} there are two entries and it falls back to Normal. The
    // entry 3 holds an int, not a GameMode, and also gives Normal.
    TrombleGlobalGameMono::_gameMode = GameMode::Special;
    loader->TrombleMainScene(c.args);
    EXPECT_EQ(TrombleGlobalGameMono::_gameMode, c.mode);
  }
}

TEST_F(SceneLoaderTest, GoingBackToTheMenuReportsLevelOutAndOpensTheChallengesAfterAChallenge) {
  struct Case {
    std::vector<std::any> args;
    bool challenges;
  } cases[] = {
      {{}, false},
      {{GameMode::Normal, true}, false},
      {{GameMode::Black, true}, true},
      {{GameMode::Black}, false},  // one entry is not the challenge return
  };
  for (auto& c : cases) {
    Restart();
    SaveLevel(6);
    StartProgram();
    // This direct load switches at once, with no frames run, unlike the loader's own gradual load
    // below.
    engine::SceneManager::Get().LoadScene("MainScene");
    ASSERT_EQ(Active(), "MainScene");
    // Drops whatever the start and the switch reported, so the list compared below holds just the
    // reports of this return.
    pull->reports.clear();

    LogCapture log;
    TrombleSceneLoader::Instance()->TrombleStartScene(c.args);
    EXPECT_EQ(pull->ids(), std::vector<std::string>{"expt_levelout"});
    // The report carries the saved level, 6, while the log line below counts from zero and shows
    // 5.
    EXPECT_EQ(pull->reports[0].second, R"({"expt_data":6})");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "LoadStart---->"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "退出时皮肤：0 退出时的关卡：5"));
    EXPECT_TRUE(log.Contains("SimpleLeftTop"));  // the grid ad goes

    // The fourth frame performs the switch, but the completion callback has not run yet; the
    // missing log line shows the gap between the two.
    Run(4);
    ASSERT_EQ(Active(), "LoadScene");
    EXPECT_FALSE(log.Contains("场景加载完成"));
    Run(2);  // a frame to finish the load, the next one for the callback
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "场景加载完成"));
    // Looked up only now, because the switch rebuilt the menu scene and with it the panel. A mode
    // other than Normal together with a second entry opens it: {Black, true} does, {Normal, true}
    // and {Black} do not.
    auto* cups = Tesk::UIManager::GetPanel<GameUI::TrombleAchievementsCanvas>();
    ASSERT_NE(cups, nullptr);
    EXPECT_EQ(cups->gameObject().activeSelf(), c.challenges);
  }
}

TEST_F(SceneLoaderTest, LaterMenuScenesBringCopiesThatRemoveThemselves) {
  SaveLevel(6);
  StartProgram();
  TrombleSceneLoader* first = TrombleSceneLoader::Instance();
  TrombleInstanceManager* root = TrombleInstanceManager::Instance();
  ASSERT_NE(root, nullptr);

  engine::SceneManager::Get().LoadScene("MainScene");
  first->TrombleStartScene({});
  Run(8);
  ASSERT_EQ(Active(), "LoadScene");
  // One build from the program start and one from the return, so a second loader and a second root
  // really were created.
  EXPECT_EQ(menuBuilds, 2);
  EXPECT_EQ(TrombleSceneLoader::Instance(), first);
  EXPECT_EQ(world().FindObjectsOfType<TrombleSceneLoader>().size(), 1u);
  bool copyObjectStays = false;
  // The copy of the loader removes just its component: the object named Loader is still among the
  // new scene's roots.
  for (auto& g : world().activeScene().roots()) copyObjectStays |= g->name() == "Loader";
  EXPECT_TRUE(copyObjectStays);
  EXPECT_EQ(TrombleInstanceManager::Instance(), root);
  EXPECT_EQ(world().FindObjectsOfType<TrombleInstanceManager>().size(), 1u);
  int keptThings = 0;
  // Adds one for each persistent Root that has the child, so a second root that had stayed would
  // make the sum 2.
  for (auto& g : world().persistentScene().roots())
    if (g->name() == "Root") keptThings += g->Find("KeptThing") ? 1 : 0;
  EXPECT_EQ(keptThings, 1);
  EXPECT_EQ(Active(), "LoadScene");  // level 6: no jump to the game from the copy
}

TEST_F(SceneLoaderTest, ASwitchDropsTheRankListeners) {
  SaveLevel(6);
  StartProgram();
  engine::GameObject* clientObj = engine::GameObject::Create("RankClient");
  engine::DontDestroyOnLoad(clientObj);
  auto* client = clientObj->AddComponent<FakeRankClient>();
  RankingDataAccess::SetRankingUserData(client, client);
  client->data.StartListener([](const std::string&, const std::any&) {});
  ASSERT_EQ(client->data.ListenerCount(), 1);
  // No frame runs after this call, so the listeners must be dropped when the switch is requested,
  // not when it completes.
  TrombleSceneLoader::Instance()->TrombleMainScene({});
  EXPECT_EQ(client->data.ListenerCount(), 0);
  // The client belongs to this test's world, while the access class is static and would keep the
  // pointer beyond it.
  RankingDataAccess::SetRankingUserData(nullptr, nullptr);
}

}  // namespace
