// The in-level HUD: its texts, prop buttons, city button and boss masks.
#include <gtest/gtest.h>

#include <string>

#include "collection/city_map_canvas.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "props/prop_btn.h"
#include "screens/tromble_game_canvas.h"
#include "screens_fixture.h"

using namespace engine;
using GameUI::TrombleGameCanvas;

namespace screens_test {
namespace {

// Drives the HUD by direct calls for its texts and masks and by taps for its buttons, then reads
// the outcome back from the scene objects. SetUp builds the screens anew for every test, so stored
// values and open panels do not carry over through them. A tapped prop button opens propPanel,
// whose Args tell which prop is on offer. The mask tests step time with RunFor, as the slide takes
// several moments to play.
class HudTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ui = BuildScreens();
    hud = TrombleGameCanvas::Panel();
    ASSERT_NE(hud, nullptr);
  }
  std::string TextAt(const char* path) { return hud->gameObject().Find(path)->GetComponent<Text>()->text(); }
  GameObject* Prop(int id) { return hud->gameObject().Find("PropGroup/PropBtn" + std::to_string(id)); }

  GameObject* ui = nullptr;
  TrombleGameCanvas* hud = nullptr;
};

TEST_F(HudTest, CountdownReadsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Minutes are not carried into hours: 6300 / 60 gives "105:00". 65 s is one minute and 5 s, both
  // padded to two digits, and a time below zero reads as zero.
  for (Case c : {Case{6300, "105:00"}, Case{600, "10:00"}, Case{65, "01:05"}, Case{9, "00:09"}, Case{0, "00:00"},
                 Case{-3, "00:00"}}) {
    hud->UpdateTimeText(c.seconds);
    EXPECT_EQ(TextAt("LevelTitle/TimeText"), c.shown) << c.seconds;
  }
}

TEST_F(HudTest, PeopleCountHasAFullWidthColon) {
  hud->UpdatePeopleCountText(0);
  EXPECT_EQ(TextAt("PeopleCount"), "人数：0");
  hud->UpdatePeopleCountText(27);
  EXPECT_EQ(TextAt("PeopleCount"), "人数：27");
}

TEST_F(HudTest, LevelTextAndTheBlockOfFiveItBelongsTo) {
  hud->UpdateLevelText(6, GameMode::Normal);
  EXPECT_EQ(TextAt("LevelTitle/levelText"), "关卡 6");
  // Blocks start at 1, 6, 11 and so on: level 6 opens the second one, while level 5 still closes
  // the first.
  EXPECT_EQ(hud->levelBlockStart, 6);
  hud->UpdateLevelText(5, GameMode::Normal);
  EXPECT_EQ(TextAt("LevelTitle/levelText"), "关卡 5");
  EXPECT_EQ(hud->levelBlockStart, 1);

  // A challenge level keeps the text it had.
  hud->UpdateLevelText(2, GameMode::BusFour);
  EXPECT_EQ(TextAt("LevelTitle/levelText"), "关卡 5");

  // A boss level after level 10: the block of the stored boss level, the text of the one after it.
  prefs().SetInt("BOSS_LEVEL", 10);
  ScreenLinks::SetBossChange(true);
  // By itself level 11 would start block 11. With the flag set the stored boss level 10 decides:
  // its block starts at 6, and the text shows 10 + 1 = 11.
  hud->UpdateLevelText(11, GameMode::Normal);
  EXPECT_EQ(TextAt("LevelTitle/levelText"), "关卡 11");
  EXPECT_EQ(hud->levelBlockStart, 6);

  // Covers both edges of a block: 10 still belongs to 6, and 11 opens the next. Level 0 falls into
  // the first block instead of one below it.
  for (auto [level, start] : {std::pair{0, 1}, {1, 1}, {5, 1}, {6, 6}, {10, 6}, {11, 11}})
    EXPECT_EQ(TrombleGameCanvas::LevelBlockStart(level), start) << level;
}

