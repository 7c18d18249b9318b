// The prop offer dialog: its texts and pictures per prop, its follow button,
// and rewards that come back for an offer no longer on display.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/douyin_follow_helper.h"
#include "platform/platform_fixture.h"
#include "props_scene.h"

namespace props_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using GameUI::PropPanel;

class PropPanelTest : public ::testing::Test {
 protected:
  // The deferred ads keep each reward callback until a test releases it, so a test can hide or
  // replace the offer between the tap on the video button and the reward.
  PropPanelTest() {
    platform_test::MakeFacade();
    ads = engine::GameObject::Create("Ads")->AddComponent<platform_test::DeferredAds>();
    platform_test::InstallAds::Install(ads);
    s.StartLevel();
    s.panel->bgSprite1.Set("Test/bg1");
    s.panel->bgSprite2.Set("Test/bg2");
    bg1 = s.StorePicture("Test/bg1", 64, 64);
    bg2 = s.StorePicture("Test/bg2", 32, 32);
    s.panel->sprites.clear();
    for (int id = 0; id < PropPanel::kPropCount; ++id) {
      const std::string path = "Test/icon" + std::to_string(id);
      // Every icon gets a size of its own, 103 by 53 for id 3, so a wrong picture or a size left
      // from another prop shows up in the comparison.
      icons.push_back(s.StorePicture(path, 100 + id, 50 + id));
      s.panel->sprites.emplace_back().Set(path);
    }
  }
  std::string TextAt(const char* path) {
    return s.panel->gameObject().Find(path)->GetComponent<engine::Text>()->text();
  }
  engine::Image* ImageAt(const char* path) {
    return s.panel->gameObject().Find(path)->GetComponent<engine::Image>();
  }
  // Releases the oldest waiting reward. The callback is copied and its entry erased before the
  // call, so the list is already up to date if the callback changes it.
  void Reward() {
    ASSERT_FALSE(ads->pending.empty());
    auto done = ads->pending.front().first;
    ads->pending.erase(ads->pending.begin());
    done();
  }

  PropsScene s;
  platform_test::DeferredAds* ads = nullptr;
  std::shared_ptr<engine::Sprite> bg1, bg2;
  std::vector<std::shared_ptr<engine::Sprite>> icons;
};

TEST_F(PropPanelTest, EachPropShowsItsTextsBodyAndIconAtTheIconsOwnSize) {
  struct Case {
    // The first argument is the prop id; a second one, where present, marks an offer made because
    // the row is full.
    std::vector<std::any> args;
    std::function<void(PropsScene&)> arrange;
    const char* title;
    const char* describe;
    const char* video;
    bool revivePicture;
  };
  // The add-seat count in the text follows from the seats: 7 seats are one use above the starting
  // 5. After a revive one pair of seats is not counted, so 9 seats read 1/2 and 7 seats read 0/2.
  const Case cases[] = {
      {{4, true}, nullptr, "复活", "看视频可以复活并获得2个临时位置", "复活", true},
      {{0}, [](PropsScene& sc) { sc.row->MaxGridCount = 7; }, "加两个格", "获得2个格子\n(已使用1/2)", "获得", false},
      {{1}, [](PropsScene& sc) { sc.items->useItemCount = 1; }, "直接开走",
       "当前车辆直接开走，不需要坐满!\n(已使用1/2)", "获得", false},
      {{2}, [](PropsScene& sc) { sc.car->currentLevelCount = 2; }, "清空格子", "清空格子上的人！\n(已使用2/2)", "获得",
       false},
      {{3}, nullptr, "凑人道具", "任意移动人物并放置至车内", "获得", false},
      {{5, true}, [](PropsScene& sc) { sc.row->MaxGridCount = 9, sc.row->hasRevived = true; }, "即将死亡",
       "是否获得2个格子以继续游戏\n(已使用1/2)", "获得", false},
      {{5, true}, [](PropsScene& sc) { sc.row->MaxGridCount = 7, sc.row->hasRevived = true; }, "即将死亡",
       "是否获得2个格子以继续游戏\n(已使用0/2)", "获得", false},
  };
  for (const Case& c : cases) {
    const int id = std::any_cast<int>(c.args[0]);
    SCOPED_TRACE(id);
    // The scene is shared by all cases, so the row goes back to 5 seats and no revive before a
    // case arranges its own numbers.
    s.row->MaxGridCount = 5, s.row->hasRevived = false;
    if (c.arrange) c.arrange(s);
    PropPanel::ShowPanel(c.args);
    EXPECT_EQ(TextAt("Context/TitleText"), c.title);
    EXPECT_EQ(TextAt("Context/DescribeText"), c.describe);
    EXPECT_EQ(TextAt("Context/CloseBtn/CloseBtnText"), "放弃");
    EXPECT_EQ(TextAt("Context/VideoBtn/VideoBtnText"), c.video);
    EXPECT_EQ(ImageAt("Context")->spriteShared(), c.revivePicture ? bg1 : bg2);
    engine::Image* icon = ImageAt("Context/IconBG/Icon");
    EXPECT_EQ(icon->spriteShared(), icons[static_cast<size_t>(id)]);
    EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{100.0f + id, 50.0f + id}));
    // The flag must be set again on every show; a plain offer following a full-row one would
    // otherwise keep it.
    EXPECT_EQ(s.panel->_isOverPanel, c.args.size() == 2);
    PropPanel::HidePanel(nullptr);
  }
}

