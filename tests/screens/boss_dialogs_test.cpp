// The boss challenge dialog and the boss result dialog: the boss flag, the
// stored boss level and the ways on.
#include <gtest/gtest.h>

#include "collection/achievement_cup_record.h"
#include "engine/core/log.h"
#include "platform/platform_fixture.h"
#include "screens/boss_challenge_canvas_panel.h"
#include "screens/boss_challenge_pass_canvas_panel.h"
#include "screens_fixture.h"

using namespace engine;
using GameUI::BossChallengeCanvasPanel;
using GameUI::TrombleBossChallengePassCanvasPanel;

namespace screens_test {
namespace {

using BossDialogsTest = ScreensTest;

// Follows the boss flag, the stored "BOSS_LEVEL" and "LevelInfo" and the open dialog from the boss
// offer to the boss result. Showing the offer sets the flag and showing a result clears it; the
// button pressed next decides whether the boss is played or the game moves on. The result tests
// share a fixture that starts them with a boss level under way. Those with a video install
// different ad sources, to end it at once, on demand or after a delay.
TEST_F(BossDialogsTest, ChallengeDialogSetsTheBossFlagAndSlidesItsFrameDown) {
  BuildScreens();
  BossChallengeCanvasPanel* dialog = BossChallengeCanvasPanel::Panel();
  ASSERT_NE(dialog, nullptr);
  RectTransform* frame = dialog->contextRect.get();
  ASSERT_NE(frame, nullptr);
  // Read before ShowPanel, which puts the frame at y 1000; read later it would give the start of
  // the slide and not its end.
  const Vec2 rest = frame->anchoredPosition();

  BossChallengeCanvasPanel::ShowPanel({});
  EXPECT_TRUE(ScreenLinks::IsBossChange());
  EXPECT_EQ(frame->anchoredPosition(), (Vec2{rest.x, 1000}));
  RunFor(0.2f);
  EXPECT_LT(frame->anchoredPosition().y, 1000);
  RunFor(0.25f);
  EXPECT_EQ(frame->anchoredPosition(), rest);
}

TEST_F(BossDialogsTest, SkipOrAcceptTheBossAfterLevelTen) {
  struct Case {
    const char* button;
    bool bossChange;
    int bossLevel;
  };
  // Skipping clears the flag and stores boss level 0, accepting keeps the flag and 10. Either way
  // "LevelInfo" goes from 10 to 11, so taking the boss does not hold back the ordinary levels.
  for (Case c : {Case{"Context/Btngroup/NextButton", false, 0}, Case{"Context/Btngroup/VideoButton", true, 10}}) {
    SCOPED_TRACE(c.button);
    // A new scene, new screens and freshly stored values for either case, since the press before
    // has closed the dialog and moved "LevelInfo" on.
    world().ReplaceActiveScene("MainScene");
    BuildScreens();
    prefs().SetInt("LevelInfo", 10);
    mapManager->Level = 10;  // level 10 has just been played
    prefs().SetInt("BOSS_LEVEL", 10);
    BossChallengeCanvasPanel* dialog = BossChallengeCanvasPanel::Panel();
    BossChallengeCanvasPanel::ShowPanel({});
    RunFor(0.1f);  // a press during the slide-in counts at once
    TapOn(dialog->gameObject().Find(c.button));
    EXPECT_EQ(ScreenLinks::IsBossChange(), c.bossChange);
    EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", -1), c.bossLevel);
    EXPECT_EQ(prefs().GetInt("LevelInfo", -1), 11);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
  }
}

// Starts its tests as if the boss after level 10 had been accepted: "LevelInfo" is already 11,
// "BOSS_LEVEL" still 10 and the flag set. The base SetUp has to run first, before the screens are
// built on it.
class BossResultTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BuildScreens();
    dialog = TrombleBossChallengePassCanvasPanel::Panel();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use dialog without
    // checking it.
    ASSERT_NE(dialog, nullptr);
    prefs().SetInt("LevelInfo", 11);
    prefs().SetInt("BOSS_LEVEL", 10);
    ScreenLinks::SetBossChange(true);
  }
  GameObject* At(const char* path) { return dialog->gameObject().Find(path); }

  TrombleBossChallengePassCanvasPanel* dialog = nullptr;
};

TEST_F(BossResultTest, AWinRecordsTheBossAndDropsThePassViewInButAddsNoCup) {
  TrombleBossChallengePassCanvasPanel::ShowPanel({true});
  // The result has taken the flag down on showing, before any button is pressed.
  EXPECT_FALSE(ScreenLinks::IsBossChange());
  EXPECT_TRUE(At("PassPanel")->activeSelf());
  EXPECT_FALSE(At("FailPanel")->activeSelf());
  EXPECT_EQ(prefs().GetInt("BossInfo", 0), 1);
  // The cup is the win's, saved as the level was won (LevelResultsTest).
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::BossComing), 0);
  EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", -1), 10);  // kept until a button is pressed
  RectTransform& view = *At("PassPanel")->GetComponent<RectTransform>();
  EXPECT_EQ(view.anchoredPosition(), (Vec2{0, 2000}));
  RunFor(0.55f);
  EXPECT_EQ(view.anchoredPosition(), (Vec2{0, 0}));

  // Nor does a second show.
  TrombleBossChallengePassCanvasPanel::ShowPanel({true});
  // Showing the result twice must not count a cup either, which would happen if the dialog did the
  // counting.
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::BossComing), 0);
}

