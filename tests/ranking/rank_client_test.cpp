// The rank-server client against the scripted transport: what goes out,
// which replies count, and what they change.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/net/web_fake.h"
#include "foundation/dev_switch.h"
#include "foundation/game_services.h"
#include "foundation/temp_data_world.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"
#include "ranking/tromble_ranking_uer_data_controller.h"

namespace {

using engine::WebResponse;

// The setting has neither a closing slash nor a path, and the requests are expected below
// "/tarnwick2/", so the two constants have to change together.
constexpr const char* kServer = "https://rank.test:8443";
constexpr const char* kBase = "https://rank.test:8443/tarnwick2/";  // where its requests go
// At 1/60 s a frame, Run(2) moves the world on by about 33 ms, far below the 10 s request
// time-out.
constexpr float kDt = 1.0f / 60;

// Fixture for a client in a fresh world with a scripted transport. A test scripts a reply, calls
// the client, lets some frames pass so that the reply is delivered, and then reads the results
// through Sent(), List(), heard, log and Pending().
class RankClientTest : public TempDataWorld {
 protected:
  void SetUp() override {
    TempDataWorld::SetUp();
    engine::Log::SetConsole(false);
    // The switch is static and would carry over into the next test. TearDown clears it too, which
    // also covers a test that leaves early on a failed ASSERT.
    DevSwitch::enabled = false;
    // The access point is static as well: it is emptied here so that a client from an earlier test
    // is not handed out again.
    RankingDataAccess::SetRankingUserData(nullptr, nullptr);
    // Server address and transport must both be in place before a test first asks for the client,
    // because the client pulls the standings unasked.
    world().GetService<engine::WebRequests>().settings().rankServer = kServer;
    fake = &engine::InstallFakeWebTransport(world());
  }
  void TearDown() override {
    DevSwitch::enabled = false;
    TempDataWorld::TearDown();
  }

  // The client with its first pull answered by `standings`.
  IRankingUserData& Client(WebResponse standings = WebResponse::Reply(200, "[]")) {
    // Scripted before the client is fetched, since the first pull needs no call from the test.
    fake->Script("getScoreForAllProvinces", std::move(standings));
    IRankingUserData* c = RankingDataAccess::GetRankingUserData();
    EXPECT_NE(c, nullptr);
    // Listening starts before the frames run, so the publication of the first pull is heard too. A
    // further Client() call on the same client would add a second listener and double the entries
    // in heard; tests call it once per world.
    c->Data()->StartListener([this](const std::string& key, const std::any&) { heard.push_back(key); });
    Run(2);
    return *c;
  }
  void Run(int frames) { world().Run(frames, kDt); }
  // "GET path?query" or "POST path body" of every request sent, below the base address.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (auto& s : fake->sent()) {
      std::string path = s.request.url.rfind(kBase, 0) == 0 ? s.request.url.substr(std::string(kBase).size()) : s.request.url;
      out.push_back(s.request.method + " " + path + (s.request.body.empty() ? "" : " " + s.request.body));
    }
    return out;
  }
  // Copies the list in its own order, so comparisons check the order of the provinces as well as
  // their scores.
  std::vector<std::pair<std::string, int>> List(IRankingUserData& c) {
    std::vector<std::pair<std::string, int>> out;
    for (auto& p : *c.GetRankingProvinceData()) out.emplace_back(p.name, p.score);
    return out;
  }
  // Read from the save store and not from the client, so it shows what would still be there after
  // a restart. A missing key counts as 0 points.
  static int Pending() { return GameServices::GetSaveStore().GetInt("RANK_PENDING_SCORE", 0); }
  static std::string Form(const engine::WebFields& f) { return engine::FormEncode(f); }

  // Points at the transport installed last and does not own it. A test that reopens the world or
  // installs another transport must assign it again.
  engine::FakeWebTransport* fake = nullptr;
  // One key per call of the listener, so its size counts publications.
  std::vector<std::string> heard;
  // As a member it captures from before SetUp, so the lines of the first pull are in it until a
  // test calls Clear().
  engine::LogCapture log;
};