TEST_F(PropPanelTest, AMissingIconKeepsThePictureThereAndIsLoggedOnce) {
  PropPanel::ShowPanel({2});
  // Leaves icons for ids 0 to 2, so id 4 has no entry. The picture of prop 2 stays, the texts
  // still change to prop 4, and two showings write a single log line.
  s.panel->sprites.resize(3);
  LogCapture log;
  PropPanel::ShowPanel({4, true});
  PropPanel::ShowPanel({4, true});
  EXPECT_EQ(ImageAt("Context/IconBG/Icon")->spriteShared(), icons[2]);
  EXPECT_EQ(log.Count("no icon for prop 4"), 1);
  EXPECT_EQ(TextAt("Context/TitleText"), "复活");
}

// Both the prop id and the full-row flag outlive the hiding, and an empty argument list shows them
// again.
TEST_F(PropPanelTest, AnEmptyShowRepeatsTheLastOffer) {
  PropPanel::ShowPanel({5, true});
  PropPanel::HidePanel(nullptr);
  PropPanel::ShowPanel({});
  EXPECT_EQ(s.panel->propID, 5);
  EXPECT_TRUE(s.panel->_isOverPanel);
}

// A reward is checked against the offer on display when it arrives, not when the button was
// tapped. The three parts cover the same offer still open, no offer open, and a different offer
// open.
TEST_F(PropPanelTest, TheVideoGrantsTheOfferOnlyWhileItIsOnDisplay) {
  // Granted while shown: the panel hides and the prop is used.
  PropPanel::ShowPanel({0});
  s.TapPanel("Context/VideoBtn");
  Reward();
  EXPECT_EQ(s.OfferedProp(), -1);
  EXPECT_EQ(s.row->MaxGridCount, 7);

  // Hidden before the reward came: nothing is granted.
  PropPanel::ShowPanel({0});
  s.TapPanel("Context/VideoBtn");
  PropPanel::HidePanel(nullptr);
  LogCapture log;
  Reward();
  // The count is still the 7 from the first part; a second grant would have made it 9.
  EXPECT_EQ(s.row->MaxGridCount, 7);
  EXPECT_TRUE(log.Contains("no longer on display"));

  // Replaced by the full row's revive: the old reward does not answer the new offer.
  PropPanel::ShowPanel({2});
  s.TapPanel("Context/VideoBtn");
  s.world.time().SetTimeScale(0);
  PropPanel::ShowPanel({4, true});
  Reward();
  EXPECT_EQ(s.OfferedProp(), 4);
  // Prop 2 was the one paid for, so a zero count shows that it was not used. The revive offer
  // stays open and game time stays stopped, as the new offer needs.
  EXPECT_EQ(s.car->currentLevelCount, 0);
  EXPECT_EQ(s.TimeScale(), 0.0f);
}

TEST_F(PropPanelTest, GivingUpLosesOnlyTheFullRowOffers) {
  struct Case {
    std::vector<std::any> args;
    bool started;
    bool lost;
    GameStateType after;
  };
  // Giving up prop 2 lets play go on, while either full-row offer sets the lost flag. The state
  // turns to Over only from a started game: in the last case the flag is set and the state stays
  // at Init.
  const Case cases[] = {
      {{2}, true, false, GameStateType::Start},
      {{5, true}, true, true, GameStateType::Over},
      {{4, true}, false, true, GameStateType::Init},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::any_cast<int>(c.args[0]));
    // The level manager is shared by the cases, so a loss from one would otherwise still be set in
    // the next.
    s.levels->isGameOver = false;
    if (c.started) GameState::SetStart();
    else GameState::SetInit();
    PropPanel::ShowPanel(c.args);
    s.panel->OnCloseBtnClick();  // the press itself: the game answers Over on the next frame
    EXPECT_EQ(s.OfferedProp(), -1);
    EXPECT_EQ(s.levels->isGameOver, c.lost);
    EXPECT_EQ(GameState::CurrentState, c.after);
  }
}

TEST_F(PropPanelTest, TheFollowButtonStaysHiddenAndANoLeavesTheOfferOpen) {
  engine::GameObject* follow = s.panel->gameObject().Find("Context/FollowBtn");
  ASSERT_NE(follow, nullptr);
  for (std::vector<std::any> args : {std::vector<std::any>{4, true}, {5, true}, {0}}) {
    PropPanel::ShowPanel(args);
    EXPECT_FALSE(follow->activeSelf()) << "the follow question is not asked";
  }

  s.world.time().SetTimeScale(0);
  PropPanel::ShowPanel({5, true});
  // A refused gift is not the same as giving up: the offer stays open, the game is not lost and
  // play still counts as started.
  s.panel->OnFollowGiftResult(false);
  EXPECT_EQ(s.OfferedProp(), 5);
  EXPECT_FALSE(s.levels->isGameOver);
  EXPECT_TRUE(GameState::IsStarted());

  s.row->hasRevived = true;
  s.row->MaxGridCount = 7;
  // A granted gift acts like a granted video for the offer on display, prop 5: the panel closes,
  // the row goes from 7 to 9 seats and game time runs again.
  s.panel->OnFollowGiftResult(true);
  EXPECT_EQ(s.OfferedProp(), -1);
  EXPECT_EQ(s.row->MaxGridCount, 9);
  EXPECT_EQ(s.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace props_test
