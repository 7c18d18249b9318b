// Which dialog the end of a level opens, and the two ways on.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "flow_fixture.h"
#include "engine/prefs/prefs.h"
#include "foundation/player_progress_prefs.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"

using namespace flow_test;
using engine::LogCapture;

namespace {

using StrVec = std::vector<std::string>;

// Lines that are exactly `text` (the ignored requests log a longer warning).
int Exactly(const LogCapture& log, std::string_view text) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text == text ? 1 : 0;
  return n;
}
int Ignored(const LogCapture& log) {
  int n = 0;
  for (auto& l : log.lines()) n += l.level == engine::LogLevel::Warning && l.text.find("忽略") != std::string::npos;
  return n;
}

class LevelResultsTest : public FlowWorld {
 protected:
  // Plays a level of `mode` numbered `level` to its end and waits the 2 s.
  void Finish(GameMode mode, int level, bool bossChange, bool won) {
    SaveLevel(level);
    BuildGameScene(mode);
    StartScene();
    levels->isBossChange = bossChange;
    BoardBuilt(level);
    upgrade->gameObject().SetActive(false);  // banners out of the way
    bossComing->gameObject().SetActive(false);
    GameState::SetStart();
    Run(1);
    if (won)
      GameState::SetPass();
    else
      GameState::SetOver();
    Run(1 + 40);
  }
};

TEST_F(LevelResultsTest, TheFirstMatchingRowOpensItsDialog) {
  struct Case {
    const char* name;
    GameMode mode;
    int level;
    bool bossChange;
    bool won;
    std::string opens;
    int page;           // GameOverPanel's first argument
    std::string title;  // its second
    bool bossWon;       // the boss result's argument
  } cases[] = {
      {"challenge win", GameMode::Black, 2, false, true, "GameOverPanel", 1, "挑战成功", false},
      {"challenge win, boss flag", GameMode::BusFour, 2, true, true, "GameOverPanel", 1, "挑战成功", false},
      {"boss-mode win", GameMode::BossComing, 2, false, true, "GameOverPanel", 1, "挑战成功", false},
      {"boss level win", GameMode::Normal, 11, true, true, "BossResult", 0, "", true},
      {"level 1 win", GameMode::Normal, 1, false, true, "GamePassCanvasPanel", 0, "", false},
      {"later win", GameMode::Normal, 3, false, true, "CityMapCanvas", 0, "", false},
      {"challenge loss", GameMode::Special, 2, true, false, "GameOverPanel", -1, "挑战失败", false},
      {"boss level loss", GameMode::Normal, 11, true, false, "BossResult", 0, "", false},
      {"loss", GameMode::Normal, 7, false, false, "GameOverPanel", -1, "失败", false},
      {"level 1 loss", GameMode::Normal, 1, false, false, "GameOverPanel", -1, "失败", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    SaveBossLevel(c.bossChange ? 10 : 0);
    Finish(c.mode, c.level, c.bossChange, c.won);
    EXPECT_EQ(OpenedNames(), StrVec{c.opens});
    if (c.opens == "GameOverPanel") {
      EXPECT_EQ(Arg<int>(gameOver, 0), c.page);
      EXPECT_EQ(Arg<std::string>(gameOver, 1), c.title);
    }
    if (c.opens == "BossResult") {
      ASSERT_EQ(bossResult->Args.size(), 1u);
      EXPECT_EQ(Arg<bool>(bossResult, 0), c.bossWon);
    }
  }
}

TEST_F(LevelResultsTest, AWinHidesTheGridAdBeforeTheInterstitialALossAfter) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    Reopen();
    SaveBossLevel(0);
    LogCapture log;
    Finish(GameMode::Normal, 1, false, won);
    std::vector<std::string> lines;
    for (auto& l : log.lines()) lines.push_back(l.text);
    auto last = [&](std::string_view t) {
      for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].find(t) != std::string::npos) return static_cast<long>(i);
      return -1L;
    };
    long ad = last("---->展示插页视频");
    long grid = last("SimpleLeftTop");
    ASSERT_GE(ad, 0);
    ASSERT_GE(grid, 0);
    EXPECT_EQ(grid < ad, won);
  }
}

