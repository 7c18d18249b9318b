// The curl transport over HTTPS against the loopback test server: what must
// fail does, and nothing private reaches the log.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "support/https_test_server.h"
#include "support/temp_folder.h"

using namespace engine;
using test_support::HttpsTestServer;
using test_support::ServedReply;
using test_support::ServerCert;

namespace {

// Steps frames until done() or about ten seconds have passed.
bool StepUntil(World& world, const std::function<bool()>& done) {
  // The limit is in real time; the fixed 1/60 passed to Step says nothing about how long the
  // network has had.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// Holds a world but no server, because the tests need servers with different certificates. Its
// members depend on their order: the log capture starts before the world is built and ends after
// it, and web refers into the world.
class WebHttps : public ::testing::Test {
 protected:
  void SetUp() override {
    web.settings().caFile = HttpsTestServer::CaFile();
    // Applies to requests that bring no time-out of their own, such as those of GetOnce and a
    // PostJson given 0.
    web.settings().timeoutSeconds = 1;  // the silent cases end in about a second
  }
  // Runs after each test of this fixture, so the check covers success and failure paths alike. It
  // knows just the strings listed here; a test that sends another private value has to add it.
  void TearDown() override {
    // Neither the query nor the headers of a request reach the log.
    for (auto& line : log.lines())
      for (const char* secret : {"tok-in-query-1", "tok-redirect-2"})
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
  // Sends one request and steps the world until its reply is in. It returns a value, so it cannot
  // use a fatal assertion; when no reply comes it records the failure and returns a made-up
  // connection error instead of reading an empty vector.
  WebResponse GetOnce(const std::string& url) {
    std::vector<WebResponse> got;
    web.Get(url, {}, [&](const WebResponse& r) { got.push_back(r); });
    EXPECT_TRUE(StepUntil(world, [&] { return !got.empty(); }));
    return got.empty() ? WebResponse::ConnectionFailed("no reply") : got[0];
  }

  LogCapture log;
  World world;
  WebRequests& web = world.GetService<WebRequests>();
};

TEST_F(WebHttps, TrustedServerAnswers) {
  HttpsTestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  server.Reply({.path = "/hello", .body = "hi"});
  WebResponse r = GetOnce(server.url("/hello?token=tok-in-query-1"));
  EXPECT_TRUE(r.success()) << r.error;
  EXPECT_EQ(r.body, "hi");
  ASSERT_EQ(server.Requests().size(), 1u);
  // The server gets the query whole, while TearDown checks that the same text is absent from the
  // log.
  EXPECT_EQ(server.Requests()[0].query(), "token=tok-in-query-1");
}

// One row of the failure table: the certificate the server shows, what it replies, and how the
// client must report it.
struct FailCase {
  const char* name;
  ServerCert cert;
  ServedReply reply;
  WebResult want;
  // Kept apart from the wanted result because a bad certificate and a silent server both end as
  // ConnectionError.
  bool timedOut;
};

TEST_F(WebHttps, WhatMustFailFails) {
  // The replies are set for "/" and also serve the "/x" that the loop asks for. The slow case has
  // a body to send and must still time out. The big one offers 2 << 20, or 2097152, bytes and must
  // fail as a data error, not a connection error.
  const FailCase cases[] = {
      {"untrusted CA", ServerCert::OtherCa, {.path = "/"}, WebResult::ConnectionError, false},
      {"wrong host name", ServerCert::WrongHost, {.path = "/"}, WebResult::ConnectionError, false},
      {"silent", ServerCert::Trusted, {.path = "/", .mode = "silent"}, WebResult::ConnectionError, true},
      {"trickle", ServerCert::Trusted, {.path = "/", .body = "0123456789", .mode = "slow"}, WebResult::ConnectionError,
       true},
      {"oversize", ServerCert::Trusted, {.path = "/", .mode = "big", .size = 2 << 20}, WebResult::DataProcessingError,
       false},
      {"redirect to http", ServerCert::Trusted, {.path = "/", .mode = "redirect", .location = "http://127.0.0.1:9/x"},
       WebResult::ProtocolError, false},
      {"garbage", ServerCert::Trusted, {.path = "/", .mode = "garbage"}, WebResult::ConnectionError, false},
      {"500", ServerCert::Trusted, {.path = "/", .status = 500, .body = "oops"}, WebResult::ProtocolError, false},
  };
  HttpsTestServer trusted;  // one server for the cases that need no other certificate
  ASSERT_TRUE(trusted.ok()) << trusted.error();
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<HttpsTestServer> own;
    // Lives for one turn of the loop, so a server with a special certificate is stopped before the
    // next case.
    if (c.cert != ServerCert::Trusted) own = std::make_unique<HttpsTestServer>(c.cert);
    HttpsTestServer& server = own ? *own : trusted;
    ASSERT_TRUE(server.ok()) << server.error();
    // The trusted server is shared and keeps the requests of earlier cases, so the test compares
    // with the count before this one.
    size_t before = server.Requests().size();
    // Without this the reply of the previous case would still be set for the same path.
    server.ClearReplies();
    server.Reply(c.reply);
    WebResponse r = GetOnce(server.url("/x"));
    EXPECT_FALSE(r.success());
    EXPECT_EQ(r.result, c.want) << r.error;
    EXPECT_EQ(r.timedOut, c.timedOut) << r.error;
    // A redirect is reported, not followed: one request only.
    if (c.reply.mode == "redirect") {
      EXPECT_EQ(server.Requests().size(), before + 1);
    }
  }
}

// Status 307 asks a client to repeat the same method and body at the new address, so following it
// would send the body and perhaps the authorization header a second time.
TEST_F(WebHttps, PostBodyIsNotCarriedAcrossARedirect) {
  HttpsTestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  server.Reply({.path = "/a", .status = 307, .mode = "redirect", .location = server.url("/b")});
  // Following the redirect would succeed and show up as "moved" and as a second request, so such a
  // mistake cannot pass unnoticed.
  server.Reply({.path = "/b", .body = "moved"});
  std::vector<WebResponse> got;
  web.PostJson(server.url("/a"), R"({"k":1})", {{"authorization", "tok-redirect-2"}}, 0,
               [&](const WebResponse& r) { got.push_back(r); });
  ASSERT_TRUE(StepUntil(world, [&] { return !got.empty(); }));
  EXPECT_EQ(got[0].result, WebResult::ProtocolError);
  EXPECT_EQ(got[0].statusCode, 307);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path(), "/a");
}

// TimeoutMillis takes the wanted seconds and the default seconds, and gives whole milliseconds.
TEST(WebTimeouts, HugeOrMissingTimeOutsAreClampedOrDefaulted) {
  EXPECT_EQ(TimeoutMillis(3, 10), 3000);
  EXPECT_EQ(TimeoutMillis(0, 10), 10000);
  EXPECT_EQ(TimeoutMillis(-1, 10), 10000);
  // NaN compares false with every number, so a plain test for "zero or less" would let it through.
  EXPECT_EQ(TimeoutMillis(std::numeric_limits<float>::quiet_NaN(), 10), 10000);
  // 1e17 seconds would be 1e20 milliseconds, more than 64 bits can hold, so the limit has to be
  // applied before the conversion to an integer. The limit is 3600000 ms, one hour.
  EXPECT_EQ(TimeoutMillis(1e17f, 10), 3600000);
  EXPECT_EQ(TimeoutMillis(std::numeric_limits<float>::infinity(), 10), 3600000);
  // A millionth of a second is 0.001 ms. Cut to 0 it would mean "no time-out" to libcurl, so the
  // smallest result is 1.
  EXPECT_EQ(TimeoutMillis(1e-6f, 10), 1);
}

TEST(WebTimeouts, EveryRequestGoesOutWithATimeOut) {
  World world;
  auto& web = world.GetService<WebRequests>();
  web.settings().timeoutSeconds = 7;
  // A transport that only stores what it is given. Poll never returns a reply, so the requests can
  // be looked at exactly as they were handed over.
  struct Keep : WebTransport {
    std::vector<HttpRequest> sent;
    void Start(WebRequestId, HttpRequest r) override { sent.push_back(std::move(r)); }
    void Cancel(WebRequestId) override {}
    std::vector<std::pair<WebRequestId, WebResponse>> Poll() override { return {}; }
  };
  // SetTransport takes ownership and returns the installed transport, which is cast back to reach
  // sent.
  auto& t = static_cast<Keep&>(web.SetTransport(std::make_unique<Keep>()));
  web.Get("https://a.example/x", {}, nullptr);
  web.GetTexture("https://a.example/p.png", nullptr);
  web.PostForm("https://a.example/f", {{"a", "1"}}, nullptr);
  web.PostJson("https://a.example/j", "{}", {}, 3, nullptr);
  web.PostJson("https://a.example/j", "{}", {}, 1e17f, nullptr);
  ASSERT_EQ(t.sent.size(), 5u);
  EXPECT_EQ(t.sent[0].timeoutSeconds, 7);
  EXPECT_EQ(t.sent[1].timeoutSeconds, 7);
  EXPECT_EQ(t.sent[2].timeoutSeconds, 7);
  EXPECT_EQ(t.sent[3].timeoutSeconds, 3);
  // The excessive value is already cut down in the request itself, so a transport does not depend
  // on its own clamping.
  EXPECT_EQ(t.sent[4].timeoutSeconds, kMaxTimeoutSeconds);
  // Connecting has a limit of its own, and no kind of request may leave it at zero.
  for (auto& r : t.sent) EXPECT_GT(r.connectTimeoutSeconds, 0);
}

TEST(WebLogging, UrlsInLogLinesLoseTheirQueryAndUser) {
  // Everything from the question mark on goes, the fragment included; the port and the path stay.
  EXPECT_EQ(UrlForLog("https://h.example:8443/p/q?secret=s&js_code=c#f"), "https://h.example:8443/p/q");
  EXPECT_EQ(UrlForLog("https://user:pw@h.example/p?x=1"), "https://h.example/p");
  // An @ after the first slash of the path belongs to the path. Looking for a user name there
  // would cut the host out of the log line.
  EXPECT_EQ(UrlForLog("https://h.example/a@b"), "https://h.example/a@b");

  LogCapture log;
  World world;
  auto& web = world.GetService<WebRequests>();
  // Answers each request with an empty 200. Poll swaps its list for an empty one, so a reply is
  // handed over once.
  struct Answer : WebTransport {
    std::vector<std::pair<WebRequestId, WebResponse>> due;
    void Start(WebRequestId id, HttpRequest) override { due.emplace_back(id, WebResponse::Reply(200, "")); }
    void Cancel(WebRequestId) override {}
    std::vector<std::pair<WebRequestId, WebResponse>> Poll() override { return std::exchange(due, {}); }
  };
  web.SetTransport(std::make_unique<Answer>());
  // The exception is there to provoke an error line that names the address, which is then checked
  // for the missing query.
  web.Get("https://h.example/p?secret=sec-in-url-3", {}, [](const WebResponse&) { throw std::runtime_error("x"); });
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("https://h.example/p"));
  EXPECT_FALSE(log.Contains("sec-in-url-3"));
}

