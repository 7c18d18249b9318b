/*
 * Checks the static call that shows a rewarded video with a success and a failure action, and the
 * rule that one instance of its component lives at a time. The outcome is tried with a development
 * facade that answers inside the call, with DeferredAds that answers when the test says, and with
 * no ad service. The log capture starts after MakeFacade, so start-up lines stay out of the exact
 * comparisons.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "platform/tromble_vantrel_sdk_mono.h"
#include "platform_fixture.h"

using namespace engine;
using namespace platform_test;
using ::testing::ElementsAre;

namespace {

TEST(TrombleVantrelTest, DevelopmentVideoGrantsTheRewardInsideTheCall) {
  World world;
  MakeFacade();
  LogLines log;
  int rewards = 0;
  TrombleVantrelSDKMono::TrombleShowRewardVideo([&] { ++rewards; }, nullptr);
  EXPECT_EQ(rewards, 1);
  EXPECT_THAT(log.texts(), ElementsAre("广告展示", "--->播放视频完成"));
}

TEST(TrombleVantrelTest, NoActionsOnlyLogsTheOutcome) {
  World world;
  MakeFacade();
  LogLines log;
  TrombleVantrelSDKMono::TrombleShowRewardVideo(nullptr, nullptr);
  EXPECT_THAT(log.texts(), ElementsAre("广告展示", "--->播放视频完成"));
}

// The host answers in reverse order here. If the calls shared one stored pair of actions, the
// first answer would run the wrong one or none.
TEST(TrombleVantrelTest, EachCallKeepsItsOwnActionsUntilTheHostAnswers) {
  World world;
  auto* ads = GameObject::Create("Host")->AddComponent<DeferredAds>();
  InstallAds::Install(ads);
  std::vector<std::string> ran;
  TrombleVantrelSDKMono::TrombleShowRewardVideo([&] { ran.push_back("coin"); }, [&] { ran.push_back("no coin"); });
  TrombleVantrelSDKMono::TrombleShowRewardVideo([&] { ran.push_back("skin"); }, [&] { ran.push_back("no skin"); });
  EXPECT_TRUE(ran.empty());  // nothing before the host answers
  ASSERT_EQ(ads->pending.size(), 2u);

  LogLines log;
  ads->pending[1].first();   // second video earned its reward
  ads->pending[0].second();  // first one did not
  EXPECT_THAT(ran, ElementsAre("skin", "no coin"));
  EXPECT_THAT(log.texts(), ElementsAre("--->播放视频完成", "--->播放视频失败"));

  // A failed video with no failure action leaves everything as it was.
  TrombleVantrelSDKMono::TrombleShowRewardVideo([&] { ran.push_back("prop"); }, nullptr);
  // Index 2, because answered entries stay in pending.
  ads->pending[2].second();
  EXPECT_EQ(ran.size(), 2u);
  // The service sits in a static of the facade class, so its object is destroyed while the world
  // still lives.
  DestroyImmediate(&ads->gameObject());
}

// The failure action runs inside the call, so a caller always gets an answer. This relies on no
// service being left over from an earlier test.
TEST(TrombleVantrelTest, WithoutAnAdServiceTheVideoFails) {
  World world;  // no facade started
  LogLines log;
  int rewards = 0, failures = 0;
  TrombleVantrelSDKMono::TrombleShowRewardVideo([&] { ++rewards; }, [&] { ++failures; });
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(log.capture().Contains("--->播放视频失败"));
}

TEST(TrombleVantrelTest, TheNewestInstanceReplacesTheOlderOne) {
  World world;
  GameObject* first = GameObject::Create("Vantrel");
  auto* a = first->AddComponent<TrombleVantrelSDKMono>();
  // The Ref turns false once its object is destroyed, which the raw pointer could not show.
  Ref<GameObject> firstRef = first;
  EXPECT_EQ(TrombleVantrelSDKMono::Instance(), a);
  EXPECT_EQ(a->txt, "VANTREL_BYTEDANCE");
  // Being in the persistent scene is what carries the object through the scene change below.
  EXPECT_EQ(first->scene(), &world.persistentScene());

  world.ReplaceActiveScene("LoadScene");
  EXPECT_TRUE(firstRef);  // kept across the scene change
  auto* b = GameObject::Create("Vantrel")->AddComponent<TrombleVantrelSDKMono>();
  // No frame is stepped in between, so the older object goes during AddComponent and not at a
  // frame's end.
  EXPECT_FALSE(firstRef);  // gone at once
  EXPECT_EQ(TrombleVantrelSDKMono::Instance(), b);
  EXPECT_EQ(world.FindObjectsOfType<TrombleVantrelSDKMono>().size(), 1u);
}

}  // namespace
