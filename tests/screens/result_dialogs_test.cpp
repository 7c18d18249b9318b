// The game-over and level-passed dialogs: pages from the arguments, cups,
// coins, gifts, the boss mark and the ways on.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "collection/achievement_cup_record.h"
#include "collection/tromble_achievements_canvas.h"
#include "collection/tromble_gashapon_machine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/game_services.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tesk/ui_manager.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/platform_fixture.h"
#include "ranking/ranking_data_access.h"
#include "screens/game_over_panel.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens_fixture.h"

using namespace engine;
using GameUI::GameOverPanel;
using GameUI::GamePassCanvasPanel;

namespace screens_test {
namespace {

class GameOverTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BuildScreens();
    dialog = GameOverPanel::Panel();
    ASSERT_NE(dialog, nullptr);
  }
  GameObject* At(const char* path) { return dialog->gameObject().Find(path); }
  bool Shows(const char* path) { return At(path)->activeSelf(); }
  std::string TextAt(const char* path) { return At(path)->GetComponent<Text>()->text(); }
  float PassAlpha() { return At("PassPanel")->GetComponent<CanvasGroup>()->alpha; }

  // A persistent scene loader, as the menu scene leaves it (a saved level
  // above 2, so it does not go on to the game scene itself). The menu holds
  // the challenge screen, which the loader opens after a challenge's next.
  TrombleSceneLoader* MakeLoader() {
    GameServices::GetSaveStore().SetInt("LevelInfo", 3);
    auto* loader = GameObject::Create("SceneLoader")->AddComponent<TrombleSceneLoader>();
    SceneManager::Get().Register("LoadScene", [] {
      GameObject* ui = GameObject::Create("MenuUI");
      GameObject* cups = GameObject::Create("Achievements", ui);
      cups->AddComponent<GameUI::TrombleAchievementsCanvas>();
      cups->SetActive(false);
      ui->AddComponent<Tesk::UIManager>();
    });
    return loader;
  }
  static bool ChallengesOpened() {
    auto* cups = Tesk::UIManager::GetPanel<GameUI::TrombleAchievementsCanvas>();
    return cups && cups->gameObject().activeSelf();
  }

  GameOverPanel* dialog = nullptr;
};

TEST_F(GameOverTest, FailPageShowsTheTitleAndTheRetryOfTheMode) {
  struct Case {
    GameMode mode;
    const char* title;
    bool retry;
  };
  for (Case c : {Case{GameMode::Normal, "失败", true}, Case{GameMode::BusFour, "挑战失败", true},
                 Case{GameMode::BossComing, "挑战失败", false}}) {
    SCOPED_TRACE(std::string(GameModeName(c.mode)));
    TrombleGlobalGameMono::SetGameMode(c.mode);
    GameOverPanel::ShowPanel({-1, std::string(c.title)});
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_TRUE(Shows("FailPanel"));
    EXPECT_FALSE(Shows("PassPanel"));
    EXPECT_EQ(TextAt("FailPanel/FailTitle/TitleText"), c.title);
    EXPECT_EQ(Shows("FailPanel/RetryBtn"), c.retry);
    EXPECT_EQ(Shows("FailPanel/VideoRetryBtn"), !c.retry);
  }
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::BusFour), 0);
}

TEST_F(GameOverTest, PassPageFadesInAndAddsNoCupTheWinSavedAlready) {
  TrombleGlobalGameMono::SetGameMode(GameMode::BusFour);
  LogCapture log;
  for (int page : {1, 0}) {  // any page but -1 is the pass page
    GameOverPanel::ShowPanel({page, std::string("挑战成功")});
    EXPECT_TRUE(Shows("PassPanel"));
    EXPECT_FALSE(Shows("FailPanel"));
    EXPECT_EQ(TextAt("PassPanel/PassTitle/PassText"), "挑战成功");
    EXPECT_FLOAT_EQ(PassAlpha(), 0);
    RunFor(0.25f);
    EXPECT_GT(PassAlpha(), 0);
    EXPECT_LT(PassAlpha(), 1);
  }
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(PassAlpha(), 1);
  EXPECT_EQ(log.Count("完成挑战BusFour"), 2);
  // The cup is the win's, saved as the level was won (LevelResultsTest).
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::BusFour), 0);

  // Nor in the normal mode.
  TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
  GameOverPanel::ShowPanel({1, std::string("挑战成功")});
  EXPECT_EQ(log.Count("完成挑战Normal"), 1);
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::Normal), 0);
}

