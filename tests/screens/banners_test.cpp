// The level-up and boss-coming banners: their timelines and the start of play.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "screens/boss_coming_panel.h"
#include "screens/tromble_game_canvas.h"
#include "screens/upgrade_level_canvas.h"
#include "screens_fixture.h"

using namespace engine;
using GameUI::BossComingPanel;
using GameUI::UpgradeLevelCanvas;

namespace screens_test {
namespace {

using BannersTest = ScreensTest;

// Plays the two banners in stepped time and checks positions, scales and the game state at chosen
// moments. A banner is shown, moved on with RunFor, and must leave the state at None until its
// timeline starts play. The RunFor steps add up, so changing one of them shifts the moments of the
// checks after it. AnchoredAt expects the path to exist and to carry a RectTransform, as neither
// lookup is checked.
Vec2 AnchoredAt(GameObject& root, const char* path) {
  return root.Find(path)->GetComponent<RectTransform>()->anchoredPosition();
}

TEST_F(BannersTest, LevelUpBannerPlaysItsEntryAndStartsPlayAfterTwoPointThreeSeconds) {
  BuildScreens();
  UpgradeLevelCanvas* banner = UpgradeLevelCanvas::Panel();
  ASSERT_NE(banner, nullptr);
  GameObject& root = banner->gameObject();
  EXPECT_FALSE(root.activeSelf());
  Transform& bar = root.Find("bg/context")->transform();

  // A later level replays from the same picture, whatever the last one left.
  for (int showing = 0; showing < 2; ++showing) {
    // The round before ended in Start; without this reset the None check during the hold would
    // fail in the second round.
    GameState::SetNone();
    UpgradeLevelCanvas::ShowPanel({});
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_LD"), (Vec2{-249.5f, -67.5f}));
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_LU"), (Vec2{-199, -29}));
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_RD"), (Vec2{206, -29}));
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_RU"), (Vec2{256.5f, -67.5f}));
    // At time zero the bar has no width but its full height, as just x grows.
    EXPECT_EQ(bar.localScale(), (Vec3{0, 1, 1}));

    RunFor(0.35f);  // arrows in place; the bar grows
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_LD"), (Vec2{-249.5f, 10}));
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_LU"), (Vec2{-199, 0}));
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_RD"), (Vec2{206, 0}));
    EXPECT_EQ(AnchoredAt(root, "bg/greenArrow_RU"), (Vec2{256.5f, 10}));
    EXPECT_GT(bar.localScale().x, 0);
    EXPECT_LT(bar.localScale().x, 1);

    // 0.7 s in all: the bar has reached its full width.
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(bar.localScale().x, 1);

    RunFor(1.55f);  // 2.25 s: still holding, play not started
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(GameState::CurrentState, GameStateType::None);

    // 2.25 + 0.1 = 2.35 s, so the two checks enclose the 2.3 s mark with 0.05 s to spare on either
    // side.
    RunFor(0.1f);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
    EXPECT_FALSE(banner->isShowIng);
  }
}

TEST_F(BannersTest, LevelUpBannerShownAgainMidWayClosesOnce) {
  BuildScreens();
  UpgradeLevelCanvas::ShowPanel({});
  RunFor(1);
  UpgradeLevelCanvas::ShowPanel({});
  // 1 + 2.2 = 3.2 s since the first showing, whose close was due at 2.3 s, but just 2.2 s since
  // the second. If the first timeline were still running, the banner would be gone by now.
  RunFor(2.2f);  // past the first showing's close
  EXPECT_TRUE(UpgradeLevelCanvas::Panel()->gameObject().activeSelf());
  EXPECT_EQ(GameState::CurrentState, GameStateType::None);
  // 2.4 s after the second showing, past its own close.
  RunFor(0.2f);
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
}

TEST_F(BannersTest, LevelUpBannerActiveAsTheSceneLoadsPlaysAtOnce) {
  // Switches the banner on in its tree as the screens are built. ShowPanel is not called in this
  // test, so the timeline has to start by itself.
  BuildScreens([](std::string_view path, Json& tree) {
    if (path == "UI/UpgradeLevelCanvas") tree["active"] = true;
  });
  UpgradeLevelCanvas* banner = UpgradeLevelCanvas::Panel();
  ASSERT_NE(banner, nullptr);
  // A bar of zero width shows that the entry was set to its opening picture and not left at the
  // resting one.
  EXPECT_EQ(banner->gameObject().Find("bg/context")->transform().localScale(), (Vec3{0, 1, 1}));
  RunFor(2.25f);
  EXPECT_EQ(GameState::CurrentState, GameStateType::None);
  RunFor(0.1f);
  EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST_F(BannersTest, BossComingBannerStartsPlayAsItsTitleSlidesOut) {
  BuildScreens();
  BossComingPanel* banner = GameUI::TrombleGameCanvas::Panel()->bossComingPanel.get();
  ASSERT_NE(banner, nullptr);
  GameObject& root = banner->gameObject();
  EXPECT_FALSE(root.activeSelf());
  RectTransform& title = *root.Find("TitleBg/icon")->GetComponent<RectTransform>();
  Transform& strip = root.Find("TitleBg")->transform();
  // Read before the first showing. The slide changes x alone, so this y belongs to the title's
  // expected places throughout.
  const float titleY = title.anchoredPosition().y;

  for (int showing = 0; showing < 2; ++showing) {
    GameState::SetNone();
    banner->Show({});
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(title.anchoredPosition(), (Vec2{1000, titleY}));
    EXPECT_FLOAT_EQ(strip.localScale().y, 0);

    RunFor(0.25f);  // strip unfolded, title on its way in
    EXPECT_FLOAT_EQ(strip.localScale().y, 1);
    // The title travels from x 1000 to -233 and later back to 1000, so anything below 1000 means
    // it has set off.
    EXPECT_LT(title.anchoredPosition().x, 1000);

    RunFor(0.5f);  // 0.75 s: title in place, holding
    EXPECT_EQ(title.anchoredPosition(), (Vec2{-233, titleY}));
    RunFor(0.4f);  // 1.15 s
    EXPECT_EQ(GameState::CurrentState, GameStateType::None);

    RunFor(0.1f);  // 1.25 s: play has started, the title is sliding out
    EXPECT_EQ(GameState::CurrentState, GameStateType::Start);
    // Unlike the level-up banner, this one is still on screen when play starts; it closes between
    // 1.25 s and 1.45 s.
    EXPECT_TRUE(root.activeSelf());
    EXPECT_GT(title.anchoredPosition().x, -233);

    RunFor(0.2f);  // 1.45 s
    EXPECT_FALSE(root.activeSelf());
    // Back at the opening x, with the same y, after either round.
    EXPECT_EQ(title.anchoredPosition(), (Vec2{1000, titleY}));
  }
}

}  // namespace
}  // namespace screens_test