TEST_F(RankClientTest, OneClientPerRunThatPullsOnceAndSurvivesASceneSwitch) {
  IRankingUserData& c = Client();
  EXPECT_EQ(RankingDataAccess::GetRankingUserData(), &c);
  // The whole list is compared, so a second pull caused by the repeated GetRankingUserData() would
  // fail here.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"GET getScoreForAllProvinces"}));
  // std::any_cast needs the exact stored type: publishing a plain list or a pointer to const would
  // make the cast below throw.
  EXPECT_EQ(c.Data()->Get(RankingDataAccess::KEY_RankingList)->type(), typeid(std::shared_ptr<RankingProvinceList>));
  // Compares pointers, not contents: the published value and the getter share one list. The
  // literal key also pins the text behind KEY_RankingList.
  EXPECT_EQ(std::any_cast<std::shared_ptr<RankingProvinceList>>(*c.Data()->Get("rankingList")), c.GetRankingProvinceData());
  auto* obj = engine::World::Get().FindObjectOfType<TrombleRankingUerDataController>();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->gameObject().name(), "RankingRequest");
  // An object in the persistent scene is not tied to the scene being played, which is what lets
  // the client outlast a switch.
  EXPECT_EQ(obj->gameObject().scene(), &world().persistentScene());
}

TEST_F(RankClientTest, EveryRequestHasItsShapeAndATimeOut) {
  // The space shows that the id is encoded: it must appear as %20 in the query below.
  PlayerProfilePrefs::SetUUID("u 1");
  IRankingUserData& c = Client();
  // "{}" does not count as "player unknown", so Login adds no registration of its own and the
  // single addUser below comes from ActiveUser.
  fake->SetDefault(WebResponse::Reply(200, "{}"));
  c.Login("u 1", "x", "y");
  c.ActiveUser("u 1", "用户001", "江西");
  Run(2);  // a report waits for the login's lookup
  c.AddScore("u 1", "江西", 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "GET getScoreForAllProvinces",
                        "GET getUserByUUID?UUID=u%201",
                        "POST addUser " + Form({{"UUID", "u 1"}, {"NickName", "用户001"}, {"Score", "0"}, {"Province", "江西"}}),
                        "POST addScoreByUUID " + Form({{"UUID", "u 1"}, {"addScore", "1"}, {"Province", "江西"}}),
                    }));
  for (auto& s : fake->sent()) {
    EXPECT_FLOAT_EQ(s.request.timeoutSeconds, 10);
    if (s.request.method == "POST")
      EXPECT_EQ(s.request.headers, (engine::WebHeaders{{"Content-Type", "application/x-www-form-urlencoded"}}));
    else
      EXPECT_TRUE(s.request.headers.empty());
  }
  EXPECT_FALSE(log.Contains("UUID=u"));  // the player's id is in no log line
}

TEST_F(RankClientTest, WithoutAnHttpsRankHostNothingIsSentAndThatIsSaidOnce) {
  // The shipped address sits on the reserved ".invalid" domain: no host.
  for (const char* server : {"", "http://rank.test:8443", "https://rank.colourbus.invalid:8443",
                             "https://u@Rank.Example.INVALID./x", "rank.test"}) {
    // The fourth address wraps the reserved ending in user info, mixed case, a trailing dot and a
    // path, so the check has to isolate the host and ignore case to refuse it.
    SCOPED_TRACE(server);
    // A new world for each address, so that the notice given once per run can be expected again
    // each time.
    Reopen();
    fake = &engine::InstallFakeWebTransport(world());
    // Without this the unsent point of each round would be carried into the next, and Pending()
    // would read 1, 2, 3 and so on.
    GameServices::GetSaveStore().DeleteAll();
    world().GetService<engine::WebRequests>().settings().rankServer = server;
    // A capture of its own per address; the fixture's log would add up the notices of all rounds.
    engine::LogCapture lines;
    IRankingUserData* c = RankingDataAccess::GetRankingUserData();
    ASSERT_NE(c, nullptr);
    c->Login("u1", "n", "江西");
    c->ActiveUser("u1", "n", "江西");
    c->AddScore("u1", "江西", 1);
    Run(2);
    EXPECT_TRUE(fake->sent().empty());
    // The pull, Login, ActiveUser and AddScore all need the server, yet they share one notice.
    EXPECT_EQ(lines.Count("nothing is sent to it"), 1);
    EXPECT_EQ(Pending(), 1);  // the point waits for a rank server
  }
}

