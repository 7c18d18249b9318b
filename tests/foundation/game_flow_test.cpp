// The level flow controller: start of the game scene, the per-frame states
// and their timed steps, the reports and the developer keys.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "flow_fixture.h"

using namespace flow_test;
using engine::LogCapture;

namespace {

using StrVec = std::vector<std::string>;

class GameFlowTest : public FlowWorld {};

TEST_F(GameFlowTest, StartAsksTheMapManagerForTheSavedLevelOrTheChallengeLevel) {
  // The two challenge modes ask for level 2 whatever is saved and hide the city button; normal
  // play asks for the saved level.
  struct Case {
    GameMode mode;
    int saved;
    int level;
    bool cityShown;
  } cases[] = {
      {GameMode::Normal, 1, 1, true},  // level 1 leaves the city button as placed
      {GameMode::Normal, 4, 4, true},
      {GameMode::BusFive, 7, 2, false},
      {GameMode::BossComing, 9, 2, false},
  };
  for (const Case& c : cases) {
    // Joins mode and saved level into one number, so a failure names its row.
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.saved);
    // Each row needs a fresh world. The level is saved after the reopening and before the scene
    // starts, since the first frame reads it.
    Reopen();
    SaveLevel(c.saved);
    BuildGameScene(c.mode);
    StartScene();
    EXPECT_EQ(gm->GetGameMode(), c.mode);
    EXPECT_EQ(gm->level, c.level);
    EXPECT_EQ(maps->Level, c.level);
    EXPECT_EQ(maps->_gameMode, c.mode);
    EXPECT_EQ(cityBtn->activeSelf(), c.cityShown);
  }
}

TEST_F(GameFlowTest, LevelOneGoesStraightToStartAndOpensTheBoardAfterPointTwoSeconds) {
  SaveLevel(1);
  BuildGameScene();
  StartScene();
  // Both values are set opposite to what the delayed step will write, so the change is visible
  // when it comes.
  levels->isGameOver = true;
  board->CanMovePlayer = false;

  LogCapture log;
  BoardBuilt(1, 9);
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "--->GameManager 初始化"));
  EXPECT_EQ(pull->ids(), StrVec{"expt_levelstart"});
  EXPECT_EQ(pull->reports[0].second, R"({"expt_data":1})");
  EXPECT_EQ(PeopleText(), "人数：9");
  EXPECT_EQ(LevelText(), "关卡 1");
  EXPECT_FALSE(cityBtn->activeSelf());
  EXPECT_EQ(PropButtons(), AllProps(true));
  EXPECT_TRUE(OpenedNames().empty());  // no banner on level 1

  // The timer counts the frames after the Init frame: 0.2 s is the 4th.
  Run(3);
  EXPECT_TRUE(levels->isGameOver);
  EXPECT_FALSE(board->CanMovePlayer);
  Run(1);
  EXPECT_FALSE(levels->isGameOver);
  EXPECT_TRUE(board->CanMovePlayer);
}

TEST_F(GameFlowTest, TheClockCountsDownInStartAndOnlyShowsWholeSeconds) {
  BuildGameScene();
  StartScene();
  // 6300 s is 105 minutes. After 1.5 s the clock holds 6298.5, and the cut to whole seconds gives
  // 6298, which is 104:58.
  BoardBuilt(1, 9);  // the Init frame does not count down
  EXPECT_EQ(TimeText(), "105:00");
  Run(30);  // 1.5 s
  // Near 6300 a float moves in steps of about 0.0005, so each of the 30 subtractions can round by
  // half of that. The sum stays below 0.01, inside the tolerance.
  EXPECT_NEAR(gm->curTime, 6298.5f, 0.02f);  // float steps at 6300
  EXPECT_EQ(TimeText(), "104:58");

  gm->curTime = 0.01f;
  Run(1);
  EXPECT_LT(gm->curTime, 0);
  EXPECT_EQ(TimeText(), "00:00");  // -0.04 cut toward zero
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);  // nothing happens at zero
}

TEST_F(GameFlowTest, LaterLevelsWaitInNoneBehindTheLevelUpBanner) {
  SaveLevel(3);
  BuildGameScene();
  StartScene();
  // Shown beforehand, so that the check below proves the Init step hides it on a level without a
  // boss.
  bossMask->SetActive(true);
  BoardBuilt(3);
  EXPECT_EQ(GameState::CurrentState, GameStateType::None);
  EXPECT_FALSE(GameState::IsStarted());
  EXPECT_EQ(OpenedNames(), StrVec{"UpgradeLevelCanvas"});
  EXPECT_FALSE(BossMaskShown());
  EXPECT_TRUE(cityBtn->activeSelf());
  EXPECT_EQ(PropButtons(), AllProps(true));

  // Ten frames are 0.5 s, which would show in the clock if it ran. Setting Start by hand does what
  // closing the banner does, and the next frame counts again.
  float clock = gm->curTime;
  Run(10);
  EXPECT_EQ(gm->curTime, clock);  // no countdown while the banner shows
  GameState::SetStart();          // the banner closes
  Run(1);
  EXPECT_LT(gm->curTime, clock);
}

