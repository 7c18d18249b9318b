/*
 * Checks how the SDK facade starts up, gets replaced and goes away, and what its static accessors
 * return at each stage. MakeFacade needs a live World and brings up the facade with its
 * development SDK; the accessors then all lead to that one object. The platform define is static
 * and outlives a World, so tests that depend on it clear it themselves. Settings are either passed
 * in, loaded from the assets, or replaced by empty ones with an error in the log.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <map>

#include "engine/assets/serialize.h"

#include "platform/development_sdk.h"
#include "platform/orlen_sdk.h"
#include "platform_fixture.h"

using namespace engine;
using namespace platform_test;
using Orlen::SDK;
using ::testing::ElementsAre;

namespace {

TEST(FacadeTest, StartUpInstallsOneDevelopmentSdkBehindEveryProperty) {
  World world;
  // The define is static, so a value left by an earlier test would break the empty check below.
  SdkStatics::ClearPlatformDefine();
  SDK* facade = MakeFacade();

  auto* dev = facade->GetComponent<Orlen::DevelopmentBaseSDK>();
  ASSERT_NE(dev, nullptr);
  // Comparing dev with an interface pointer converts dev to that interface first, so these checks
  // hold for a single object even though the raw addresses of its bases can differ.
  EXPECT_EQ(facade->baseSDK.get(), dev);
  EXPECT_EQ(SDK::CoreSDk(), dev);
  EXPECT_EQ(SDK::AdvertisementVideo(), dev);
  EXPECT_EQ(SDK::RankingList(), dev);
  EXPECT_EQ(SDK::RecordScreen(), dev);
  EXPECT_EQ(SDK::GridAd(), dev);
  EXPECT_EQ(SDK::ServerPull(), dev);
  EXPECT_EQ(SDK::OtherTools(), dev);
  EXPECT_EQ(SDK::SideBar(), dev);
  // Checked only for presence; sharing is not required to be the same object as dev.
  EXPECT_NE(SDK::ShareApp(), nullptr);
  // Start-up leaves the define empty and still installs the development SDK.
  EXPECT_EQ(SDK::CurrDefinePlatform(), "");
  EXPECT_EQ(SDK::sdkObject(), &facade->gameObject());

  EXPECT_TRUE(dev->IsInit());
  EXPECT_FALSE(dev->isTestModel);
  // IsInit is already true here while IsInitSDK is false, so the two cannot stand in for each
  // other.
  EXPECT_FALSE(dev->IsInitSDK());
  EXPECT_FALSE(dev->IsLogin());
  EXPECT_EQ(dev->platformData, facade->platformData);
}

TEST(FacadeTest, FlagsReachTheSdkBeforeAnyCall) {
  World world;
  SDK* facade = MakeFacade({.tikTok = true, .android = false});
  EXPECT_TRUE(SDK::CoreSDk()->IsTikTokPlatform());
  EXPECT_FALSE(SDK::CoreSDk()->IsAndroidPlatform());
  // Asked again through the other interfaces, because each declares the question and must give the
  // same answer.
  EXPECT_TRUE(SDK::RecordScreen()->IsTikTokPlatform());
  EXPECT_TRUE(SDK::RankingList()->IsTikTokPlatform());
  // The facade sits in the persistent scene, not in the active one, which a scene change replaces.
  EXPECT_TRUE(facade->gameObject().scene() == &world.persistentScene());
}

// Matching is case-sensitive: "tiktok" and the empty text both fall back to Develop, while
// "TikTok" is kept. No World is needed because only static state is touched.
TEST(FacadeTest, SetSDKPlatformAcceptsOnlyTheExactDefines) {
  struct Case {
    const char* define;
    const char* want;
  } cases[] = {
      {"TikTok", "TikTok"}, {"WeiXin", "WeiXin"},   {"Develop", "Develop"},
      {"tiktok", "Develop"}, {"weixin", "Develop"}, {"", "Develop"},
  };
  for (auto& c : cases) {
    SDK::SetSDKPlatform(c.define);
    EXPECT_EQ(SDK::CurrDefinePlatform(), c.want) << c.define;
  }
  // Leaves no define behind for the tests that follow.
  SdkStatics::ClearPlatformDefine();
}

TEST(FacadeTest, ASecondFacadeReplacesTheFirstAtOnce) {
  World world;
  SDK* first = MakeFacade({.tikTok = true}, "FirstSDK");
  // A Ref turns false once its object is destroyed, whereas the plain pointer first would dangle
  // and must not be used after the second start-up.
  Ref<GameObject> firstObject = &first->gameObject();
  Ref<Orlen::DevelopmentBaseSDK> firstSdk = first->GetComponent<Orlen::DevelopmentBaseSDK>();

  // The first facade is still there after this, being in the persistent scene, so the second one
  // really meets it.
  world.ReplaceActiveScene("LoadScene");
  SDK* second = MakeFacade({.tikTok = false}, "SecondSDK");
  EXPECT_FALSE(firstObject);  // destroyed inside the start-up, not at the end of the frame
  EXPECT_FALSE(firstSdk);
  EXPECT_EQ(SDK::sdkObject(), &second->gameObject());

  LogLines log;
  // With tikTok false this logs the normal grid line. Had the first facade's flag still been in
  // force, the text would be the refusal for single cells.
  SDK::GridAd()->SetGridAdsEnable("SimpleLeftTop", Orlen::GridAdType::Simple, true);
  EXPECT_THAT(log.texts(), ElementsAre("展示Simple此功能SimpleLeftTop"));  // the second's flags
  EXPECT_EQ(SDK::CoreSDk(), second->GetComponent<Orlen::DevelopmentBaseSDK>());
}

TEST(FacadeTest, ServicesReadAsAbsentOnceTheFacadeIsGone) {
  World world;
  SDK* facade = MakeFacade();
  // Destroys within the call, so the accessors can be checked without running a frame. They must
  // turn null instead of keeping old addresses.
  DestroyImmediate(&facade->gameObject());
  EXPECT_EQ(SDK::AdvertisementVideo(), nullptr);
  EXPECT_EQ(SDK::CoreSDk(), nullptr);
  EXPECT_EQ(SDK::ShareApp(), nullptr);
  EXPECT_EQ(SDK::sdkObject(), nullptr);

  LogLines log;
  // The event name still reaches the log, but the normal report line must not appear.
  Orlen::ReportEventOf("expt_levelstart", Orlen::EventPayload{3});  // a warning, not a crash
  EXPECT_EQ(log.capture().Count("上报事件"), 0);
  EXPECT_TRUE(log.capture().Contains("expt_levelstart"));
}

TEST(FacadeTest, LoadsTheStoredSettingsWhenNoneAreAssigned) {
  World world;
  SDK* facade = MakeFacade();
  ASSERT_NE(facade->platformData, nullptr);
  EXPECT_EQ(SDK::CoreSDk()->platformData, facade->platformData);
  const auto& grids = facade->platformData->weiXinPlatform.gridAds;
  // Stops before grids[0] would read from an empty list.
  ASSERT_FALSE(grids.empty());
  EXPECT_EQ(grids[0].key, "SimpleLeftTop");
  EXPECT_EQ(grids[0].gridType, Orlen::GridAdType::Simple);
}

TEST(FacadeTest, AssignedSettingsAreKept) {
  World world;
  auto data = std::make_shared<Orlen::PlatformData>();
  data->tikTokPlatform.gameName = "测试";
  // The same pointer must come back, which shows the settings were neither reloaded nor copied.
  SDK* facade = MakeFacade({.data = data});
  EXPECT_EQ(facade->platformData, data);
  EXPECT_EQ(SDK::CoreSDk()->GetGameName(), "测试");
}

TEST(FacadeTest, MissingSettingsGiveEmptySettingsAndAnError) {
  EngineConfig config;
  // Points at a folder that does not exist, so loading the settings has to fail.
  config.assetsDir = ::testing::TempDir() + "/no_such_assets";
  World world(config);
  // Opened before the facade, since the error is logged during its start-up.
  LogLines log;
  SDK* facade = MakeFacade();
  // Even after the failed load there is a settings object, so code reading it needs no null check
  // and gets empty texts.
  ASSERT_NE(facade->platformData, nullptr);
  EXPECT_EQ(SDK::CoreSDk()->GetGameName(), "");
  EXPECT_TRUE(log.capture().Contains("PlatformSetting/PlatformData"));
}

TEST(FacadeTest, EventPayloadsAreLoggedAsCompactJson) {
  World world;
  MakeFacade();
  LogLines log;
  // The payload 3 becomes {"expt_data":3}, the same shape as the map with that key below, and
  // without spaces.
  Orlen::ReportEventOf("expt_levelwin", Orlen::EventPayload{3});
  Orlen::ReportEventOf("expt_levelout", std::map<std::string, int>{{"expt_data", 12}});
  EXPECT_THAT(log.texts(), ElementsAre("上报事件:{\"expt_data\":3}", "上报事件:{\"expt_data\":12}"));
}

TEST(FacadeTest, MessageChannelReachesBoundListenersUntilDestroyed) {
  World world;
  SDK* facade = MakeFacade();
  Orlen::CoreSDK* core = SDK::CoreSDk();
  std::vector<std::string> seen;
  // Writes each message as id, sign and text: AdLoadFail with true becomes "1+" plus the text,
  // RecordID with false and no text becomes "0-".
  core->BindEvent([&](int id, bool on, const std::string& msg) {
    seen.push_back(std::to_string(id) + (on ? "+" : "-") + msg);
  });
  core->CallEvent(Orlen::SdkMessageIds::AdLoadFail, true, "广告加载失败");
  core->CallEvent(Orlen::SdkMessageIds::RecordID, false, "");
  EXPECT_THAT(seen, ElementsAre("1+广告加载失败", "0-"));

  bool ran = false;
  // Login runs its callback before returning, and a null callback is accepted.
  core->Login([&] { ran = true; });
  core->Login(nullptr);
  EXPECT_TRUE(ran);
  (void)facade;
}

TEST(FacadeTest, TypesRegisterOnceUnderTheirClassNames) {
  // Called twice on purpose: a repeated registration must do no harm, as several start-up paths
  // may ask for it.
  Orlen::RegisterPlatformTypes();
  Orlen::RegisterPlatformTypes();
  for (const char* name : {"SDK", "DevelopmentBaseSDK", "TrombleVantrelSDKMono"})
    EXPECT_TRUE(IsComponentTypeRegistered(name)) << name;
  // The temporary that MakeComponent returns lives until the end of the statement, so the pointer
  // from the cast is still good when compared.
  EXPECT_NE(dynamic_cast<SDK*>(MakeComponent("SDK").get()), nullptr);
}

}  // namespace