TEST_F(RankClientTest, StandingsAreMergedByNameAndPublishedEveryTime) {
  IRankingUserData& c = Client();
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "---->拿到的数据0"));
  EXPECT_EQ(heard.size(), 1u);  // the empty array is still a write
  // The steps run against one growing list, so each expected list is the state after all replies
  // so far. In the third, the later of two equal names wins (3, not 2 + 3) and the absent 北京
  // stays. In the fourth, 北京 rises to 8 in its old place and the nameless entry is skipped.
  const struct {
    const char* reply;
    std::vector<std::pair<std::string, int>> list;
  } steps[] = {
      {R"([{"id":1,"name":"北京","totalScore":5}])", {{"北京", 5}}},
      {R"([{"id":1,"name":"北京","totalScore":5}])", {{"北京", 5}}},
      {R"([{"name":"上海","totalScore":2},{"name":"上海","totalScore":3}])", {{"北京", 5}, {"上海", 3}}},
      {R"([{"name":"北京","totalScore":8},{"name":"","totalScore":1}])", {{"北京", 8}, {"上海", 3}}},
  };
  // Starts at 1 for the first pull. The second step repeats the first reply and still has to raise
  // the count, since a publication does not depend on a change.
  size_t expectHeard = 1;
  for (auto& s : steps) {
    SCOPED_TRACE(s.reply);
    fake->Script("getScoreForAllProvinces", WebResponse::Reply(200, s.reply));
    c.TromblePullAllProvincesData();
    Run(2);
    EXPECT_EQ(List(c), s.list);
    EXPECT_EQ(heard.size(), ++expectHeard);
  }
}

TEST_F(RankClientTest, AStandingsReplyThatIsNotAGoodListChangesNothing) {
  IRankingUserData& c = Client(WebResponse::Reply(200, R"([{"name":"北京","totalScore":5}])"));
  // Each reply breaks one condition: the 500 carries a well-formed list, which must still be
  // ignored, and 99999999999 is beyond the 2147483647 a 32-bit int can hold. One bad entry refuses
  // the whole reply.
  const WebResponse replies[] = {
      WebResponse::Reply(200, "null"),
      WebResponse::Reply(500, R"([{"name":"北京","totalScore":0}])"),
      WebResponse::Reply(404, "[]"),
      WebResponse::ConnectionFailed("refused"),
      WebResponse::TimedOut(),
      WebResponse::Reply(200, "<html>"),
      WebResponse::Reply(200, R"({"name":"北京"})"),
      WebResponse::Reply(200, R"([{"name":"北京","totalScore":"9"}])"),
      WebResponse::Reply(200, R"([{"name":7,"totalScore":9}])"),
      WebResponse::Reply(200, R"([{"name":"北京","totalScore":99999999999}])"),
      WebResponse::Reply(200, R"([1])"),
  };
  for (auto& r : replies) {
    SCOPED_TRACE(r.body);
    heard.clear();
    fake->Script("getScoreForAllProvinces", r);
    c.TromblePullAllProvincesData();
    Run(2);
    // 北京 keeps the 5 of the first pull, so a reply that was partly applied would show as 0 or 9.
    EXPECT_EQ(List(c), (std::vector<std::pair<std::string, int>>{{"北京", 5}}));
    EXPECT_TRUE(heard.empty());
  }
}

TEST_F(RankClientTest, AReplyRefusedForItsSizeSaysSoInTheLog) {
  // Built by hand to pair a status of 200 with a failed result: the result decides whether a reply
  // counts, not the status alone.
  WebResponse big;
  big.result = engine::WebResult::DataProcessingError;
  big.statusCode = 200;
  big.error = "the reply is larger than 1 MiB";
  IRankingUserData& c = Client(big);
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, std::string("GET ") + kBase +
                                                     "getScoreForAllProvinces: HTTP 200, refused: the reply is larger than 1 MiB"));
  EXPECT_TRUE(c.GetRankingProvinceData()->empty());
}

