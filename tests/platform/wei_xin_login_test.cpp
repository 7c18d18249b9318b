/*
 * Drives the login component through both a served HTTP exchange and a fake transport, and checks
 * what one code exchange leaves behind: the stored uuid, the registration with the ranking and the
 * log lines. The fixture puts a recording ranking and the login component into the world, so a
 * test starts a login, steps the world until the reply is handled, then reads the stored profile
 * and the recorded calls. A good reply changes both; a bad, outdated or late one must leave the
 * stored uuid as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/web_fake.h"
#include "network_fixture.h"
#include "platform/wei_xin_login_mono.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"

using namespace engine;
using namespace platform_test;
using WXSDKCore::WeiXInLoginMono;

namespace {

struct FakeRank : Behaviour, IRankingUserData {
  // One entry per registration in call order, so the size tells a repeated registration from a
  // single one.
  std::vector<std::vector<std::string>> active;
  void AddScore(const std::string&, const std::string&, int) override {}
  void ActiveUser(const std::string& uuid, const std::string& nick, const std::string& province) override {
    active.push_back({uuid, nick, province});
  }
};

class WeiXinLogin : public NetworkWorld {
 protected:
  void SetUp() override {
    NetworkWorld::SetUp();
    rank = GameObject::Create("Rank")->AddComponent<FakeRank>();
    RankingDataAccess::SetRankingUserData(rank, rank);
    login = GameObject::Create("Login")->AddComponent<WeiXInLoginMono>();
    PlayerProfilePrefs::SetProvince("浙江");
    // Each credential with reserved characters is listed twice, as passed in and as
    // percent-encoded in the query, because the two spellings differ as text.
    secrets = {"app sec/ret=1", "app%20sec", "code-abc 1", "code-abc%201", "sk-private-9"};
  }
  FakeRank* rank = nullptr;
  WeiXInLoginMono* login = nullptr;
};

TEST_F(WeiXinLogin, AnOpenidBecomesTheUuidAndThePlayerIsRegisteredOnce) {
  server.Reply({.path = WeiXInLoginMono::kPath,
                .body = R"({"openid":"oid-1","session_key":"sk-private-9","unionid":"un","later":[1]})"});
  login->OnSucessLogin("wx app&id", "app sec/ret=1", "code-abc 1");
  ASSERT_TRUE(StepUntil([&] { return !rank->active.empty(); }));
  // Runs on after the first registration so that a second request or registration would show in
  // the counts below.
  world().Run(3);

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path(), "/tarnwick_rank/rank/wxcode2Session");
  // Every value is percent-encoded on its own: in the secret the space becomes %20, the slash %2F
  // and the equals sign %3D. An unescaped ampersand in the appid would split it into two
  // parameters.
  EXPECT_EQ(requests[0].query(), "appid=wx%20app%26id&secret=app%20sec%2Fret%3D1&js_code=code-abc%201");
  EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "oid-1");
  ASSERT_EQ(rank->active.size(), 1u);
  EXPECT_EQ(rank->active[0], (std::vector<std::string>{"oid-1", "用户001", "浙江"}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "WeiXInLoginMono 登录成功"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "WeiXInLoginMono 获取成功"));
  EXPECT_TRUE(log.Has(LogLevel::Info, "WeiXInLoginMono 拉取到数据oid-1"));
}

// The base address ends in a slash and the path begins with one, yet the result has just one
// between them. An empty secret drops the whole parameter, not just its value.
TEST_F(WeiXinLogin, WithoutASecretTheQueryHasNone) {
  EXPECT_EQ(WeiXInLoginMono::Code2SessionUrl("https://r.example:8443/", "a", "", "c"),
            "https://r.example:8443/tarnwick_rank/rank/wxcode2Session?appid=a&js_code=c");
}

TEST_F(WeiXinLogin, BadRepliesKeepTheStoredUuid) {
  struct Case {
    const char* name;
    test_support::ServedReply reply;
  };
  const Case cases[] = {
      {"error status", {.status = 500, .body = R"({"openid":"oid-500"})"}},
      {"errcode", {.body = R"({"openid":"oid-e","errcode":40029,"errmsg":"invalid code"})"}},
      {"no openid", {.body = R"({"errcode":0})"}},
      {"empty openid", {.body = R"({"openid":""})"}},
      {"not JSON", {.body = "<html>oops</html>"}},
      {"not an object", {.body = R"(["oid-a"])"}},
      {"wrong type", {.body = R"({"openid":12})"}},
      {"errcode as text", {.body = R"({"openid":"oid-t","errcode":"0"})"}},
      {"garbage", {.mode = "garbage"}},
  };
  PlayerProfilePrefs::SetUUID("old-uuid");
  int failures = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's reply, which is served on the same path.
    server.ClearReplies();
    test_support::ServedReply r = c.reply;
    r.path = WeiXInLoginMono::kPath;
    server.Reply(r);
    login->OnSucessLogin("appid", "app sec/ret=1", "code-abc 1");
    ++failures;
    // The log is kept across the cases, so the count must grow by one per reply: 1 after the
    // first, 9 after the last.
    ASSERT_TRUE(StepUntil([&] { return log.Count("数据拉取失败") == failures; }));
    EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "old-uuid");
  }
  EXPECT_TRUE(rank->active.empty());
}

TEST_F(WeiXinLogin, AReplyOlderThanTheLatestRequestIsIgnored) {
  // The fake holds each request until Answer is called with its index in sending order, which lets
  // the test choose the order of the replies.
  FakeWebTransport& fake = InstallFakeWebTransport(world());
  login->OnSucessLogin("appid", "", "code-abc 1");
  login->OnSucessLogin("appid", "", "code-abc 1");
  ASSERT_EQ(fake.sent().size(), 2u);
  // The second request is answered first; the first one's reply then arrives last and must not
  // replace the uuid or register again.
  fake.Answer(1, WebResponse::Reply(200, R"({"openid":"newer"})"));
  world().Step(1.0f / 60);
  fake.Answer(0, WebResponse::Reply(200, R"({"openid":"older"})"));
  world().Run(2);
  EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "newer");
  EXPECT_EQ(rank->active.size(), 1u);
}

TEST_F(WeiXinLogin, AReplyAfterTheComponentIsGoneIsDropped) {
  FakeWebTransport& fake = InstallFakeWebTransport(world());
  PlayerProfilePrefs::SetUUID("old-uuid");
  login->OnSucessLogin("appid", "", "code-abc 1");
  // The request is still pending here, so its reply comes back to a component that no longer
  // exists.
  DestroyImmediate(&login->gameObject());
  fake.Answer(0, WebResponse::Reply(200, R"({"openid":"late"})"));
  world().Run(2);
  EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "old-uuid");
  EXPECT_TRUE(rank->active.empty());
}

}  // namespace