TEST(WebSettings, ASettingsFileThatSaysNothingGivesTheDefaultsAndOneWarning) {
  NetworkSettings defaults;
  // The world's settings take the environment into account as well, so the test also holds on a
  // machine where those variables are set.
  defaults.ApplyEnvironment();
  const struct {
    const char* what;
    const char* text;  // nullptr: no file; "/": a folder in its place
  } cases[] = {
      {"missing", nullptr}, {"a folder", "/"}, {"empty object", "{}"}, {"unknown members only", R"({"rank":"x"})"},
      {"not an object", "[1]"}, {"not JSON", "{\"rankServer\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempFolder assets;
    std::filesystem::path file = std::filesystem::path(assets.path()) / "Network" / "NetworkSettings.json";
    // The folder is made in each case, so "missing" means that just the file is absent.
    std::filesystem::create_directories(file.parent_path());
    if (c.text && std::string(c.text) == "/") std::filesystem::create_directories(file);
    else if (c.text) std::ofstream(file) << c.text;
    engine::EngineConfig config = assets.Config();
    config.assetsDir = assets.path();
    // Capturing starts before the world exists, so the one-line limit covers its construction as
    // well as the loading of the settings.
    LogCapture log;
    World world(config);
    const NetworkSettings& s = world.GetService<WebRequests>().settings();
    EXPECT_EQ(s.rankServer, defaults.rankServer);
    EXPECT_EQ(s.dataServer, defaults.dataServer);
    EXPECT_EQ(s.timeoutSeconds, defaults.timeoutSeconds);
    // One warning in all: neither a second message for the same problem nor silence is accepted.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("Network/NetworkSettings: "), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("; the built-in defaults are used"), std::string::npos) << log.lines()[0].text;
  }
  LogCapture log;
  // The counterpart: a world with the normal configuration finds its settings file and must not
  // mention defaults. settings() is called for what it may log; its value is not used.
  World shipped;
  shipped.GetService<WebRequests>().settings();
  EXPECT_FALSE(log.Contains("defaults"));
}

TEST(WebSettings, AssetThenEnvironment) {
  // Each member is judged by itself: a number for backend and a negative time-out are passed over
  // without losing the valid rankServer and caFile beside them.
  NetworkSettings s = NetworkSettings::FromJson(
      R"({"rankServer":"https://r.example:8443","backend":7,"timeoutSeconds":-2,"caFile":"/x.pem"})", "test");
  EXPECT_EQ(s.rankServer, "https://r.example:8443");
  EXPECT_EQ(s.backend, NetworkSettings{}.backend);  // wrong type: default kept
  // -2 has the right type but is no usable time-out, so the value is 10.
  EXPECT_EQ(s.timeoutSeconds, 10);
  EXPECT_EQ(s.caFile, "/x.pem");
  // Text that cannot be parsed gives the defaults and does not throw.
  EXPECT_EQ(NetworkSettings::FromJson("not json", "test").dataServer, NetworkSettings{}.dataServer);

  setenv(NetworkSettings::kDataServerEnv, "https://d.example", 1);
  s.ApplyEnvironment();
  // Removed before the checks, because the environment belongs to the whole process and would
  // reach later tests.
  unsetenv(NetworkSettings::kDataServerEnv);
  EXPECT_EQ(s.dataServer, "https://d.example");
  // ApplyEnvironment replaces what a variable names and leaves the values read from JSON alone.
  EXPECT_EQ(s.rankServer, "https://r.example:8443");

  // One slash joins the two parts, whether both sides bring one or neither does.
  EXPECT_EQ(JoinUrl("https://b.example/", "/v2/game/auth"), "https://b.example/v2/game/auth");
  EXPECT_EQ(JoinUrl("https://b.example", "v2/game/login"), "https://b.example/v2/game/login");
}

}  // namespace