TEST_F(GameFlowTest, BossLevelsShowTheBossBannerUnderTheStoredBossLevel) {
  struct Case {
    GameMode mode;
    bool bossChange;
    bool cityShown;
    const char* levelText;  // challenges keep the text as it was
  } cases[] = {
      {GameMode::Normal, true, true, "关卡 11"},
      {GameMode::BossComing, false, false, ""},  // whatever the level manager's flag says
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Reopen();
    // The saved levels differ on purpose: the GameManager ends with the stored boss level 10,
    // while the title in normal play shows 11, the level that was built.
    SaveLevel(11);
    SaveBossLevel(10);
    BuildGameScene(c.mode);
    StartScene();
    // Set after the start and before Init, whose handling decides on the banner. In the second row
    // the flag is false and the challenge mode alone brings the boss.
    levels->isBossChange = c.bossChange;
    BoardBuilt(11);
    EXPECT_EQ(GameState::CurrentState, GameStateType::None);
    EXPECT_EQ(gm->level, 10);
    EXPECT_EQ(LevelText(), c.levelText);
    EXPECT_EQ(OpenedNames(), StrVec{"BossComingPanel"});
    EXPECT_TRUE(BossMaskShown());
    EXPECT_EQ(PropButtons(), AllProps(false));
    EXPECT_EQ(cityBtn->activeSelf(), c.cityShown);
  }
}

TEST_F(GameFlowTest, PassReportsTheWinAfterItsLogAndOpensTheResultTwoSecondsLater) {
  BuildGameScene();
  StartScene();
  BoardBuilt(1, 9);
  // Drops the start report, so the list below holds just what the win sends. The ten frames let
  // level 1's 0.2 s opening step finish before the pass.
  pull->reports.clear();
  Run(10);

  LogCapture log;
  GameState::SetPass();
  Run(1);
  EXPECT_EQ(GameState::CurrentState, GameStateType::None);
  EXPECT_EQ(pull->ids(), StrVec{"expt_levelwin"});
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "游戏过关"));
  EXPECT_TRUE(confetti->gameObject().activeSelf());
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_EQ(PropButtons(), AllProps(false));
  // The scene was built with this flag on, so false means that the pass closed the prop dialog.
  EXPECT_FALSE(propPanel->isShowIng);
  EXPECT_FALSE(cityBtn->activeSelf());

  // The frame that handled the pass does not count. After 39 more the delay stands at 1.95 s and
  // nothing is open; the 40th reaches 2 s.
  Run(39);
  EXPECT_TRUE(OpenedNames().empty());
  Run(1);
  EXPECT_EQ(OpenedNames(), StrVec{"GamePassCanvasPanel"});
  EXPECT_TRUE(log.Contains("---->展示插页视频"));
}

TEST_F(GameFlowTest, OverReportsTheLossBeforeItsLogWithoutConfetti) {
  BuildGameScene(GameMode::Normal, /*recordReports=*/false);  // the development SDK's log line
  StartScene();
  BoardBuilt(1, 9);
  LogCapture log;
  GameState::SetOver();
  Run(1);
  std::vector<std::string> lines;
  for (auto& l : log.lines()) lines.push_back(l.text);
  // Gives the position of a log line, or the number of lines when it is absent. The assertion
  // first requires the report to be there, and the next check then compares the order.
  auto at = [&](const std::string& t) { return std::find(lines.begin(), lines.end(), t) - lines.begin(); };
  ASSERT_LT(at(R"(上报事件:{"expt_data":1})"), static_cast<long>(lines.size()));
  EXPECT_LT(at(R"(上报事件:{"expt_data":1})"), at("游戏结束"));
  EXPECT_FALSE(confetti->gameObject().activeSelf());
  EXPECT_EQ(PropButtons(), AllProps(false));

  Run(40);
  EXPECT_EQ(OpenedNames(), StrVec{"GameOverPanel"});
}

TEST_F(GameFlowTest, TheWinLogsBeforeItsReportOnTheDevelopmentSdk) {
  BuildGameScene(GameMode::Normal, /*recordReports=*/false);
  StartScene();
  BoardBuilt(1, 9);
  LogCapture log;
  GameState::SetPass();
  Run(1);
  ASSERT_GE(log.lines().size(), 2u);
  // The win has the opposite order to the loss: its text comes first and the report is the very
  // next line, with nothing logged between them.
  auto pass = std::find_if(log.lines().begin(), log.lines().end(), [](auto& l) { return l.text == "游戏过关"; });
  ASSERT_NE(pass, log.lines().end());
  EXPECT_EQ((pass + 1)->text, R"(上报事件:{"expt_data":1})");
}