TEST_F(RankClientTest, TheLookupRegistersOnlyAPlayerTheServerSaysItDoesNotKnow) {
  // Registration needs a 200 reply whose body is empty or null, blanks around it allowed; errors
  // and unreadable bodies leave open whether the player exists. A province from the reply is
  // stored only where none was stored and only if it is a known name: 江西 fills the gap, but
  // neither replaces 浙江 nor lets 火星 or marked-up text in.
  const struct {
    WebResponse reply;
    std::string storedProvince;
    bool registers;
    std::string provinceAfter;
  } cases[] = {
      {WebResponse::Reply(200, ""), "江西", true, "江西"},
      {WebResponse::Reply(200, "null"), "", true, ""},
      {WebResponse::Reply(200, " null\n"), "江西", true, "江西"},
      {WebResponse::Reply(500, ""), "", false, ""},
      {WebResponse::Reply(500, R"({"uuid":"u1","province":"江西"})"), "", false, ""},
      {WebResponse::Reply(404, "null"), "", false, ""},
      {WebResponse::ConnectionFailed("refused"), "", false, ""},
      {WebResponse::TimedOut(), "", false, ""},
      {WebResponse::Reply(200, R"({"uuid":"u1","province":"江西"})"), "", false, "江西"},
      {WebResponse::Reply(200, R"({"uuid":"u1","province":"江西"})"), "浙江", false, "浙江"},
      {WebResponse::Reply(200, R"({"uuid":"u1"})"), "", false, ""},
      {WebResponse::Reply(200, R"({"province":"火星"})"), "", false, ""},
      {WebResponse::Reply(200, R"({"province":"<color=red>北京</color>"})"), "", false, ""},
      {WebResponse::Reply(200, R"({"province":5})"), "", false, ""},
      {WebResponse::Reply(200, "garbage"), "", false, ""},
  };
  IRankingUserData& c = Client();
  for (auto& k : cases) {
    SCOPED_TRACE(k.reply.body + " / " + std::to_string(k.reply.statusCode));
    // All cases share one client, so the profile is set anew and only requests from index `before`
    // on are judged.
    PlayerProfilePrefs::SetUUID("u1");
    PlayerProfilePrefs::SetProvince(k.storedProvince);
    size_t before = fake->sent().size();
    log.Clear();
    fake->Script("getUserByUUID", k.reply);
    // Answers the registration and the score report, which would otherwise stay open and leave the
    // point pending.
    fake->SetDefault(WebResponse::Reply(200, "ok"));
    c.Login("u1", "ignored", "ignored");
    // A point that comes meanwhile waits for the lookup (and the registration), whatever they answer.
    c.AddScore("u1", "江西", 1);
    // No frame has run yet: the lookup is out and the report is being held back.
    EXPECT_EQ(fake->sent().size(), before + 1);
    // Up to three requests follow one another here, each waiting for the reply before it, so two
    // frames would not do.
    Run(6);
    const std::vector<std::string> all = Sent();
    std::vector<std::string> sent(all.begin() + static_cast<long>(before), all.end());
    std::vector<std::string> expect{"GET getUserByUUID?UUID=u1"};
    if (k.registers)
      expect.push_back("POST addUser " +
                       Form({{"UUID", "u1"}, {"NickName", "用户001"}, {"Score", "0"}, {"Province", k.storedProvince}}));
    // The report comes last even when the lookup failed: a failed lookup delays a point but does
    // not block it.
    expect.push_back("POST addScoreByUUID " + Form({{"UUID", "u1"}, {"addScore", "1"}, {"Province", "江西"}}));
    EXPECT_EQ(sent, expect);
    EXPECT_EQ(Pending(), 0);
    // Both messages belong to the registering path, the second one to a registration that
    // succeeded; a failed lookup logs neither.
    EXPECT_EQ(log.Count("获取信息失败"), k.registers ? 1 : 0);
    EXPECT_EQ(log.Count("拉取数据成功"), k.registers ? 1 : 0);
    EXPECT_EQ(PlayerProfilePrefs::GetProvince(), k.provinceAfter);
  }
  EXPECT_TRUE(c.IsLogin());
}

TEST_F(RankClientTest, ALoginOrRegistrationWithoutAnIdSendsNothing) {
  IRankingUserData& c = Client();
  c.Login("", "n", "江西");
  c.ActiveUser("", "n", "江西");
  Run(2);
  // Login state does not depend on a lookup having been sent: an empty id still leaves the client
  // logged in.
  EXPECT_TRUE(c.IsLogin());
  // The one request is the standings pull made by Client().
  EXPECT_EQ(fake->sent().size(), 1u);
}

