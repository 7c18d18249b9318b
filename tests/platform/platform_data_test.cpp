/*
 * Checks how PlatformData and its grid ads are read, both from the stored asset and from JSON text
 * written in the tests, and what the values give when asked. Tests that load by asset path keep a
 * World alive first, while FromJson is called without one. LogLines holds only what is logged
 * while it lives, so it is declared before the call whose lines are checked. Secrets come from two
 * environment variables, which belong to the whole process and not to one test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/asset_path.h"
#include "engine/core/engine.h"
#include "platform/platform_data.h"
#include "platform_fixture.h"

using namespace engine;
using namespace platform_test;
using Orlen::GridAd;
using Orlen::GridAnchorType;
using Orlen::PlatformData;

namespace {

// Types 9 and -1 give the centre (0.5, 0.5), the same as type 0, so a number with no edge or
// corner of its own still yields a usable anchor.
TEST(PlatformDataTest, AnchorsFollowTheTable) {
  struct Case {
    int type;
    Vec2 anchor;
  } cases[] = {{0, {0.5f, 0.5f}}, {1, {0, 0.5f}}, {2, {1, 0.5f}}, {3, {0.5f, 1}}, {4, {0.5f, 0}},
               {5, {0, 1}},       {6, {1, 1}},    {7, {0, 0}},    {8, {1, 0}},    {9, {0.5f, 0.5f}},
               {-1, {0.5f, 0.5f}}};
  for (auto& c : cases) {
    GridAd g;
    g.anchorType = static_cast<GridAnchorType>(c.type);
    EXPECT_EQ(g.GetAnchor(), c.anchor) << c.type;
    // The pivot stays (0, 1) for every type in the table; only the anchor follows the type.
    EXPECT_EQ(g.GetPivot(), Vec2(0, 1));
  }
  // FromJson leaves these same defaults in place for fields it cannot read.
  GridAd fresh;
  EXPECT_EQ(fresh.anchoredPosition, Vec2(0, 0));
  EXPECT_EQ(fresh.gridType, Orlen::GridAdType::Simple);
  EXPECT_EQ(fresh.anchorType, GridAnchorType::CENTER);
}

TEST(PlatformDataTest, PlatformDefineIsDevelopForAnythingButTheTwoHosts) {
  struct Case {
    int type;
    const char* want;
  } cases[] = {{0, "Develop"}, {1, "TikTok"}, {2, "WeiXin"}, {3, "Develop"}, {-7, "Develop"}};
  for (auto& c : cases) {
    PlatformData d;
    d.curPlatformType = static_cast<Orlen::PlatformType>(c.type);
    EXPECT_EQ(d.GetPlatformDefine(), c.want);
  }
}

TEST(PlatformDataTest, StoredSettingsCarryTheGameGridAd) {
  World world;
  auto data = PlatformData::Load(PlatformData::kAssetPath);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->curPlatformType, Orlen::PlatformType::Develop);
  // The size is asserted, not just expected, because the next line indexes entry 0.
  ASSERT_EQ(data->weiXinPlatform.gridAds.size(), 1u);
  const GridAd& g = data->weiXinPlatform.gridAds[0];
  EXPECT_EQ(g.key, "SimpleLeftTop");
  EXPECT_EQ(g.anchorType, GridAnchorType::LEFT_TOP);
  EXPECT_EQ(g.anchoredPosition, Vec2(20, -180));
}

// A bad value costs only itself: the text "WeiXin" leaves Develop, the number 5 leaves gameName
// empty, null leaves InsertId empty, a missing y stays 0, and the entry 7 is dropped from gridAds.
// Good neighbours such as AppId are still read.
TEST(PlatformDataTest, FieldsOfTheWrongTypeKeepTheirDefaults) {
  LogLines log;
  auto data = PlatformData::FromJson(R"({
    "curPlatformType": "WeiXin",
    "tikTokPlatform": {"gameName": 5, "AppId": "tt123",
                       "advertisementParameter": {"StimulateID": "v", "InsertId": null}},
    "weiXinPlatform": {"gridAds": [{"key": "SimpleLeftTop", "gridType": 2, "anchorType": 6,
                                     "anchoredPosition": {"x": 1.5}}, 7]}
  })",
                                     "test");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->curPlatformType, Orlen::PlatformType::Develop);
  EXPECT_EQ(data->tikTokPlatform.gameName, "");
  EXPECT_EQ(data->tikTokPlatform.AppId, "tt123");
  EXPECT_EQ(data->tikTokPlatform.advertisementParameter, Orlen::AdvertisementParameter("v", "", ""));
  ASSERT_EQ(data->weiXinPlatform.gridAds.size(), 1u);
  EXPECT_EQ(data->weiXinPlatform.gridAds[0].gridType, Orlen::GridAdType::Matrix);
  EXPECT_EQ(data->weiXinPlatform.gridAds[0].anchoredPosition, Vec2(1.5f, 0));
  EXPECT_TRUE(log.capture().Contains("curPlatformType"));
  EXPECT_TRUE(log.capture().Contains("gameName"));
  EXPECT_TRUE(log.capture().Contains("grid-ad entry"));
}

// The root must be a JSON object: an array or a bare string is valid JSON, yet gives null just as
// empty or cut-off text does.
TEST(PlatformDataTest, BrokenSettingsGiveNoneAndAnError) {
  for (const char* text : {"", "{\"curPlatformType\": ", "[1, 2]", "\"text\""}) {
    // A new capture for each text, so a line from an earlier one cannot satisfy the check.
    LogLines log;
    EXPECT_EQ(PlatformData::FromJson(text, "broken"), nullptr) << text;
    EXPECT_TRUE(log.capture().Contains("broken"));
  }
  World world;
  LogLines log;
  EXPECT_EQ(PlatformData::Load("PlatformSetting/Missing"), nullptr);
  EXPECT_TRUE(log.capture().Contains("PlatformSetting/Missing"));
}

// Secrets are not content: the asset's are dropped unlogged, the environment's are used.
TEST(PlatformDataTest, SecretsComeFromTheEnvironmentAndAreNeverLogged) {
  ::setenv(PlatformData::kWeiXinSecretEnv, "wx-env-secret", 1);
  ::unsetenv(PlatformData::kTikTokSecretEnv);
  LogLines log;
  auto data = PlatformData::FromJson(
      R"({"tikTokPlatform": {"secret": "tt-file-secret"}, "weiXinPlatform": {"secret": "wx-file-secret"}})", "test");
  ::unsetenv(PlatformData::kWeiXinSecretEnv);
  ASSERT_NE(data, nullptr);
  // The variable is already unset here, so the value was taken during FromJson and is held by the
  // data.
  EXPECT_EQ(data->weiXinPlatform.secret, "wx-env-secret");
  // With no variable set, the secret stays empty; the file's text is no fallback.
  EXPECT_EQ(data->tikTokPlatform.secret, "");
  EXPECT_EQ(log.capture().Count("secret ignored"), 2);
  // All three secret texts in this test end in "-secret", so one search covers them.
  for (auto& line : log.texts()) EXPECT_EQ(line.find("-secret"), std::string::npos) << line;
}

TEST(PlatformDataTest, TheStoredAssetHoldsNoSecret) {
  World world;
  auto file = FindAssetFile(PlatformData::kAssetPath, {".json"});
  ASSERT_TRUE(file);
  std::string text;
  ASSERT_TRUE(ReadFileText(*file, text));
  // Searches the raw text, since FromJson would hide a stored secret by dropping it. Even an empty
  // "secret" key fails here.
  EXPECT_EQ(text.find("secret"), std::string::npos);
}

}  // namespace