TEST_F(GameOverTest, ArgumentsOfAnotherLengthOnlyShowTheDialog) {
  GameOverPanel::ShowPanel({-1, std::string("失败")});
  dialog->Hide({});
  GameOverPanel::ShowPanel({1});
  EXPECT_TRUE(dialog->gameObject().activeSelf());
  EXPECT_TRUE(Shows("FailPanel"));
  EXPECT_EQ(TextAt("FailPanel/FailTitle/TitleText"), "失败");
}

TEST_F(GameOverTest, RetryRestartsTheLevelAndHides) {
  GameOverPanel::ShowPanel({-1, std::string("失败")});
  LogCapture log;
  TapOn(At("FailPanel/RetryBtn"));
  EXPECT_EQ(log.Count("重新开始"), 1);
  EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(GameOverTest, BossModeRetryNeedsAWatchedVideo) {
  auto* ads = GameObject::Create("Host")->AddComponent<platform_test::DeferredAds>();
  platform_test::InstallAds::Install(ads);
  TrombleGlobalGameMono::SetGameMode(GameMode::BossComing);
  GameOverPanel::ShowPanel({-1, std::string("挑战失败")});
  LogCapture log;
  TapOn(At("FailPanel/VideoRetryBtn"));
  ASSERT_EQ(ads->pending.size(), 1u);
  ads->pending[0].second();  // closed early: the dialog stays on the fail page
  EXPECT_EQ(log.Count("重新开始"), 0);
  EXPECT_TRUE(Shows("FailPanel"));

  TapOn(At("FailPanel/VideoRetryBtn"));
  ASSERT_EQ(ads->pending.size(), 2u);
  ads->pending[1].first();
  EXPECT_EQ(log.Count("重新开始"), 1);
  EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(GameOverTest, AVideoThatEndsAfterItsResultWasReplacedRestartsNothing) {
  ASSERT_NE(platform_test::MakeSlowVideoFacade(2), nullptr);
  TrombleGlobalGameMono::SetGameMode(GameMode::BossComing);
  GameOverPanel::ShowPanel({-1, std::string("挑战失败")});
  LogCapture log;
  TapOn(At("FailPanel/VideoRetryBtn"));
  GameOverPanel::HidePanel({});
  GameOverPanel::ShowPanel({1, std::string("挑战成功")});  // another result came meanwhile
  RunFor(2.5f);
  EXPECT_TRUE(log.Contains("a video for a result no longer on display"));
  EXPECT_EQ(log.Count("重新开始"), 0);
  EXPECT_TRUE(Shows("PassPanel"));
}

TEST_F(GameOverTest, NextReturnsToTheMenuWithTheModeAndBackHomeWithNothing) {
  MakeLoader();
  TrombleGlobalGameMono::SetGameMode(GameMode::BusFive);
  GameOverPanel::ShowPanel({1, std::string("挑战成功")});
  TapOn(At("PassPanel/NextBtn"));
  EXPECT_FALSE(dialog->gameObject().activeSelf());
  RunFor(0.5f);  // the switch, then a frame to finish the load and one more for the screen
  EXPECT_EQ(SceneManager::Get().activeSceneName(), "LoadScene");
  EXPECT_TRUE(ChallengesOpened());  // [BusFive, true] reached the loader
}

TEST_F(GameOverTest, BackHomeLeavesWithoutHidingFirst) {
  MakeLoader();
  TrombleGlobalGameMono::SetGameMode(GameMode::BusFive);
  GameOverPanel::ShowPanel({-1, std::string("失败")});
  TapOn(At("FailPanel/BackHomeBtn"));
  RunFor(0.5f);
  EXPECT_EQ(SceneManager::Get().activeSceneName(), "LoadScene");
  EXPECT_FALSE(ChallengesOpened());  // no arguments: the plain menu
  EXPECT_EQ(GameOverPanel::Panel(), nullptr);  // gone with the game scene
}

class GamePassTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BuildScreens();
    dialog = GamePassCanvasPanel::Panel();
    ASSERT_NE(dialog, nullptr);
  }
  // The level just won: the map manager's level, the saved one, and what
  // the win saves (the game manager does it before the dialog shows).
  void Won(int level) {
    mapManager->Level = level;
    prefs().SetInt("LevelInfo", level);
    GamePassCanvasPanel::SaveWin(level);
  }
  GameObject* At(const char* path) { return dialog->gameObject().Find(path); }

  GamePassCanvasPanel* dialog = nullptr;
};

