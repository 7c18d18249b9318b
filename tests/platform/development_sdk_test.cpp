#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/development_sdk.h"
#include "platform/orlen_sdk.h"
#include "platform_fixture.h"

using namespace engine;
using namespace platform_test;
using Orlen::GridAdType;
using Orlen::SDK;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The Douyin-only features: what each pair of scene flags lets through.
TEST(DevelopmentSdkTest, DouyinAndAndroidFlagsChooseWhatAnswers) {
  // The recording lines need both flags, the ranking lines need tikTok alone, and the grid call
  // gives a different text once tikTok is set. With android alone the result is the same as with
  // neither flag.
  struct Case {
    bool tikTok, android;
    std::vector<std::string> lines;
    int callbacks;  // record start and share callbacks that ran
  } cases[] = {
      {false, false, {"展示Simple此功能SimpleLeftTop"}, 0},
      {false, true, {"展示Simple此功能SimpleLeftTop"}, 0},
      {true, false, {"增加分数7", "展示排行榜", "没有单格子此功能"}, 0},
      {true, true,
       {"开始录制", "完成分享", "本地保存", "分享成功", "增加分数7", "展示排行榜", "没有单格子此功能"}, 2},
  };
  for (auto& c : cases) {
    World world;
    MakeFacade({.tikTok = c.tikTok, .android = c.android});
    int callbacks = 0, rankActions = 0;
    // Opened after the facade is up, so start-up lines stay out of the exact comparison below.
    LogLines log;
    SDK::RecordScreen()->M_StartScreenRecord([&] { ++callbacks; });
    // Stop is called with both values of its argument. It takes no callback, so the expected count
    // of 2 comes from the start and the share.
    SDK::RecordScreen()->M_StopScreenRecord(true);
    SDK::RecordScreen()->M_StopScreenRecord(false);
    SDK::RecordScreen()->M_ShareVideo([&] { ++callbacks; });
    SDK::RankingList()->SetImRankData(0, "7", 1, "", [&](bool, std::string) { ++rankActions; });
    SDK::RankingList()->GetImRankList("all", 0, "default", "关", "直行挑战排行榜",
                                      [&](bool, std::string) { ++rankActions; });
    SDK::GridAd()->SetGridAdsEnable("SimpleLeftTop", GridAdType::Simple, false);
    EXPECT_EQ(log.texts(), c.lines) << "tikTok " << c.tikTok << " android " << c.android;
    EXPECT_EQ(callbacks, c.callbacks);
    // The ranking callbacks stay silent even in the rows where the ranking lines are logged, so
    // callers cannot wait for them on this host.
    EXPECT_EQ(rankActions, 0);
    // A fixed 1, also in the rows where recording logged nothing.
    EXPECT_EQ(SDK::RecordScreen()->GetScreenRecordTime(), 1);
  }
}

TEST(DevelopmentSdkTest, AbValuesAnswerMinusOneForAnAbsentKey) {
  World world;
  MakeFacade();
  auto* dev = SDK::CoreSDk()->GetComponent<Orlen::DevelopmentBaseSDK>();
  // Besides plain numbers there is an empty value and one with trailing text. Both read as -1, the
  // same as a missing key, so "1x" must not be taken as 1. A stored negative such as -4 comes
  // through unchanged.
  dev->abTestValue = {{"on", "1"}, {"neg", "-4"}, {"empty", ""}, {"junk", "1x"}};
  struct Case {
    const char* key;
    int want;
  } cases[] = {{"expt_1702610915", -1}, {"on", 1}, {"neg", -4}, {"empty", -1}, {"junk", -1}};
  for (auto& c : cases) {
    // 99 is not among the expected answers, so it would survive only if the callback had not run
    // before the call returned.
    int got = 99;
    SDK::ServerPull()->GetAbTestKeyValue(c.key, [&](int v) { got = v; });
    EXPECT_EQ(got, c.want) << c.key;  // answered inside the call
  }
  SDK::ServerPull()->GetAbTestKeyValue("on", nullptr);  // no callback: nothing happens
}

TEST(DevelopmentSdkTest, RewardedVideoIsGrantedAtOnceAndMarksItsStartTime) {
  World world;
  MakeFacade();
  auto* ads = SDK::AdvertisementVideo();
  EXPECT_EQ(ads->GetMarkRewardTime(), 0.0f);

  LogLines log;
  int granted = 0, failed = 0;
  // The clock has to move first: a mark taken at time 0 would look the same as the untouched value
  // checked above.
  world.Run(30, 0.1f);
  ads->ShowRewardVideo([&] { ++granted; }, [&] { ++failed; });
  float first = world.time().time();
  EXPECT_FLOAT_EQ(ads->GetMarkRewardTime(), first);
  world.Run(20, 0.1f);
  // The second call must overwrite the mark, not keep the first start time.
  ads->ShowRewardVideo([&] { ++granted; }, [&] { ++failed; });
  EXPECT_FLOAT_EQ(ads->GetMarkRewardTime(), world.time().time());
  EXPECT_GT(ads->GetMarkRewardTime(), first);
  // Without callbacks the ad line is still logged, which gives three lines but only two grants.
  ads->ShowRewardVideo(nullptr, nullptr);

  EXPECT_EQ(granted, 2);
  EXPECT_EQ(failed, 0);
  EXPECT_THAT(log.texts(), ElementsAre("广告展示", "广告展示", "广告展示"));
  EXPECT_FALSE(ads->IsRewardVideoPlaying());
}

