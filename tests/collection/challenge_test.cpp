/*
 * Drives the challenge menu and the trophy shelf through their real templates, with taps and
 * stepped frames, and checks what is saved, what is shown and how many level loads begin. The
 * fixtures build on each other: the shared one makes the world, the next adds a loader and both
 * screens, and the last reaches the shelf by tapping the menu's trophy button. A test seeds its
 * cups before showing a screen and then advances the clock in steps that bracket each animation.
 * The saved cup counts are the state both screens share, and they decide greys, locks, covers and
 * texts.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "../platform/platform_fixture.h"
#include "collection/achievement_cup.h"
#include "collection/achievement_cup_record.h"
#include "collection/tromble_achievement_cup_canvas.h"
#include "collection/tromble_achievements_canvas.h"
#include "collection_fixture.h"
#include "engine/core/scene_manager.h"
#include "foundation/tromble_scene_loader.h"

using namespace collection_test;
using GameUI::TrombleAchievementCupCanvas;
using GameUI::TrombleAchievementsCanvas;
using GameUI::TrombleChallengeUIBtnItem;

namespace {

// The modes that have a challenge entry and a trophy; Normal has neither. The order matches the
// one BuildCupArray is expected to use.
constexpr GameMode kChallenges[] = {GameMode::BusFour, GameMode::Black, GameMode::Special, GameMode::BossComing,
                                    GameMode::BusFive};

TEST_F(CollectionTest, CupsCountPerModeUnderTheModesNameAndStopAtTheCeiling) {
  for (GameMode m : {GameMode::Normal, GameMode::BusFour, GameMode::Black, GameMode::Special, GameMode::BossComing,
                     GameMode::BusFive})
    EXPECT_EQ(AchievementCupRecord::GetCupCount(m), 0);
  AchievementCupRecord::AddCup(GameMode::BusFour);
  AchievementCupRecord::AddCup(GameMode::BusFour);
  AchievementCupRecord::AddCup(GameMode::BossComing);
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::BusFour), 2);
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::Black), 0);
  // Reads the store directly to pin the key, the prefix followed by the mode's name. Changing
  // either part would lose the cups of existing saves.
  EXPECT_EQ(store().GetInt("AchievementCup_BossComing", 0), 1);
  // The count starts at the ceiling, so the next cup must leave it there rather than push it past.
  store().SetInt("AchievementCup_Black", engine::kMaxSavedCount);
  AchievementCupRecord::AddCup(GameMode::Black);
  EXPECT_EQ(AchievementCupRecord::GetCupCount(GameMode::Black), engine::kMaxSavedCount);
  AchievementCupRecord::AddCup(GameMode::BusFive);
  // Black was seeded at the ceiling and Special never won, so with the cups added above the array
  // reads 2, ceiling, 0, 1, 1.
  EXPECT_EQ(AchievementCupRecord::BuildCupArray(), (std::array<int, 5>{2, engine::kMaxSavedCount, 0, 1, 1}))
      << "the five challenge modes in mode order";
}

class ChallengeTest : public CollectionTest {
 protected:
  // The base set-up has to come first, because the store and every object created here live in its
  // world.
  void SetUp() override {
    CollectionTest::SetUp();
    store().SetInt("LevelInfo", 6);  // the loader stays in the menu
    engine::SceneManager::Get().Register("MainScene", [] { engine::GameObject::Create("GameMarker"); });
    engine::GameObject::Create("Loader")->AddComponent<TrombleSceneLoader>();
    // BuildScreens steps one frame after switching the root on, so the panel can be looked up
    // straight afterwards.
    BuildScreens({"UI/TrombleAchievementsCanvas", "UI/TrombleAchievementCupCanvas"});
    screen = TrombleAchievementsCanvas::Panel();
    ASSERT_NE(screen, nullptr);
  }

  // Searches the entries the screen has bound, so it is useful only after Show. It returns null
  // for a mode without an entry, and StartButton dereferences the result unchecked.
  TrombleChallengeUIBtnItem* Entry(GameMode m) {
    for (auto& e : screen->challengeUIBtnItems)
      if (e && e->gameType == m) return e.get();
    return nullptr;
  }
  engine::GameObject* StartButton(GameMode m) { return &Entry(m)->button->gameObject(); }
  // Counts the log lines that equal the loader's message exactly. The texts go into one local
  // vector so that both iterators belong to the same container.
  int Loads() const {
    auto t = log.texts();
    return static_cast<int>(std::count(t.begin(), t.end(), "LoadMain---->"));
  }

  TrombleAchievementsCanvas* screen = nullptr;
  platform_test::LogLines log;
};

TEST_F(ChallengeTest, AFreshSaveGreysEveryModeAndLocksBusFiveUntilBusFourIsWon) {
  screen->Show({});
  ASSERT_EQ(screen->challengeUIBtnItems.size(), 5u);
  for (GameMode m : kChallenges) {
    TrombleChallengeUIBtnItem* e = Entry(m);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->tipsText->text(), "你已经挑战成功0次");
    EXPECT_FLOAT_EQ(e->icon->color.r, 0.5f);
  }
  engine::GameObject* lock = Entry(GameMode::BusFive)->gameObject().Find("StartButton/lockImg");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(lock->activeSelf());
  TapOn(StartButton(GameMode::BusFive));
  // Longer than the half second between an accepted tap and its load, so zero loads means the tap
  // was refused and not merely pending.
  RunFor(0.6f);
  EXPECT_EQ(Loads(), 0);
  EXPECT_TRUE(screen->canvasGroup->interactable);

  // One BusFour cup separates two rules: the lock on BusFive follows BusFour's cups, while an
  // icon's grey follows its own mode's. BusFive therefore ends up unlocked but still at 0.5.
  AchievementCupRecord::AddCup(GameMode::BusFour);
  screen->Hide({});
  screen->Show({});
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_TRUE(Entry(GameMode::BusFive)->button->interactable());
  EXPECT_FLOAT_EQ(Entry(GameMode::BusFive)->icon->color.r, 0.5f);
  EXPECT_EQ(Entry(GameMode::BusFour)->tipsText->text(), "你已经挑战成功1次");
  EXPECT_FLOAT_EQ(Entry(GameMode::BusFour)->icon->color.r, 1.0f);
}

TEST_F(ChallengeTest, ATapTurnsTheScreenOffGrowsShrinksAndLoadsHalfASecondLater) {
  screen->Show({});
  TrombleChallengeUIBtnItem* black = Entry(GameMode::Black);
  TapOn(StartButton(GameMode::Black));
  EXPECT_FALSE(screen->canvasGroup->interactable);
  // The checks fall at 0.3, 0.45 and 0.55 seconds after the tap: near full size, just before the
  // load, and just after it. The tolerance on the scale allows for the peak falling between two
  // frames.
  RunFor(0.3f);
  EXPECT_NEAR(black->transform().localScale().x, 1.1f, 0.02f);
  RunFor(0.15f);
  EXPECT_EQ(Loads(), 0);
  RunFor(0.1f);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::Black);
}

TEST_F(ChallengeTest, ShowingAgainMidStartStopsItAndTurnsTheScreenBackOn) {
  screen->Show({});
  TapOn(StartButton(GameMode::Special));
  RunFor(0.2f);
  screen->Show({});
  // The start was cut off while the entry was being scaled, so Show must put the scale back to
  // exactly 1.
  EXPECT_FLOAT_EQ(Entry(GameMode::Special)->transform().localScale().x, 1.0f);
  EXPECT_TRUE(screen->canvasGroup->interactable);
  // Runs to 1.2 seconds after the tap, well past the half second, which shows that the load was
  // cancelled and not just delayed.
  RunFor(1.0f);
  EXPECT_EQ(Loads(), 0);
}

TEST_F(ChallengeTest, TheBossChallengeWaitsForOneVideoHoweverOftenItIsTapped) {
  auto* ads = engine::GameObject::Create("Host")->AddComponent<platform_test::DeferredAds>();
  platform_test::InstallAds::Install(ads);
  screen->Show({});
  TapOn(StartButton(GameMode::BossComing));
  TapOn(StartButton(GameMode::BossComing));
  // The second tap came while the first request was open and must not queue another. The screen
  // stays interactable because the start itself begins only with the reward.
  ASSERT_EQ(ads->pending.size(), 1u);
  EXPECT_TRUE(screen->canvasGroup->interactable);
  ads->pending[0].second();  // broken off: the entry takes taps again
  TapOn(StartButton(GameMode::BossComing));
  ASSERT_EQ(ads->pending.size(), 2u);
  // The first callback of a pending request grants the reward and the second reports a broken-off
  // video. Once granted, the entry goes through the same delayed start as the other modes.
  ads->pending[1].first();
  EXPECT_FALSE(screen->canvasGroup->interactable);
  RunFor(0.55f);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::BossComing);
  engine::DestroyImmediate(&ads->gameObject());
}

TEST_F(ChallengeTest, AnEntryInactiveAtCreationIsBoundOnceActive) {
  // A fresh copy of the screen whose Special entry starts switched off.
  engine::GameObject* ui = screen->gameObject().parent();
  std::shared_ptr<engine::Template> t = engine::Template::Load("UI/TrombleAchievementsCanvas");
  // A copy of the tree, so the edit does not touch the template it was loaded from.
  engine::Json tree = t->root();
  // The entries are reached by child position here but by name in the Find below, so reordering
  // the template's children breaks this edit.
  for (auto& e : tree["children"][1]["children"][1]["children"])
    if (e["name"] == "Special") e["active"] = false;
  engine::GameObject* copy = engine::Instantiate(*engine::Template::FromJson(std::move(tree), "copy"), ui);
  auto* second = copy->GetComponent<TrombleAchievementsCanvas>();
  second->Show({});
  EXPECT_EQ(second->challengeUIBtnItems.size(), 4u);
  engine::GameObject* special = copy->Find("Context/Entries/Special");
  special->SetActive(true);
  second->Show({});
  // Going from 4 to 5 shows that the second Show adds the newly active entry without binding the
  // other four again.
  ASSERT_EQ(second->challengeUIBtnItems.size(), 5u);
  TapOn(special->Find("StartButton"));
  RunFor(0.55f);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::Special);
}

class TrophyTest : public ChallengeTest {
 protected:
  // Needs the menu to be shown first. A failed assertion in here returns from this helper only, so
  // the calling test carries on.
  void Open() {
    // A missing button is passed on as null, which TapOn reports as a failure.
    TapOn(screen->TrophyBtnBtn ? &screen->TrophyBtnBtn->gameObject() : nullptr);
    trophies = TrombleAchievementCupCanvas::Panel();
    ASSERT_TRUE(trophies && trophies->gameObject().activeSelf());
    shelf = trophies->achievementCup.get();
    ASSERT_NE(shelf, nullptr);
  }
  AchievementCupItem* Trophy(GameMode m) {
    for (auto& i : shelf->achievementCupItems)
      if (i->GetGameMode() == m) return i.get();
    return nullptr;
  }
  // A trophy counts as covered while its outer capsule is active. The mode must have a trophy on
  // the shelf.
  bool Covered(GameMode m) { return Trophy(m)->achievementCupModel.outCapsule->gameObject().activeSelf(); }

  TrombleAchievementCupCanvas* trophies = nullptr;
  AchievementCup* shelf = nullptr;
};

TEST_F(TrophyTest, OnlyAWonModeStandsUncoveredAndItsDisplayTellsItsWins) {
  store().SetInt("AchievementCup_Black", 2);
  screen->Show({});
  Open();
  for (GameMode m : kChallenges) EXPECT_EQ(Covered(m), m != GameMode::Black) << GameModeName(m);
  EXPECT_EQ(Trophy(GameMode::BusFour)->GetTextMesh()->text(), "技惊四座");
  EXPECT_EQ(Trophy(GameMode::BossComing)->GetTextMesh()->text(), "Boss来袭");

  TapOn(&Trophy(GameMode::Black)->gameObject());
  EXPECT_FALSE(trophies->mainPanel->gameObject().activeSelf());
  TapOn(&Trophy(GameMode::Special)->gameObject());  // ignored while one flies
  EXPECT_EQ(shelf->GetSelectAchievementCupItem(), Trophy(GameMode::Black));
  // The flight ends between 0.6 and 0.75 seconds after the tap, when the display panel appears.
  // Its button accepts taps only later, within 1.2 seconds of the tap.
  RunFor(0.6f);
  EXPECT_FALSE(trophies->displayPanel->gameObject().activeSelf());
  RunFor(0.15f);
  ASSERT_TRUE(trophies->displayPanel->gameObject().activeSelf());
  EXPECT_EQ(trophies->titleText->text(), "您成功挑战2关");
  EXPECT_EQ(trophies->ChangeTextText()->text(), "再次挑战");
  EXPECT_FALSE(trophies->ChangeButtonBtn->interactable());
  RunFor(0.45f);
  EXPECT_TRUE(trophies->ChangeButtonBtn->interactable());

  TapOn(&trophies->HideButtonBtn->gameObject());
  RunFor(0.55f);
  EXPECT_TRUE(trophies->mainPanel->gameObject().activeSelf());
  // The item's own transform marks its place on the shelf, while the root transform is the part
  // that flies. The two must nearly coincide again after the return.
  engine::Vec3 home = Trophy(GameMode::Black)->transform().position();
  engine::Vec3 at = Trophy(GameMode::Black)->getRootTran()->position();
  EXPECT_NEAR(at.x, home.x, 0.5f);
  EXPECT_NEAR(at.y, home.y, 0.5f);
  TapOn(&trophies->BackButtonBtn->gameObject());
  EXPECT_FALSE(trophies->gameObject().activeSelf());
  EXPECT_FALSE(shelf->gameObject().activeInHierarchy());
}

TEST_F(TrophyTest, ChangeKeepsTheChallengeRules) {
  auto* ads = engine::GameObject::Create("Host")->AddComponent<platform_test::DeferredAds>();
  platform_test::InstallAds::Install(ads);
  screen->Show({});
  Open();
  // Brings a trophy to the display and waits the 1.2 seconds until the button is ready. The text
  // expected here is the one for a mode without wins; a won mode offers to challenge again.
  auto display = [&](GameMode m) {
    TapOn(&Trophy(m)->gameObject());
    RunFor(1.2f);
    ASSERT_TRUE(trophies->ChangeButtonBtn->interactable());
    EXPECT_EQ(trophies->ChangeTextText()->text(), "挑战");
  };
  display(GameMode::BusFive);
  TapOn(&trophies->ChangeButtonBtn->gameObject());
  RunFor(0.1f);
  EXPECT_EQ(Loads(), 0);  // no BusFour cup yet
  // The trophy has to be back on the shelf before the next one is tapped.
  TapOn(&trophies->HideButtonBtn->gameObject());
  RunFor(0.6f);

  display(GameMode::BossComing);
  TapOn(&trophies->ChangeButtonBtn->gameObject());
  TapOn(&trophies->ChangeButtonBtn->gameObject());
  ASSERT_EQ(ads->pending.size(), 1u);
  EXPECT_EQ(Loads(), 0);
  ads->pending[0].first();
  // From the display the load begins inside the reward callback itself: no frame runs between the
  // two counts, unlike the delayed start in the menu.
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::BossComing);
  engine::DestroyImmediate(&ads->gameObject());
}

}  // namespace
