// The level progress strip inside the HUD: slot faces, far-ahead icons, the
// bar and the boss slot for each place in a block of five.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "screens/level_progress_ui.h"
#include "screens/tromble_game_canvas.h"
#include "screens_fixture.h"

using namespace engine;
using GameUI::LevelProgressUI;
using GameUI::TrombleGameCanvas;

namespace screens_test {
namespace {

class LevelProgressTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    BuildScreens();
    ASSERT_NE(TrombleGameCanvas::Panel(), nullptr);
    strip = TrombleGameCanvas::Panel()->levelProgressUI.get();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->levelItemRects.size(), 5u);
  }
  GameObject& Slot(int i) { return strip->levelItemRects[static_cast<size_t>(i)]->gameObject(); }
  Image* Icon(int i) { return Slot(i).Find("Icon")->GetComponent<Image>(); }
  static std::string NameOf(const Image* image) { return image && image->sprite() ? image->sprite()->name : ""; }
  std::string FaceOf(int i) { return NameOf(Slot(i).GetComponent<Image>()); }
  GameObject& Boss() { return strip->bossItemRect->gameObject(); }

  LevelProgressUI* strip = nullptr;
};

TEST_F(LevelProgressTest, EachPlaceInTheBlockLightsItsSlotsBarAndBoss) {
  struct Case {
    const char* what;
    int start, current;
    bool boss;
    int lit;                     // slots lit from the first
    std::vector<int> farAhead;   // slots showing the placeholder icon
    float fill;
  };
  const Case cases[] = {
      {"level 1", 1, 1, false, 1, {2, 3, 4}, 0},
      {"level 3", 1, 3, false, 3, {4}, 0.5f},
      {"level 5", 1, 5, false, 5, {}, 1},
      {"level 7", 6, 7, false, 2, {3, 4}, 0.25f},
      {"boss level after 10", 6, 10, true, 5, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A far-ahead icon from an earlier call must not linger.
    for (int i = 0; i < 5; ++i) Icon(i)->SetSprite(nullptr);
    LogCapture log;
    strip->ShowLevel(c.start, c.current, c.boss, {});
    EXPECT_TRUE(log.Has(LogLevel::Info, "当前解锁进度" + std::to_string(c.boss ? 6 : c.current - c.start)));
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Slot(i).GetComponentInChildren<Text>()->text(), std::to_string(c.start + i)) << i;
      EXPECT_EQ(FaceOf(i), i < c.lit ? "strip_slot_on" : "strip_slot_off") << i;
      const bool far = std::find(c.farAhead.begin(), c.farAhead.end(), i) != c.farAhead.end();
      EXPECT_EQ(NameOf(Icon(i)) == "strip_what", far) << i;
    }
    EXPECT_FLOAT_EQ(strip->fillImage->fillAmount(), c.fill);
    EXPECT_EQ(NameOf(Boss().GetComponent<Image>()), c.boss ? "strip_boss_on" : "strip_slot_off");
    EXPECT_EQ(NameOf(Boss().Find("r1")->GetComponent<Image>()), c.boss ? "strip_mark_on" : "strip_mark_off");
  }
}

TEST_F(LevelProgressTest, AShortIdListKeepsTheOtherSlotsIcons) {
  std::shared_ptr<Sprite> kept = Sprite::Create(nullptr, Rect{0, 0, 8, 8});
  kept->name = "kept";
  for (int i = 0; i < 5; ++i) {
    Icon(i)->SetSprite(kept);
    Icon(i)->SetEnabled(true);
  }
  // One id, with no picture: its slot's icon goes dark, the next keeps its own.
  strip->ShowLevel(1, 1, false, {999});
  EXPECT_FALSE(Icon(0)->enabled());
  EXPECT_TRUE(Icon(1)->enabled());
  EXPECT_EQ(NameOf(Icon(1)), "kept");
  // Ids beyond the last slot are ignored.
  strip->ShowLevel(1, 1, false, {999, 999, 999, 999, 999, 999, 999});
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Icon(i)->enabled()) << i;
}

TEST_F(LevelProgressTest, TheHudHidesItInChallengesAndShowsItAgainRepainted) {
  TrombleGameCanvas* hud = TrombleGameCanvas::Panel();
  LogCapture log;
  hud->UpdateLevelText(7, GameMode::Normal);
  EXPECT_TRUE(log.Has(LogLevel::Info, "HUD: 关卡 7"));
  EXPECT_TRUE(strip->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(strip->fillImage->fillAmount(), 0.25f);
  hud->UpdateLevelText(3, GameMode::BusFour);
  EXPECT_FALSE(strip->gameObject().activeSelf());

  // A boss level: the stored boss level's block, every slot lit.
  prefs().SetInt("BOSS_LEVEL", 10);
  ScreenLinks::SetBossChange(true);
  hud->UpdateLevelText(11, GameMode::Normal);
  EXPECT_TRUE(strip->gameObject().activeSelf());
  EXPECT_EQ(Slot(0).GetComponentInChildren<Text>()->text(), "6");
  EXPECT_EQ(FaceOf(4), "strip_slot_on");
  EXPECT_EQ(NameOf(Boss().GetComponent<Image>()), "strip_boss_on");
}

}  // namespace
}  // namespace screens_test