TEST_F(BossResultTest, ALossShowsOnlyTheFailViewAndSavesNothing) {
  TrombleBossChallengePassCanvasPanel::ShowPanel({false});
  EXPECT_FALSE(ScreenLinks::IsBossChange());
  EXPECT_FALSE(At("PassPanel")->activeSelf());
  EXPECT_TRUE(At("FailPanel")->activeSelf());
  // HasKey tells a key that was never written from one stored as 0, which GetInt with a default of
  // 0 could not.
  EXPECT_FALSE(prefs().HasKey("BossInfo"));
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::BossComing), 0);
  RectTransform& view = *At("FailPanel")->GetComponent<RectTransform>();
  EXPECT_EQ(view.anchoredPosition(), (Vec2{0, 2000}));
  RunFor(0.55f);
  EXPECT_EQ(view.anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(BossResultTest, EveryNextLevelButtonClearsTheBossAndMovesOn) {
  for (auto [won, button] : {std::pair{true, "PassPanel/NextLevelBtn"}, {false, "FailPanel/NextLevelBtn"}}) {
    SCOPED_TRACE(button);
    // The first round's press has set this to 0; without storing 10 again the second round would
    // pass even if its button did nothing.
    prefs().SetInt("BOSS_LEVEL", 10);
    TrombleBossChallengePassCanvasPanel::ShowPanel({won});
    RunFor(0.6f);
    // Capturing starts right before the press, so the count of 1 belongs to this press alone.
    LogCapture log;
    TapOn(At(button));
    EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", -1), 0);
    EXPECT_EQ(log.Count("下一关"), 1);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
  }
}

TEST_F(BossResultTest, ChallengeAgainAfterAWatchedVideoRestartsTheBoss) {
  platform_test::MakeFacade();
  TrombleBossChallengePassCanvasPanel::ShowPanel({false});
  RunFor(0.6f);
  LogCapture log;
  // No time is run after the tap: with this facade the video's reward has arrived by the time
  // TapOn returns.
  TapOn(At("FailPanel/ChallengeBtn"));
  EXPECT_TRUE(ScreenLinks::IsBossChange());
  EXPECT_EQ(log.Count("重新开始"), 1);
  // A restart plays the same boss again, so both stored levels stay as they were.
  EXPECT_EQ(prefs().GetInt("BOSS_LEVEL", -1), 10);
  EXPECT_EQ(prefs().GetInt("LevelInfo", -1), 11);
  EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(BossResultTest, AFailedVideoLeavesTheDialogAsItWas) {
  auto* ads = GameObject::Create("Host")->AddComponent<platform_test::DeferredAds>();
  platform_test::InstallAds::Install(ads);
  TrombleBossChallengePassCanvasPanel::ShowPanel({false});
  RunFor(0.6f);
  TapOn(At("FailPanel/ChallengeBtn"));
  ASSERT_EQ(ads->pending.size(), 1u);
  LogCapture log;
  // The second callback of a pending video reports failure, the first one success. Calling them by
  // hand lets the test look at the dialog in between.
  ads->pending[0].second();
  EXPECT_FALSE(ScreenLinks::IsBossChange());
  EXPECT_EQ(log.Count("重新开始"), 0);
  EXPECT_TRUE(dialog->gameObject().activeSelf());

  // Both choices are still there.
  TapOn(At("FailPanel/ChallengeBtn"));
  // The list keeps the finished request, so the new one is at index 1. A count of 2 also shows
  // that the failed video did not leave the button blocked.
  ASSERT_EQ(ads->pending.size(), 2u);
  ads->pending[1].first();
  EXPECT_TRUE(ScreenLinks::IsBossChange());
  EXPECT_FALSE(dialog->gameObject().activeSelf());
}

TEST_F(BossResultTest, AVideoThatEndsAfterNextLevelRestartsNothing) {
  ASSERT_NE(platform_test::MakeSlowVideoFacade(2), nullptr);
  TrombleBossChallengePassCanvasPanel::ShowPanel({false});
  RunFor(0.6f);
  LogCapture log;
  TapOn(At("FailPanel/ChallengeBtn"));
  TapOn(At("FailPanel/NextLevelBtn"));  // gone on while the video plays
  EXPECT_EQ(log.Count("下一关"), 1);
  // Runs past the end of the video, whose success now reaches a dialog that has been closed.
  RunFor(2.5f);
  EXPECT_TRUE(log.Contains("广告展示"));
  EXPECT_TRUE(log.Contains("a video for a boss result no longer on display"));
  EXPECT_EQ(log.Count("重新开始"), 0);
  EXPECT_FALSE(ScreenLinks::IsBossChange()) << "the next level is no boss level";
  EXPECT_FALSE(dialog->gameObject().activeSelf());

  // Watched to its end with the dialog still open, the video restarts the boss.
  TrombleBossChallengePassCanvasPanel::ShowPanel({false});
  RunFor(0.6f);
  TapOn(At("FailPanel/ChallengeBtn"));
  // The same capture is still running, so this 0 also covers the first video; the 1 below can come
  // just from the second.
  EXPECT_EQ(log.Count("重新开始"), 0);
  RunFor(2.5f);
  EXPECT_EQ(log.Count("重新开始"), 1);
  EXPECT_TRUE(ScreenLinks::IsBossChange());
}

}  // namespace
}  // namespace screens_test
