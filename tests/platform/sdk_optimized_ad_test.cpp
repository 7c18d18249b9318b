/*
 * Checks the pacing of ads: reading the rules from XML, holding videos back by time and by taps,
 * and fetching the rules from a server. PacedAds is installed as the ad service; it keeps each
 * rewarded video's two end handlers in pending, so a test ends a video by calling one of them, and
 * it counts interstitials. AdPacing tests move the clock with Advance, while the fetch test steps
 * real frames against the loopback server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network_fixture.h"
#include "platform/sdk_optimized_ad.h"
#include "platform_fixture.h"

using namespace engine;
using namespace platform_test;
using Orlen::SDK_OptimizedAD;

namespace {

// An ad service whose videos end when the test says, with a settable mark.
struct PacedAds : DeferredAds {
  // The time reported as the last rewarded video. Set to the world's time it means one was just
  // watched; a large negative value puts it far in the past.
  float mark = 0;
  int interstitials = 0;
  float GetMarkRewardTime() override { return mark; }
  void ShowIntertVideo() override { ++interstitials; }
};

// Adds the declaration and root element around note elements. Cases about the declaration, the
// document type or broken markup write the whole document themselves.
std::string Rules(const std::string& notes) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><notes>" + notes + "</notes>"; }

class AdPacing : public ::testing::Test {
 protected:
  void SetUp() override {
    ads = GameObject::Create("Host")->AddComponent<PacedAds>();
    InstallAds::Install(ads);
    pacing = GameObject::Create("Pacing")->AddComponent<SDK_OptimizedAD>();
  }
  // A quarter second is exact in binary, so the sums carry no rounding: Advance(49) is 196 steps
  // and lands just on 49 s, which the test of the 50 s limit relies on.
  void Advance(float seconds) {
    for (float t = 0; t < seconds; t += 0.25f) world.Step(0.25f);
  }
  World world;
  PacedAds* ads = nullptr;
  SDK_OptimizedAD* pacing = nullptr;
  LogCapture log;
};

TEST_F(AdPacing, RulesApplyInDocumentOrderPastCommentsAndWhitespace) {
  // "TRUE" in capitals and " 3 " with blanks must both be accepted, as one refused value would
  // refuse the whole document.
  ASSERT_TRUE(pacing->ApplyAdSettings(Rules(R"(
      <!-- pacing for the test build -->
      <note eventName="RewardVideo" active="TRUE" interval="30"/>
      <note eventName="Other" active="true" interval="1"/>
      <note eventName="IntertVideo" active="true" interval=" 3 "/>
      <note eventName="RewardVideo" active="false" interval="40"/>
  )")));
  // The list keeps all four rules, including "Other" and the first RewardVideo rule that the last
  // one overrides.
  ASSERT_EQ(pacing->optimizedADSettings.size(), 4u);
  EXPECT_EQ(pacing->optimizedADSettings[1].name, "Other");
  EXPECT_EQ(pacing->_intervalTime, 40);  // the later rule wins
  EXPECT_FALSE(pacing->isActiveRewardVideo);
  EXPECT_EQ(pacing->_intervalCount, 3);
  EXPECT_TRUE(pacing->isActiveIntertVideo);
}

// A document applies as a whole or not at all. Most cases carry an IntertVideo rule with interval
// 1, so applying part of one would show as an active flag or a count other than the initial 10.
TEST_F(AdPacing, RefusedDocumentsChangeNothing) {
  // Blanks alone push this document over the limit, so its size is the only reason to refuse it.
  const std::string big(SDK_OptimizedAD::kMaxRulesBytes + 1, ' ');
  const std::string cases[] = {
      "<?xml version=\"1.0\"?><!DOCTYPE notes [<!ENTITY on \"true\">]>"
      "<notes><note eventName=\"IntertVideo\" active=\"&on;\" interval=\"1\"/></notes>",
      "<!DOCTYPE notes SYSTEM \"file:///etc/passwd\"><notes/>",
      "<notes><note eventName=\"IntertVideo\" active=\"&on;\" interval=\"1\"/></notes>",
      Rules("<note eventName=\"IntertVideo\" active=\"true\" interval=\"1\"/>" + big),
      Rules("text<note eventName=\"IntertVideo\" active=\"true\" interval=\"1\"/>"),
      Rules("<note eventName=\"IntertVideo\" active=\"yes\" interval=\"1\"/>"),
      Rules("<note eventName=\"IntertVideo\" active=\"true\" interval=\"1.5\"/>"),
      Rules("<note eventName=\"IntertVideo\" active=\"true\"/>"),
      "<notes><note",
      "",
  };
  for (const std::string& xml : cases) {
    SCOPED_TRACE(xml.substr(0, 60));
    EXPECT_FALSE(pacing->ApplyAdSettings(xml));
    EXPECT_FALSE(pacing->isActiveIntertVideo);
    EXPECT_EQ(pacing->_intervalCount, 10);
    EXPECT_TRUE(pacing->optimizedADSettings.empty());
  }
  EXPECT_TRUE(pacing->ApplyAdSettings(pacing->xmlData));  // the kept default document reads
}

// With no rules both kinds of video are off. The caller's action still runs at once, so the player
// is not left waiting, and the tenth tap takes the count back to 0 without an interstitial.
TEST_F(AdPacing, BeforeAnyRulesNothingIsShownAndTheCountWraps) {
  int ran = 0;
  Advance(60);
  pacing->ShowRewardVideo([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "未达到间隔要求，不播放视频"));
  for (int i = 0; i < 10; ++i) pacing->TapCarOperation();
  EXPECT_EQ(pacing->_operationCount, 0);
  EXPECT_EQ(ads->interstitials, 0);
}

TEST_F(AdPacing, TheTimeScaleComesBackToWhatItWas) {
  ASSERT_TRUE(pacing->ApplyAdSettings(Rules(R"(<note eventName="RewardVideo" active="true" interval="50"/>)")));
  Advance(49);
  int ran = 0;
  pacing->ShowRewardVideo([&] { ++ran; });  // 49 s: too early
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(ads->pending.empty());
  Advance(1);

  // The scale 0 stands for a game that was already paused: the end of the video must bring back 0,
  // not 1.
  for (float before : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(before);
    // At 50 s on the clock this puts the last video 150 s back, so three can follow one another
    // without a wait.
    ads->mark = -100;
    world.time().SetTimeScale(before);
    pacing->ShowRewardVideo([&] { ++ran; });
    ASSERT_EQ(ads->pending.size(), 1u);
    EXPECT_EQ(world.time().timeScale(), 0);
    EXPECT_TRUE(pacing->isReward);
    ads->pending[0].second();  // a failed video ends it too
    ads->pending.clear();
    EXPECT_EQ(world.time().timeScale(), before);
  }
  // One run from the early ask without a video, and one from each of the three videos.
  EXPECT_EQ(ran, 4);
}

TEST_F(AdPacing, AVideoWhoseEndNeverComesIsEndedByTheWatchdog) {
  // Interval 0 lets the video start with the clock still at 0.
  ASSERT_TRUE(pacing->ApplyAdSettings(Rules(R"(<note eventName="RewardVideo" active="true" interval="0"/>)")));
  pacing->videoWatchdogSeconds = 2;
  world.time().SetTimeScale(0.5f);
  int ran = 0;
  pacing->ShowRewardVideo([&] { ++ran; });
  ASSERT_EQ(ads->pending.size(), 1u);
  Advance(2.5f);  // unscaled time goes on while the game stands still
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(world.time().timeScale(), 0.5f);
  // The watchdog has already run the action, so the host's own end must not grant it a second
  // time.
  ads->pending[0].first();  // a late end changes nothing more
  EXPECT_EQ(ran, 1);
}

TEST_F(AdPacing, InterstitialsEveryTenTapsHeldBackAfterARewardedVideo) {
  ASSERT_TRUE(pacing->ApplyAdSettings(Rules(R"(<note eventName="IntertVideo" active="true" interval="10"/>
      <note eventName="RewardVideo" active="true" interval="0"/>)")));
  // With an interval of 10, taps 10 and 20 each show one.
  for (int i = 0; i < 20; ++i) pacing->TapCarOperation();
  EXPECT_EQ(ads->interstitials, 2);

  Advance(5);
  ads->mark = world.time().time();
  pacing->ShowRewardVideo(nullptr);
  // Ending the video also restores the time scale; at 0 the game clock would stand still in the
  // Advance(11) below.
  ads->pending[0].first();
  for (int i = 0; i < 12; ++i) pacing->TapCarOperation();  // within 10 s of the video
  EXPECT_EQ(ads->interstitials, 2);
  // While held back the count runs past 10 without wrapping, so once the hold is cleared the next
  // tap shows an interstitial without ten new ones.
  EXPECT_EQ(pacing->_operationCount, 12);
  Advance(11);
  pacing->TapCarOperation();  // only clears the hold
  EXPECT_EQ(ads->interstitials, 2);
  pacing->TapCarOperation();
  EXPECT_EQ(ads->interstitials, 3);
}

class AdPacingFetch : public NetworkWorld {};

TEST_F(AdPacingFetch, ServedRulesApplyAndAFailedFetchIsSilent) {
  auto* pacing = GameObject::Create("Pacing")->AddComponent<SDK_OptimizedAD>();
  // This reply serves one request, so the first fetch gets the 500 and the second gets the rules.
  server.Reply({.path = SDK_OptimizedAD::kRulesPath, .status = 500, .times = 1});
  server.Reply({.path = SDK_OptimizedAD::kRulesPath,
                .body = Rules(R"(<note eventName="IntertVideo" active="true" interval="4"/>)")});
  pacing->FetchAdConfig();
  // A failed fetch leaves nothing to wait for, so the test waits until the server has seen the
  // request and then runs 30 frames for the reply to be handled.
  ASSERT_TRUE(StepUntil([&] { return server.Requests().size() == 1; }));
  world().Run(30);
  EXPECT_FALSE(log.Contains("拉取完成"));
  EXPECT_FALSE(pacing->isActiveIntertVideo);

  pacing->FetchAdConfig();
  ASSERT_TRUE(StepUntil([&] { return pacing->isActiveIntertVideo; }));
  EXPECT_EQ(pacing->_intervalCount, 4);
  EXPECT_TRUE(log.Has(LogLevel::Info, "拉取完成"));
  EXPECT_EQ(server.Requests()[1].path(), SDK_OptimizedAD::kRulesPath);
}

}  // namespace