TEST_F(HudTest, DisablingAPropButtonHidesItsMarkerAndStopsItsTaps) {
  hud->TrombleSetProBtnEnable(1, false);
  EXPECT_FALSE(Prop(1)->GetComponent<UI::PropBtn>()->Interactable());
  // The marker is found by its place as the third child, so reordering the button's children
  // breaks this check.
  EXPECT_FALSE(Prop(1)->GetChild(2)->activeSelf());
  TapOn(Prop(1));
  EXPECT_FALSE(propPanel->isShowIng);

  hud->TrombleSetProBtnEnable(1, true);
  EXPECT_TRUE(Prop(1)->GetChild(2)->activeSelf());
  TapOn(Prop(1));
  EXPECT_TRUE(propPanel->isShowIng);
  // Has to hold before Args[0] is read. The any_cast then needs the id stored as exactly an int,
  // as it throws for another type.
  ASSERT_EQ(propPanel->Args.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(propPanel->Args[0]), 1);

  // Only the interactable state: the marker stays as it was.
  hud->SetProBtnInteractable(2, false);
  EXPECT_FALSE(Prop(2)->GetComponent<UI::PropBtn>()->Interactable());
  EXPECT_TRUE(Prop(2)->GetChild(2)->activeSelf());

  LogCapture log;
  // An id without a button has to end in a logged error, not in a crash.
  hud->TrombleSetProBtnEnable(3, false);
  EXPECT_TRUE(log.Has(LogLevel::Error, "TrombleGameCanvas: no prop button 3"));
}

TEST_F(HudTest, EachPropButtonOffersItsOwnProp) {
  for (int id : {0, 2}) {
    TapOn(Prop(id));
    // In the second round a count of 1 also shows that the new offer replaced the arguments of the
    // last one instead of adding to them.
    ASSERT_EQ(propPanel->Args.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(propPanel->Args[0]), id);
    // Giving up an offer from the HUD only closes it.
    TapOn(propPanel->gameObject().Find("Context/CloseBtn"));
    EXPECT_FALSE(propPanel->gameObject().activeSelf());
  }
}

TEST_F(HudTest, CityButtonOpensThePlainCityMap) {
  CityMapCanvas* city = CityMapCanvas::Panel();
  ASSERT_NE(city, nullptr);
  EXPECT_FALSE(city->gameObject().activeSelf());
  ASSERT_NE(hud->cityBtn, nullptr);
  TapOn(hud->cityBtn.get());
  EXPECT_TRUE(city->gameObject().activeSelf());
  // No arguments were passed, which is what makes this the plain map.
  EXPECT_TRUE(city->Args.empty());

  TapOn(city->gameObject().Find("Context/CloseBtn"));
  EXPECT_FALSE(city->gameObject().activeSelf());
}

TEST_F(HudTest, BossMaskSlidesInShowsTheLockAndSlidesBackOut) {
  RectTransform* mask = hud->bossMaskRectTran.get();
  GameObject* lock = hud->lockMaskgameObject.get();
  ASSERT_TRUE(mask && lock);
  // Read before the first showing, as the slide starts by moving the mask to -1000.
  const float restY = mask->anchoredPosition().y;

  // A second boss level slides exactly as the first one did.
  for (int round = 0; round < 2; ++round) {
    hud->ShowBossMask();
    EXPECT_TRUE(mask->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(mask->anchoredPosition().y, -1000);
    RunFor(0.2f);
    EXPECT_GT(mask->anchoredPosition().y, -1000);
    // The lock waits for the slide-in to end: still off at 0.2 s, on at 0.45 s.
    EXPECT_FALSE(lock->activeSelf());
    RunFor(0.25f);  // the slide-in has ended and the slide-out begun
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_LT(mask->anchoredPosition().y, restY);
    // 0.9 s in all. The mask is out of view again, yet it and the lock stay active until
    // HideBossMask switches them off.
    RunFor(0.45f);
    EXPECT_FLOAT_EQ(mask->anchoredPosition().y, -1000);
    EXPECT_TRUE(mask->gameObject().activeSelf());
    EXPECT_TRUE(lock->activeSelf());

    hud->HideBossMask();
    EXPECT_FALSE(mask->gameObject().activeSelf());
    EXPECT_FALSE(lock->activeSelf());
  }
}

TEST_F(HudTest, HidingTheBossMaskMidSlideEndsIt) {
  // Hiding without a showing before it must leave both objects off.
  hud->HideBossMask();  // never shown
  EXPECT_FALSE(hud->bossMaskRectTran->gameObject().activeSelf());
  EXPECT_FALSE(hud->lockMaskgameObject->activeSelf());

  hud->ShowBossMask();
  RunFor(0.2f);
  hud->HideBossMask();
  // Runs well past 0.45 s, by when an unbroken slide would have switched the lock on. A timeline
  // that outlived the hiding would show up here.
  RunFor(1);
  EXPECT_FALSE(hud->lockMaskgameObject->activeSelf());
}

}  // namespace
}  // namespace screens_test
