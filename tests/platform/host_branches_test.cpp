/*
 * Pins down what the Douyin and WeChat base classes decide by themselves, using two minimal hosts
 * that fill in only the remaining abstract methods. Compiling is half the test: if a branch
 * stopped supplying a method, its host would become abstract and could not be added as a
 * component. The tests then add a host to an object, pass settings through Initialization, and
 * check flags, ad ids and which callbacks run.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "platform/host_sdk_branches.h"

using namespace engine;
using namespace Orlen;

namespace {

// The smallest host implementations: they supply only what each branch
// leaves abstract, so they compile only while the branches supply the rest.
struct TikTokHost : TikTokVideoSDK {
  std::string GetGameName() const override { return "tt"; }
  // Left to the host on this branch, while WeiXinHost has no such override because its branch
  // answers by itself.
  bool IsAndroidPlatform() override { return true; }
  float GetMarkRewardTime() override { return 0; }
  void ShowRewardVideo(Callback, Callback) override {}
  void ShowRewardVideo(bool, std::vector<std::string>, int, bool, std::function<void(bool, int)>,
                       std::function<void(int, std::string)>) override {}
  bool IsRewardVideoPlaying() override { return false; }
  void ShowIntertVideo() override {}
  void ShowBannerAD(bool) override {}
  void M_StartScreenRecord(Callback) override {}
  int GetScreenRecordTime() override { return 0; }
  void M_StopScreenRecord(bool) override {}
  void M_ShareVideo(Callback) override {}
  void SetImRankData(int, std::string, int, std::string, std::function<void(bool, std::string)>) override {}
  void GetImRankList(std::string, int, std::string, std::string, std::string,
                     std::function<void(bool, std::string)>) override {}
  void ReportEvent(std::string, std::string) override {}
  void CreateAShortcut() override {}
  void FollowDouYinUserProfile(Callback, std::function<void(int, std::string)>, bool) override {}
  void IsFollowDouyin(std::function<void(bool)>) override {}
  bool IsSupportSideBar() override { return true; }
  bool IsLoadFormSiderBar() override { return false; }
  // nullptr turns into an empty std::function, so the result must be tested before it is called.
  std::function<void(bool, bool)> SideBarUpdateStateAction() override { return nullptr; }
  void SetSideBarUpdateStateAction(std::function<void(bool, bool)>) override {}
  void NavigateToSceneSideBar(Callback, Callback, std::function<void(int, std::string)>) override {}
};

struct WeiXinHost : WeiXinBaseSDK {
  std::string GetGameName() const override { return "wx"; }
  // Only the two-callback form is overridden here. In C++ this hides the longer form of the same
  // name on WeiXinHost, although the branch supplies it, so the test has to reach that one through
  // the interface.
  void ShowRewardVideo(Callback, Callback) override {}
  bool IsRewardVideoPlaying() override { return false; }
  float GetMarkRewardTime() override { return 0; }
  void ShowIntertVideo() override {}
  void ShowBannerAD(bool) override {}
  void SetImRankData(int, std::string, int, std::string, std::function<void(bool, std::string)>) override {}
  // The grid calls and the test-value query below are the host's job here; TikTokHost lacks them,
  // so the Douyin branch must provide its own.
  void SetGridAdsEnable(std::string, GridAdType, bool) override {}
  void SetGridLeftTopAnchoredPosition(std::string, GridAdType, GridAdPosition) override {}
  void GetAbTestKeyValue(std::string, std::function<void(int)>) override {}
  void ReportEvent(std::string, std::string) override {}
};

// Every id carries its platform's prefix, so a lookup in the wrong record is visible in the
// result.
std::shared_ptr<PlatformData> Settings() {
  auto d = std::make_shared<PlatformData>();
  d->tikTokPlatform.advertisementParameter = {"tt-video", "tt-insert", "tt-banner"};
  d->weiXinPlatform.advertisementParameter = {"wx-video", "wx-insert", "wx-banner"};
  return d;
}

TEST(HostBranchesTest, DouyinBranchFixesItsFlagsIdsAndAbAnswer) {
  World world;
  auto* tt = GameObject::Create("Host")->AddComponent<TikTokHost>();
  EXPECT_EQ(tt->GetAdvertisementParameter().StimulateID, "");  // no settings yet: empty records
  // Before this call the settings are unset and the id lookup above must cope by returning empty
  // text; from here on it reads the real records.
  tt->Initialization(Settings(), false);
  EXPECT_TRUE(tt->IsTikTokPlatform());
  // The same object seen through two interfaces. Each has its own IsTikTokPlatform, so a branch
  // that overrode just one of them would fail here.
  IRecordScreenSDK* rec = tt;
  IRankingListSDK* rank = tt;
  EXPECT_TRUE(rec->IsTikTokPlatform());
  EXPECT_TRUE(rank->IsTikTokPlatform());
  EXPECT_EQ(tt->GetAdvertisementParameter().InsertId, "tt-insert");
  // Comparing addresses shows that the getter refers to the shared settings and does not return a
  // copy.
  EXPECT_EQ(&tt->GetTikTokPlatform(), &tt->platformData->tikTokPlatform);
  // Starts at 0, so the -1 below proves that the callback ran inside the call.
  int ab = 0;
  tt->GetAbTestKeyValue("expt_1702610915", [&](int v) { ab = v; });
  EXPECT_EQ(ab, -1);
}

TEST(HostBranchesTest, WeChatBranchLacksTheDouyinFeatures) {
  World world;
  auto* wx = GameObject::Create("Host")->AddComponent<WeiXinHost>();
  wx->Initialization(Settings(), false);
  EXPECT_FALSE(wx->IsTikTokPlatform());
  // True although the host never sets it: the branch fixes the answer.
  EXPECT_TRUE(wx->IsAndroidPlatform());
  EXPECT_EQ(wx->GetAdvertisementParameter().BannerId, "wx-banner");
  EXPECT_EQ(wx->GetScreenRecordTime(), 0);
  EXPECT_FALSE(wx->IsSupportSideBar());
  EXPECT_FALSE(wx->IsLoadFormSiderBar());

  // One counter for all the callbacks below. The unsupported calls must return without running
  // success or error handlers, so callers cannot rely on an answer.
  int callbacks = 0;
  wx->M_StartScreenRecord([&] { ++callbacks; });
  wx->M_ShareVideo([&] { ++callbacks; });
  wx->FollowDouYinUserProfile([&] { ++callbacks; }, [&](int, std::string) { ++callbacks; }, true);
  wx->IsFollowDouyin([&](bool) { ++callbacks; });
  wx->NavigateToSceneSideBar([&] { ++callbacks; }, [&] { ++callbacks; }, [&](int, std::string) { ++callbacks; });
  // A direct call on wx would not compile, because the host's own ShowRewardVideo hides this
  // overload.
  IAdvertisementVideoSDK* ads = wx;  // callers go through the interface
  ads->ShowRewardVideo(true, {"a"}, 1, false, [&](bool, int) { ++callbacks; }, nullptr);
  EXPECT_EQ(callbacks, 0);

  wx->SetSideBarUpdateStateAction([&](bool, bool) { ++callbacks; });
  // The action set above is stored and handed back even though the side bar is reported as
  // unsupported, so the count goes from 0 to 1.
  wx->SideBarUpdateStateAction()(true, true);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