TEST(DevelopmentSdkTest, MultiRewardFormClosesWithTheNumberOfRewards) {
  World world;
  MakeFacade();
  auto* ads = SDK::AdvertisementVideo();
  std::vector<std::string> closes;
  // Packs both arguments into one text, so success with three rewards reads "ok3".
  auto onClose = [&](bool ok, int n) { closes.push_back((ok ? "ok" : "no") + std::to_string(n)); };
  auto onErr = [&](int, std::string) { closes.push_back("err"); };
  LogLines log;
  // A list of three names with a count of 3 closes with "ok3", and the empty list with 0 still
  // closes successfully as "ok0".
  ads->ShowRewardVideo(true, {"a", "b", "c"}, 3, false, onClose, onErr);
  ads->ShowRewardVideo(true, {}, 0, false, onClose, onErr);
  // With the first argument false the line is logged but neither callback runs, so closes gains no
  // third entry. The call with null callbacks after it also logs and nothing more.
  ads->ShowRewardVideo(false, {"a"}, 1, false, onClose, onErr);
  ads->ShowRewardVideo(true, {"a"}, 1, false, nullptr, nullptr);
  EXPECT_THAT(closes, ElementsAre("ok3", "ok0"));
  EXPECT_THAT(log.texts(), ElementsAre("开启多次广告", "开启多次广告", "开启多次广告"));
}

TEST(DevelopmentSdkTest, AdsGridToolsAndSideBarLogAndAnswer) {
  World world;
  MakeFacade();
  LogLines log;
  SDK::AdvertisementVideo()->ShowIntertVideo();
  SDK::AdvertisementVideo()->ShowBannerAD(true);
  SDK::AdvertisementVideo()->ShowBannerAD(false);
  SDK::GridAd()->SetGridAdsEnable("SimpleLeftTop", GridAdType::Multilattice, true);
  // The position's two-number form logs nothing itself, so this call adds exactly one line.
  SDK::GridAd()->SetGridLeftTopAnchoredPosition("SimpleLeftTop", GridAdType::Matrix, Orlen::GridAdPosition(0.25f, 0.5f));
  SDK::OtherTools()->CreateAShortcut();

  int followed = 0, errors = 0;
  bool follows = false;
  // Success is reported inside the call, and the error callback is left alone.
  SDK::OtherTools()->FollowDouYinUserProfile([&] { ++followed; }, [&](int, std::string) { ++errors; }, true);
  SDK::OtherTools()->IsFollowDouyin([&](bool f) { follows = f; });
  // Null callbacks are accepted by both follow calls, and neither adds a log line.
  SDK::OtherTools()->FollowDouYinUserProfile(nullptr, nullptr, false);
  SDK::OtherTools()->IsFollowDouyin(nullptr);
  EXPECT_THAT(log.texts(), ElementsAre("---->展示插页视频", "调整bannerTrue", "调整bannerFalse",
                                       "展示Multilattice此功能SimpleLeftTop", "修改Matrix格子位置(0.25, 0.5)",
                                       "创建桌面成功"));
  EXPECT_EQ(followed, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(follows);

  auto* bar = SDK::SideBar();
  EXPECT_FALSE(bar->IsSupportSideBar());
  EXPECT_TRUE(bar->IsLoadFormSiderBar());
  // The getter returns a std::function, which tests false while no action has been stored.
  EXPECT_FALSE(bar->SideBarUpdateStateAction());
  int updates = 0;
  bar->SetSideBarUpdateStateAction([&](bool, bool) { ++updates; });
  // ASSERT because calling an empty std::function on the next line would throw.
  ASSERT_TRUE(bar->SideBarUpdateStateAction());
  // The first parentheses fetch the stored action, the second run it.
  bar->SideBarUpdateStateAction()(true, false);
  int navigated = 0;
  // None of the three callbacks runs, so a caller gets neither success nor failure from this host.
  bar->NavigateToSceneSideBar([&] { ++navigated; }, [&] { ++navigated; }, [&](int, std::string) { ++navigated; });
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(navigated, 0);

  // Drops the lines collected above, so the emptiness check covers the share call alone.
  log.Clear();
  SDK::ShareApp()->Share("我的收藏", {});
  EXPECT_THAT(log.texts(), IsEmpty());
}

TEST(DevelopmentSdkTest, AdIdsAndGameNameFollowTheDouyinFlag) {
  auto data = std::make_shared<Orlen::PlatformData>();
  // The two records hold different names and ids, so a value read from the wrong one shows up at
  // once.
  data->tikTokPlatform.gameName = "抖音名";
  data->weiXinPlatform.gameName = "微信名";
  data->tikTokPlatform.advertisementParameter = {"tt-video", "tt-insert", "tt-banner"};
  data->weiXinPlatform.advertisementParameter = {"wx-video", "wx-insert", "wx-banner"};
  for (bool tikTok : {true, false}) {
    World world;
    // Both rounds share the same settings object. The ad ids switch record with the flag, but the
    // game name comes from the Douyin record in both.
    MakeFacade({.tikTok = tikTok, .data = data});
    auto* dev = SDK::CoreSDk()->GetComponent<Orlen::DevelopmentBaseSDK>();
    EXPECT_EQ(dev->GetAdvertisementParameter().StimulateID, tikTok ? "tt-video" : "wx-video");
    EXPECT_EQ(dev->GetGameName(), "抖音名");  // whatever the host flag
  }
}

}  // namespace