TEST_F(LevelResultsTest, TheCityMapLightsOneMoreStationThenGoesOnByProvince) {
  struct Case {
    std::string province;
    std::string then;
  } cases[] = {{"浙江", "GamePassCanvasPanel"}, {"", "SelectProvince"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    Reopen();
    SaveBossLevel(0);
    PlayerProfilePrefs::SetProvince(c.province);
    GameServices::GetSaveStore().SetInt("CITY_LIGHT", 3);
    Finish(GameMode::Normal, 4, false, true);
    ASSERT_EQ(OpenedNames(), StrVec{"CityMapCanvas"});
    EXPECT_EQ(Arg<int>(cityMap, 0), 4);
    auto onClosed = Arg<std::function<void()>>(cityMap, 1);
    ASSERT_TRUE(onClosed);
    cityMap->gameObject().SetActive(false);
    onClosed();
    EXPECT_EQ(OpenedNames(), StrVec{c.then});
    if (c.then != "SelectProvince") continue;
    // Closed without a choice, the picker still leads on to the level-passed dialog.
    province->OnCloseClick();
    EXPECT_EQ(OpenedNames(), StrVec{"GamePassCanvasPanel"});
    EXPECT_TRUE(PlayerProfilePrefs::GetProvince().empty());
  }
}

struct CountingRankClient : engine::Behaviour, IRankingUserData {
  int points = 0;
  void AddScore(const std::string&, const std::string&, int addScore) override { points += addScore; }
};

// A game that ends while a result dialog shows (nothing shut down: a second
// store reads the file, as the next start would) keeps the level it won;
// Next then only moves on, and the point is scored once.
TEST_F(LevelResultsTest, AWinIsSavedBeforeItsDialogShows) {
  struct Case {
    const char* name;
    int level;
    bool boss;
    std::string province;
    std::string opens;
    int savedLevel;
    int points;
  } cases[] = {
      {"level passed", 1, false, "浙江", "GamePassCanvasPanel", 2, 1},
      {"city map", 4, false, "浙江", "CityMapCanvas", 5, 1},
      {"province picker", 4, false, "", "SelectProvince", 5, 0},
      {"boss result", 11, true, "浙江", "BossResult", 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    SaveBossLevel(c.boss ? 10 : 0);
    PlayerProfilePrefs::SetUUID("u-1");
    PlayerProfilePrefs::SetProvince(c.province);
    auto* client = engine::GameObject::Create("Rank")->AddComponent<CountingRankClient>();
    RankingDataAccess::SetRankingUserData(client, client);
    const int coins = GameServices::GetSaveStore().GetInt("GASHAPON_COIN", 0);
    Finish(GameMode::Normal, c.level, c.boss, true);
    if (c.opens == "SelectProvince") {
      cityMap->gameObject().SetActive(false);
      Arg<std::function<void()>>(cityMap, 1)();
    }
    ASSERT_EQ(OpenedNames(), StrVec{c.opens});
    {
      engine::PreferenceStore disk(dataDir());
      EXPECT_EQ(disk.GetInt("LevelInfo", 0), c.savedLevel);
      EXPECT_EQ(disk.GetInt("BOSS_LEVEL", -1), 0);
      EXPECT_EQ(disk.GetInt("BossInfo", 0), c.boss ? 1 : 0);
      EXPECT_EQ(disk.GetInt("GASHAPON_COIN", 0), coins + (c.boss ? 0 : 1));
      if (c.level == 4) {
        EXPECT_EQ(disk.GetInt("SkinInfo2", 0), 1);  // level 4's gift
      }
    }
    EXPECT_EQ(client->points, c.points);
    if (!c.boss) {
      gm->NextLevel();
      EXPECT_EQ(maps->Level, c.savedLevel);
      EXPECT_EQ(PlayerProgressPrefs::GetLevel(), c.savedLevel);
      EXPECT_EQ(client->points, c.points);
    }
    RankingDataAccess::SetRankingUserData(nullptr, nullptr);
  }
}

// The win is on disk the moment it is declared, before any frame runs (a
// game killed then keeps it), and the dialogs 2 s later save nothing twice.
TEST_F(LevelResultsTest, AWinIsOnDiskTheMomentItIsDeclared) {
  struct Case {
    const char* name;
    GameMode mode;
    int level;
    bool boss;
    int savedLevel;
    int bossLevel;     // BOSS_LEVEL afterwards
    const char* gift;  // the skin key the win gives, if any
    int coins;         // coins the win adds
    const char* cup;   // the cup key the win adds one to, if any
    int lit;           // CITY_LIGHT afterwards (3 before)
  } cases[] = {
      {"level 1", GameMode::Normal, 1, false, 2, 0, nullptr, 1, nullptr, 3},
      {"level 4, a gift", GameMode::Normal, 4, false, 5, 0, "SkinInfo2", 1, nullptr, 4},
      {"level 5, the boss marked", GameMode::Normal, 5, false, 6, 5, nullptr, 1, nullptr, 4},
      {"boss level", GameMode::Normal, 11, true, 11, 0, nullptr, 0, "AchievementCup_BossComing", 3},
      {"challenge", GameMode::BusFour, 2, false, 2, 0, nullptr, 0, "AchievementCup_BusFour", 3},
      {"boss challenge", GameMode::BossComing, 2, false, 2, 0, nullptr, 0, "AchievementCup_BossComing", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    SaveBossLevel(c.boss ? 10 : 0);
    PlayerProfilePrefs::SetProvince("浙江");
    SaveLevel(c.level);
    GameServices::GetSaveStore().SetInt("CITY_LIGHT", 3);
    BuildGameScene(c.mode);
    StartScene();
    levels->isBossChange = c.boss;
    BoardBuilt(c.level);
    upgrade->gameObject().SetActive(false);
    bossComing->gameObject().SetActive(false);
    GameState::SetStart();
    Run(1);
    const int coins = GameServices::GetSaveStore().GetInt("GASHAPON_COIN", 0);
    const int bossInfo = GameServices::GetSaveStore().GetInt("BossInfo", 0);
    const char* cupKeys[] = {"AchievementCup_BusFour", "AchievementCup_Black", "AchievementCup_BossComing"};
    std::map<std::string, int> cups;
    for (const char* key : cupKeys) cups[key] = GameServices::GetSaveStore().GetInt(key, 0);
    GameManager::PassLevel();
    EXPECT_EQ(GameState::CurrentState, GameStateType::Pass);
    auto onDisk = [&] {
      engine::PreferenceStore disk(dataDir());
      EXPECT_EQ(disk.GetInt("LevelInfo", 0), c.savedLevel);
      EXPECT_EQ(disk.GetInt("BOSS_LEVEL", -1), c.bossLevel);
      EXPECT_EQ(disk.GetInt("BossInfo", 0), c.boss ? 1 : bossInfo);
      EXPECT_EQ(disk.GetInt("GASHAPON_COIN", 0), coins + c.coins);
      if (c.gift) {
        EXPECT_EQ(disk.GetInt(c.gift, 0), 1);
      }
      // One cup, of the won mode only; the dialog adds none.
      for (const char* key : cupKeys)
        EXPECT_EQ(disk.GetInt(key, 0), cups[key] + (c.cup && std::string_view(key) == c.cup ? 1 : 0)) << key;
      EXPECT_EQ(disk.GetInt("CITY_LIGHT", 1), c.lit);
    };
    onDisk();
    EXPECT_TRUE(OpenedNames().empty());
    Run(1 + 40);
    EXPECT_FALSE(OpenedNames().empty()) << "the dialogs still come";
    if (c.lit > 3) {
      // The map shows the station the win lit, lighting up.
      ASSERT_EQ(OpenedNames(), StrVec{"CityMapCanvas"});
      EXPECT_EQ(Arg<int>(cityMap, 0), c.lit);
    }
    onDisk();
    // The report names the level the win was played from.
    ASSERT_FALSE(pull->reports.empty());
    EXPECT_EQ(pull->reports.back().first, "expt_levelwin");
    EXPECT_EQ(pull->reports.back().second, fmt::format(R"({{"expt_data":{}}})", c.level));
  }
}

// ---- the ways on ----

class WaysOnTest : public FlowWorld {
 protected:
  void SetUp() override {
    FlowWorld::SetUp();
    SaveLevel(3);
    BuildGameScene();
    StartScene();
    BoardBuilt(3);
    GameState::SetPass();
    Run(41);
    for (Tesk::UIPanel* p : std::initializer_list<Tesk::UIPanel*>{upgrade, cityMap})
      p->gameObject().SetActive(false);  // the banner and the result are done with
    pull->reports.clear();
  }
};

TEST_F(WaysOnTest, NextLevelHandsOverOnceUntilTheRebuiltBoardReports) {
  LogCapture log;
  gm->NextLevel();
  EXPECT_TRUE(gm->IsReloading());
  gm->NextLevel();  // a double press on the next button
  gm->Restart();
  EXPECT_EQ(Exactly(log, "下一关"), 1);
  EXPECT_EQ(Exactly(log, "重新开始"), 0);
  EXPECT_EQ(Ignored(log), 2);
  EXPECT_TRUE(pull->reports.empty());

  BoardBuilt(4);  // the rebuilt board
  EXPECT_FALSE(gm->IsReloading());
  gm->NextLevel();
  EXPECT_EQ(Exactly(log, "下一关"), 2);
}

TEST_F(WaysOnTest, RestartReportsAndLogsThenIgnoresItselfUntilInit) {
  LogCapture log;
  gm->Restart();
  gm->Restart();
  EXPECT_EQ(pull->ids(), StrVec{"expt_levelrestart"});
  EXPECT_EQ(pull->reports[0].second, R"({"expt_data":4})");  // the win already saved the next level
  EXPECT_EQ(Exactly(log, "重新开始"), 1);
  EXPECT_EQ(Ignored(log), 1);

  BoardBuilt(3);
  gm->Restart();
  EXPECT_EQ(pull->ids(), (StrVec{"expt_levelrestart", "expt_levelstart", "expt_levelrestart"}));
}

TEST_F(WaysOnTest, AFailedRebuildLiftsTheGuardSoBothWaysOnWorkAgain) {
  // This scene has no board to rebuild: the map manager's rebuild runs to its
  // end and nothing reports the level built.
  for (bool next : {true, false}) {
    SCOPED_TRACE(next ? "next level" : "restart");
    LogCapture log;
    if (next)
      gm->NextLevel();
    else
      gm->Restart();
    Run(10);
    EXPECT_FALSE(maps->IsReloading());
    EXPECT_FALSE(gm->IsReloading());
    EXPECT_TRUE(log.Contains("the level was not rebuilt"));
    gm->Restart();
    EXPECT_EQ(Exactly(log, "重新开始"), next ? 1 : 2);
    EXPECT_EQ(Ignored(log), 0);
    Run(10);
  }
}

TEST_F(WaysOnTest, NextLevelBeforeABossLevelOnlyOpensTheBossDialog) {
  levels->nextLevelInfo.levelType = GameMode::BossComing;
  LogCapture log;
  gm->NextLevel();
  EXPECT_EQ(OpenedNames(), StrVec{"BossChallengeCanvasPanel"});
  EXPECT_EQ(Exactly(log, "下一关"), 0);
  EXPECT_FALSE(gm->IsReloading());
}

TEST_F(WaysOnTest, WithoutAStartedMapManagerNothingWaitsForARebuild) {
  maps->Level = -1;  // the level manager only logs then
  gm->Restart();
  EXPECT_FALSE(gm->IsReloading());
  gm->Restart();
  EXPECT_EQ(pull->ids(), (StrVec{"expt_levelrestart", "expt_levelrestart"}));
}

}  // namespace