TEST_F(GamePassTest, EachWinGivesACoinAndTheDialogShowsTheGiftOfTheLevel) {
  struct Case {
    int level;
    int skin;
    float scale;
  };
  int coins = 0;
  for (Case c : {Case{1, -1, 1}, Case{2, 1, 0.5f}, Case{3, -1, 1}, Case{4, 2, 0.5f}, Case{7, 3, 0.5f}}) {
    SCOPED_TRACE(c.level);
    Won(c.level);
    GamePassCanvasPanel::ShowPanel({});
    EXPECT_EQ(dialog->_skinIndex, c.skin);
    EXPECT_EQ(At("Context/TargetGift")->transform().localScale(), (Vec3{c.scale, c.scale, c.scale}));
    // The gift is the won skin's own icon from the skin set.
    const Sprite* gift = At("Context/TargetGift")->GetComponent<Image>()->sprite();
    ASSERT_NE(gift, nullptr);
    if (c.skin >= 0)
      EXPECT_EQ(gift->name, "icon_" + std::to_string(c.skin));
    else
      EXPECT_EQ(gift->name.rfind("icon_", 0), std::string::npos) << gift->name;
    EXPECT_FALSE(At("Context/Btngroup/VideoButton")->activeSelf());
    EXPECT_FALSE(At("Context/ShareButton")->activeSelf()) << "no platform has a share service";
    EXPECT_EQ(TrombleGashaponMachine::Coin(), ++coins);
    dialog->Hide({});
  }
}

TEST_F(GamePassTest, TheWinOwnsTheGiftSkinAndNextMovesOn) {
  Won(4);
  EXPECT_EQ(prefs().GetInt("SkinInfo2", 0), 1);
  GamePassCanvasPanel::ShowPanel({});
  LogCapture log;
  TapOn(At("Context/Btngroup/NextButton"));
  EXPECT_EQ(prefs().GetInt("SkinInfo2", 0), 1);
  EXPECT_FALSE(prefs().HasKey("SkinInfo"));  // the skin in use is not changed
  EXPECT_EQ(log.Count("下一关"), 1);
  EXPECT_FALSE(dialog->gameObject().activeSelf());

  Won(3);
  GamePassCanvasPanel::ShowPanel({});
  TapOn(At("Context/Btngroup/NextButton"));
  EXPECT_FALSE(prefs().HasKey("SkinInfo-1"));
  EXPECT_EQ(log.Count("下一关"), 2);
}