TEST_F(RankClientTest, ARegistrationThatFailsSaysNoSuccess) {
  IRankingUserData& c = Client();
  // The body is valid JSON, so only the status can tell the client that the registration failed.
  fake->Script("addUser", WebResponse::Reply(500, "{}"));
  c.ActiveUser("u1", "n", "江西");
  Run(2);
  EXPECT_EQ(log.Count("拉取数据成功"), 0);
}

TEST_F(RankClientTest, PointsOfAFailedReportWaitAndGoWithTheNextOneThatSucceeds) {
  IRankingUserData& c = Client();
  // The 500 carries a readable province on purpose: if error replies were read, 江西 would turn up
  // in the list checked below.
  const WebResponse failures[] = {WebResponse::Reply(500, R"({"province":{"name":"江西","totalScore":0}})"),
                                  WebResponse::TimedOut()};
  int points = 0;
  for (auto& f : failures) {
    fake->Script("addScoreByUUID", f);
    c.AddScore("u1", "江西", 1);
    Run(2);
    // A failed report keeps its point, so the count goes to 1 after the first failure and 2 after
    // the second.
    EXPECT_EQ(Pending(), ++points);
  }
  EXPECT_TRUE(List(c).empty());  // the error reply was not read
  fake->Script("addScoreByUUID", WebResponse::Reply(200, R"({"province":{"name":"江西","totalScore":3}})"));
  c.AddScore("u1", "江西", 1);
  Run(2);
  // The two waiting points and the new one go in a single report: 2 + 1 = 3.
  EXPECT_EQ(fake->last().body, Form({{"UUID", "u1"}, {"addScore", "3"}, {"Province", "江西"}}));
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(List(c), (std::vector<std::pair<std::string, int>>{{"江西", 3}}));
}

TEST_F(RankClientTest, PendingPointsOutliveTheRun) {
  Client();
  fake->Script("addScoreByUUID", WebResponse::ConnectionFailed("untrusted certificate"));
  // Fetched through the access point, because calling Client() again would add a second listener.
  RankingDataAccess::GetRankingUserData()->AddScore("u1", "江西", 1);
  Run(2);
  // The reopened world stands for the next run. Its settings and transport are new, so both are
  // set again before the client is fetched; the saved point remains.
  Reopen();
  world().GetService<engine::WebRequests>().settings().rankServer = kServer;
  fake = &engine::InstallFakeWebTransport(world());
  heard.clear();
  IRankingUserData& c = Client();
  fake->SetDefault(WebResponse::Reply(200, "{}"));
  c.AddScore("u1", "江西", 1);
  Run(2);
  EXPECT_EQ(fake->last().body, Form({{"UUID", "u1"}, {"addScore", "2"}, {"Province", "江西"}}));
  EXPECT_EQ(Pending(), 0);
}

TEST_F(RankClientTest, PointsThatComeWhileAReportIsOnItsWayFollowIt) {
  IRankingUserData& c = Client();
  // No reply is scripted for addScoreByUUID, so this report stays open until Answer() is called.
  c.AddScore("u1", "江西", 1);
  c.AddScore("u1", "江西", 1);
  ASSERT_EQ(fake->sent().size(), 2u);  // one report in flight
  // Index 1 is the first report, as index 0 is the standings pull.
  fake->Answer(1, WebResponse::Reply(200, "{}"));
  fake->SetDefault(WebResponse::Reply(200, "{}"));
  Run(4);
  ASSERT_EQ(fake->sent().size(), 3u);
  EXPECT_EQ(fake->sent()[1].request.body, Form({{"UUID", "u1"}, {"addScore", "1"}, {"Province", "江西"}}));
  // The follow-up carries 1 and not 2: the point the server has accepted is taken off before the
  // next report is made up.
  EXPECT_EQ(fake->sent()[2].request.body, Form({{"UUID", "u1"}, {"addScore", "1"}, {"Province", "江西"}}));
  EXPECT_EQ(Pending(), 0);
}