TEST_F(GameFlowTest, NoneLiftsTheSeatRowFreeze) {
  BuildGameScene();
  StartScene();
  // No board was built, so the state is still None. Frames go on at time scale 0, and the first
  // one in None sets the scale back to 1.
  world().time().SetTimeScale(0);
  Run(1);
  EXPECT_EQ(world().time().timeScale(), 1);
}

TEST_F(GameFlowTest, SubPeopleCountsDownAndRefusesBelowOne) {
  BuildGameScene();
  StartScene();
  // One person is the smallest count that can still go down. The second call finds 0, logs an
  // error and leaves the count alone, so it never turns negative.
  BoardBuilt(1, 1);
  gm->SubPeople();
  EXPECT_EQ(gm->peopleCount, 0);
  EXPECT_EQ(PeopleText(), "人数：0");
  LogCapture log;
  gm->SubPeople();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "没有人，调用错误"));
  EXPECT_EQ(gm->peopleCount, 0);
}

TEST_F(GameFlowTest, AbAnswerOneTurnsTheTestOn) {
  for (int answer : {1, 0, -1}) {
    SCOPED_TRACE(answer);
    Reopen();
    // The flag is static, so without this reset the true of the first round would carry over into
    // the rounds for 0 and -1.
    GameManager::isAbTest = false;
    platform_test::MakeFacade();
    auto* p = engine::GameObject::Create("Pull")->AddComponent<RecordingPull>();
    p->abAnswer = answer;
    InstallPull::Install(p);
    // No frame is stepped: the question is asked during creation and the recorder answers inside
    // the call.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::isAbTest, answer == 1);
  }
}

TEST_F(GameFlowTest, PropUseReachesEveryListenerAndSwitchesReachTheDisplay) {
  BuildGameScene();
  StartScene();
  std::vector<int> used;
  gm->onUsePropToolAction.AddListener([&](int id) { used.push_back(id); });
  LogCapture log;
  gm->UsePropTool(2);
  EXPECT_EQ(used, std::vector<int>{2});
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "使用道具2"));

  gm->SetPropBtnInteractable(1, false);
  EXPECT_FALSE(PropButtons()[1]);
  // The switch has to reach two places, the button on the display and the GameManager's own table.
  EXPECT_FALSE(gm->propBtnInteractable[1]);
}

// ---- developer keys ----

class DevKeysTest : public FlowWorld {
 protected:
  // Uses level 1 because it goes straight to Start, without a banner in between. The listener is
  // added last and records the props used by the keys.
  void StartLevel() {
    BuildGameScene();
    StartScene();
    BoardBuilt(1, 9);
    gm->onUsePropToolAction.AddListener([this](int id) { used.push_back(id); });
  }
  // Takes two frames, one with the key down and one after it is let go. A state set by the key in
  // the first is therefore already handled when this returns.
  void Press(engine::KeyCode k) {
    engine::Input::Get().InjectKeyDown(k);
    Run(1);
    engine::Input::Get().InjectKeyUp(k);
    Run(1);
  }
  std::vector<int> used;
};

TEST_F(DevKeysTest, IgnoredWithoutTheDevSwitch) {
  StartLevel();
  Press(engine::KeyCode::J);
  Press(engine::KeyCode::I);
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
  EXPECT_TRUE(used.empty());
  EXPECT_EQ(pull->ids(), StrVec{"expt_levelstart"});
}

TEST_F(DevKeysTest, WithTheDevSwitchIUsesPropOneAndJWins) {
  DevSwitch::enabled = true;
  StartLevel();
  Press(engine::KeyCode::I);
  EXPECT_EQ(used, std::vector<int>{1});
  // Injected by hand instead of through Press, which would run past the single frame in which the
  // state is still Pass.
  engine::Input::Get().InjectKeyDown(engine::KeyCode::J);
  Run(1);
  EXPECT_EQ(GameState::CurrentState, GameStateType::Pass);  // handled the next frame
  Run(1);
  EXPECT_EQ(GameState::CurrentState, GameStateType::None);
  EXPECT_EQ(pull->ids(), (StrVec{"expt_levelstart", "expt_levelwin"}));
}

TEST_F(DevKeysTest, JDuringTheLevelUpBannerWinsALevelThatNeverStarted) {
  DevSwitch::enabled = true;
  SaveLevel(4);
  BuildGameScene();
  StartScene();
  BoardBuilt(4);
  ASSERT_EQ(GameState::CurrentState, GameStateType::None);
  engine::Input::Get().InjectKeyDown(engine::KeyCode::J);
  // The first frame reads the key and sets Pass, the second handles it. The win is reported
  // although the banner was never closed and Start never came.
  Run(2);
  EXPECT_EQ(pull->ids(), (StrVec{"expt_levelstart", "expt_levelwin"}));
}

}  // namespace