TEST_F(GamePassTest, EveryFifthLevelMarksTheBossUnlessOneIsPending) {
  LogCapture log;
  Won(5);
  GamePassCanvasPanel::ShowPanel({});
  EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", 0), 5);
  EXPECT_TRUE(log.Has(LogLevel::Info, "--------------->当前boss关5"));

  dialog->Hide({});
  Won(10);
  GamePassCanvasPanel::ShowPanel({});
  EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", 0), 5);
  EXPECT_EQ(log.Count("--------------->当前boss关10"), 0);

  dialog->Hide({});
  prefs().SetInt("BOSS_LEVEL", 0);
  Won(6);
  GamePassCanvasPanel::ShowPanel({});
  EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", -1), 0);
}

// A rank client that only counts the points reported to it.
struct PointCounter : engine::Behaviour, IRankingUserData {
  std::vector<std::string> provinces;
  void AddScore(const std::string&, const std::string& province, int) override { provinces.push_back(province); }
};

TEST_F(GamePassTest, TheProvinceTipShowsOnlyAPointReportedForThisWin) {
  Text* tip = dialog->tipsText.get();
  ASSERT_NE(tip, nullptr);
  auto* client = GameObject::Create("RankClient")->AddComponent<PointCounter>();
  RankingDataAccess::SetRankingUserData(client, client);
  struct Case {
    const char* name;
    int level;
    const char* provinceAtWin;  // stored when the win is saved
    const char* provinceAfter;  // stored before the dialog shows (the picker's choice)
    const char* tip;            // nothing when hidden
  };
  const Case cases[] = {
      {"a point for 浙江", 5, "浙江", "浙江", "你为浙江队增加了4分"},
      {"level 1", 1, "浙江", "浙江", nullptr},
      {"no province: no point", 3, "", "", nullptr},
      {"picked after the win: no point for it", 2, "", "江西", nullptr},
  };
  prefs().SetString("UUID_USER", "u1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client->provinces.clear();
    prefs().SetString("PROVINCE_USER", c.provinceAtWin);
    Won(c.level);
    PlayerProgressPrefs::SetLevel(c.level + 1);  // what the level manager saves with the win
    prefs().SetString("PROVINCE_USER", c.provinceAfter);
    GamePassCanvasPanel::ShowPanel({});
    EXPECT_EQ(tip->gameObject().activeSelf(), c.tip != nullptr);
    if (c.tip) {
      EXPECT_EQ(tip->text(), c.tip);
    }
    EXPECT_EQ(client->provinces.size(), *c.provinceAtWin ? 1u : 0u);
    dialog->Hide({});
  }
  RankingDataAccess::SetRankingUserData(nullptr, nullptr);
}

TEST_F(GamePassTest, AVideoThatEndsAfterNextClaimsNothing) {
  ASSERT_NE(platform_test::MakeSlowVideoFacade(2), nullptr);
  Won(7);
  GamePassCanvasPanel::ShowPanel({});
  dialog->OnVideoClick();  // the button is hidden; the claim is reached only in code
  LogCapture log;
  TapOn(At("Context/Btngroup/NextButton"));
  prefs().DeleteKey("SkinInfo3");  // the win owned it; only a late claim could own it again
  RunFor(2.5f);
  EXPECT_TRUE(log.Contains("a video for a win no longer on display"));
  EXPECT_EQ(prefs().GetInt("SkinInfo3", 0), 0);
  EXPECT_NE(At("Context/Btngroup/VideoButton/VideoBtnText")->GetComponent<Text>()->text(), "已领取");
}

TEST_F(GamePassTest, AWatchedVideoClaimsTheGiftAndKeepsTheDialogOpen) {
  platform_test::MakeFacade();
  Won(7);
  GamePassCanvasPanel::ShowPanel({});
  dialog->OnVideoClick();  // the button is hidden; the claim is reached only in code
  EXPECT_EQ(prefs().GetInt("SkinInfo3", 0), 1);
  EXPECT_EQ(At("Context/Btngroup/VideoButton/VideoBtnText")->GetComponent<Text>()->text(), "已领取");
  EXPECT_FALSE(dialog->VideoButtonBtn->interactable());
  EXPECT_TRUE(dialog->gameObject().activeSelf());
}

}  // namespace
}  // namespace screens_test