TEST_F(RankClientTest, AReportTheTransportDroppedDoesNotHoldThePointsBack) {
  IRankingUserData& c = Client();
  c.AddScore("u1", "江西", 1);  // never answered
  // The cancelled report must end like a failed one. If the client went on believing it was in
  // flight, the next AddScore would wait for a reply that cannot come.
  fake = &engine::InstallFakeWebTransport(world());  // cancels what was in flight
  fake->SetDefault(WebResponse::Reply(200, "{}"));
  c.AddScore("u1", "江西", 1);
  Run(2);
  // The new transport starts with an empty record, so the pull and the lost report are not
  // counted.
  ASSERT_EQ(fake->sent().size(), 1u);
  EXPECT_EQ(fake->last().body, Form({{"UUID", "u1"}, {"addScore", "2"}, {"Province", "江西"}}));
  EXPECT_EQ(Pending(), 0);
}

TEST_F(RankClientTest, AScoreReplyAddsOnlyAProvinceNotYetListed) {
  IRankingUserData& c = Client(WebResponse::Reply(200, R"([{"name":"北京","totalScore":5}])"));
  // Unlike a pull, a score reply does not overwrite: 北京 stays at 5 although the reply says 6. The
  // list carries over from case to case, so the one that adds 上海 stands last.
  const struct {
    const char* reply;
    std::vector<std::pair<std::string, int>> list;
    bool tells;
  } cases[] = {
      {R"({"province":{"name":"北京","totalScore":6}})", {{"北京", 5}}, false},
      {R"({"user":{"uuid":"u1"}})", {{"北京", 5}}, false},
      {"null", {{"北京", 5}}, false},
      {R"({"province":"北京"})", {{"北京", 5}}, false},
      {R"({"province":{"name":"上海","totalScore":2}})", {{"北京", 5}, {"上海", 2}}, true},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.reply);
    heard.clear();
    fake->Script("addScoreByUUID", WebResponse::Reply(200, k.reply));
    c.AddScore("u1", "北京", 1);
    Run(2);
    EXPECT_EQ(List(c), k.list);
    // Listeners are told only when the list has changed, whereas a good pull publishes every time.
    EXPECT_EQ(heard.size(), k.tells ? 1u : 0u);
    EXPECT_EQ(Pending(), 0);  // a 2xx reply took the point
  }
}

TEST_F(RankClientTest, TheJsonFormsPostTheirRecordsAndReadTheirTwinsReplies) {
  // The JSON forms are called on the concrete class, so the interface reference is cast down.
  auto* client = static_cast<TrombleRankingUerDataController*>(&Client());
  using C = TrombleRankingUerDataController;
  EXPECT_EQ(std::string(C::gameName).size(), 5u);
  fake->Script("wx/active", WebResponse::Reply(200, "{}"));
  fake->Script("wx/getUserByUUID", WebResponse::Reply(200, R"({"uuid":"u1","province":"江西"})"));
  fake->Script("wx/addScoreByUUID", WebResponse::Reply(200, R"({"province":{"name":"上海","totalScore":3}})"));
  // The outer optional says whether the callback ran, the inner one whether it brought a result.
  // The callbacks write to these locals by reference, so the replies must arrive before the test
  // ends.
  std::optional<bool> active;
  std::optional<std::optional<C::User>> user;
  std::optional<std::optional<C::AddScoreResult>> added;
  client->ActiveUserJson({.uuid = "u1", .nickName = "用户001", .province = "江西"}, [&](bool ok) { active = ok; });
  client->GetUserByUUIDJson({.uuid = "u1"}, [&](std::optional<C::User> u) { user = u; });
  client->AddScoreByUUIDJson({.uuid = "u1", .province = "上海", .addScore = 2},
                             [&](std::optional<C::AddScoreResult> r) { added = r; });
  Run(2);
  const std::string g = C::gameName;
  // The bodies are compared as text, so the alphabetical key order counts. Fields the test leaves
  // out are still sent as empty strings, and gameName is filled in without the test setting it.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "GET getScoreForAllProvinces",
                        "POST wx/active " R"({"gameName":")" + g + R"(","nickName":"用户001","province":"江西","uuid":"u1"})",
                        "POST wx/getUserByUUID " R"({"gameName":")" + g + R"(","nickName":"","province":"","uuid":"u1"})",
                        "POST wx/addScoreByUUID " R"({"addScore":2,"gameName":")" + g + R"(","province":"上海","uuid":"u1"})",
                    }));
  for (size_t i = 1; i < fake->sent().size(); ++i)
    EXPECT_EQ(fake->sent()[i].request.headers, (engine::WebHeaders{{"Content-Type", "application/json;charset=utf-8"}}));
  EXPECT_EQ(active, true);
  ASSERT_TRUE(user && *user);
  EXPECT_EQ((*user)->province, "江西");
  ASSERT_TRUE(added && *added);
  EXPECT_EQ(List(*client), (std::vector<std::pair<std::string, int>>{{"上海", 3}})) << "merged as the form reply is";
  EXPECT_EQ(log.Count("send message"), 3);
  // The three posts are logged, but the player's id must not be in those lines.
  for (auto& line : log.lines())
    if (line.text.starts_with("send message")) {
      EXPECT_EQ(line.text.find("u1"), std::string::npos) << line.text;
    }
  EXPECT_EQ(Pending(), 0) << "the saved points are not touched";

  // Failures: no success, no user, no result.
  fake->Script("wx/", WebResponse::Reply(500, "{}"), 0);
  // "wx/" fits all three paths, so the replies are handed out in the order of the calls below: 500
  // to the activation, null to the lookup, 503 to the score.
  fake->Script("wx/", WebResponse::Reply(200, "null"), 0);
  fake->Script("wx/", WebResponse::Reply(503, "{}"), 0);
  client->ActiveUserJson({.uuid = "u1"}, [&](bool ok) { active = ok; });
  client->GetUserByUUIDJson({.uuid = "u1"}, [&](std::optional<C::User> u) { user = u; });
  client->AddScoreByUUIDJson({.uuid = "u1"}, [&](std::optional<C::AddScoreResult> r) { added = r; });
  Run(2);
  // The variables still hold the successes of the first round, so a callback that was not called
  // would fail these checks as well.
  EXPECT_EQ(active, false);
  EXPECT_FALSE(*user);
  EXPECT_FALSE(*added);
}

