// The follow state: the host's answers are saved, a failed follow changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "foundation/game_services.h"
#include "platform/douyin_follow_helper.h"
#include "platform_fixture.h"

namespace {

// A host whose answers the test chooses.
struct ScriptedTools : engine::Behaviour, Orlen::IOtherToolsSDK {
  // When false, the follow call returns without running either callback, which is how a failed
  // follow looks to the helper here.
  bool followSucceeds = true;
  bool follows = false;
  void CreateAShortcut() override {}
  void FollowDouYinUserProfile(Orlen::Callback callBack, std::function<void(int, std::string)>, bool) override {
    if (followSucceeds && callBack) callBack();
  }
  // Reads the field at call time, so a test can change the answer between two calls.
  void IsFollowDouyin(std::function<void(bool)> callBack) override {
    if (callBack) callBack(follows);
  }
};
// Derives from SDK to reach its static otherTools_ slot. Install has to come after MakeFacade,
// which sets up the development host.
struct InstallTools : Orlen::SDK {
  static void Install(ScriptedTools* t) { otherTools_.Set(t, t); }
};

class FollowTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running side by side out of each other's saved
  // values.
  FollowTest() : dir_(std::filesystem::temp_directory_path() / ("follow_test_" + std::to_string(getpid()))) {
    engine::Log::SetConsole(false);
    engine::EngineConfig config;
    config.dataDir = dir_.string();
    world_ = std::make_unique<engine::World>(config);
    platform_test::MakeFacade();
  }
  ~FollowTest() override {
    // The world goes first, so nothing in it can still use the folder while it is being deleted.
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The default of -1 separates "nothing saved yet" from a saved 0 or 1.
  int Saved() { return GameServices::GetSaveStore().GetInt("IS_FOLLOW_DOUYIN", -1); }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(FollowTest, TheDevelopmentHostFollowsAtOnceAndTheAnswerIsKept) {
  EXPECT_FALSE(DouyinFollowHelper::IsFollowCached());
  EXPECT_FALSE(DouyinFollowHelper::IsFollowQueryEnabled());
  // An optional tells a callback that never ran apart from one that answered false.
  std::optional<bool> answer;
  DouyinFollowHelper::TryFollowDouYin([&](bool v) { answer = v; });
  EXPECT_EQ(answer, true);
  EXPECT_EQ(Saved(), 1);
  EXPECT_TRUE(DouyinFollowHelper::IsFollowCached());
}

TEST_F(FollowTest, EveryHostAnswerIsSavedAndAFailedFollowChangesNothing) {
  auto* tools = engine::GameObject::Create("Tools")->AddComponent<ScriptedTools>();
  InstallTools::Install(tools);
  // Starts from a cached yes, so the 0 read below can only come from the host's no overwriting it.
  DouyinFollowHelper::SetFollowCached(true);
  tools->follows = false;
  std::optional<bool> answer;
  DouyinFollowHelper::IsFollowDouyin([&](bool v) { answer = v; });
  EXPECT_EQ(answer, false);
  EXPECT_EQ(Saved(), 0);

  tools->followSucceeds = false;
  // The host would now say yes if it were asked. The follow itself fails, so the helper must
  // neither ask and save 1 nor run the callback; the 0 from before stays.
  tools->follows = true;
  answer.reset();
  DouyinFollowHelper::TryFollowDouYin([&](bool v) { answer = v; });
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(Saved(), 0);
}

}  // namespace