TEST_F(RankClientTest, AListenerWhoseScreenWentMidRequestIsNotCalled) {
  IRankingUserData& c = Client();
  engine::GameObject* screen = engine::GameObject::Create("ProvinceRanking");
  int screenHeard = 0;
  // Passing the screen ties the listener to that object; the fixture's own listener has no such
  // owner and goes on hearing.
  c.Data()->StartListener([&](const std::string&, const std::any&) { ++screenHeard; }, false, screen);
  // The reply is scripted to come later than usual, so the screen is destroyed while the request
  // is still open.
  fake->Script("getScoreForAllProvinces", WebResponse::Reply(200, "[]"), 2);
  c.TromblePullAllProvincesData();
  engine::Destroy(screen);
  heard.clear();
  Run(5);
  EXPECT_EQ(screenHeard, 0);
  // Shows that the reply did arrive and was published, so the 0 above is not due to a missing
  // reply.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RankClientTest, TheDeveloperKeysPostOnlyWithTheDeveloperSwitch) {
  Client();
  // Key down and key up get a frame each, so that the client sees the press and the next key
  // starts from a released state.
  auto press = [&](engine::KeyCode k) {
    engine::Input::Get().InjectKeyDown(k);
    Run(1);
    engine::Input::Get().InjectKeyUp(k);
    Run(1);
  };
  for (auto k : {engine::KeyCode::K, engine::KeyCode::L, engine::KeyCode::I}) press(k);
  // Without the switch the keys add nothing to the first pull.
  EXPECT_EQ(fake->sent().size(), 1u);
  DevSwitch::enabled = true;
  for (auto k : {engine::KeyCode::K, engine::KeyCode::L, engine::KeyCode::I}) press(k);
  const std::vector<std::string> all = Sent();
  std::vector<std::string> sent(all.begin() + 1, all.end());
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "GET getUserByUUID?UUID=test_1",
                      "POST addScoreByUUID " + Form({{"UUID", "test_1"}, {"addScore", "12"}, {"Province", "上海"}}),
                      "POST addUser " + Form({{"UUID", "test_1"}, {"NickName", "里哦"}, {"Score", "0"}, {"Province", "江西"}}),
                  }));
  EXPECT_EQ(Pending(), 0);  // the test points are not the player's
}

}  // namespace
