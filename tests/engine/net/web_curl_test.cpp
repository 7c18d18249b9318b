// The curl transport against loopback servers: an HTTPS one with a throw-away
// CA for what goes out and comes back, and a plain-HTTP listener that nothing
// may reach. Every wait is bounded; the servers stop with the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/web.h"
#include "support/https_test_server.h"
#include "support/plain_http_listener.h"

using namespace engine;
using Clock = std::chrono::steady_clock;
using test_support::HttpsTestServer;
using test_support::PlainHttpListener;

namespace {

// Steps frames until done() or about ten seconds have passed.
bool StepUntil(World& world, const std::function<bool()>& done) {
  // The steady clock drives the limit, so a change of the system time can neither cut the wait
  // short nor stretch it.
  auto until = Clock::now() + std::chrono::seconds(10);
  // The condition is asked before the first step, so one that already holds runs no frame at all.
  while (!done() && Clock::now() < until) {
    world.Step(1.0f / 60);
    // A step only advances game time. The pause lets the server and curl get on with real work,
    // and it keeps a failed wait to at most about 2000 steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asking again counts a condition that the last step met just as the limit passed.
  return done();
}

// Each test gets its own server and world, so scripted replies, recorded requests and settings do
// not carry over between tests.
class WebCurl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok()) << server.error();
    web().settings().caFile = HttpsTestServer::CaFile();
  }
  WebRequests& web() { return world->GetService<WebRequests>(); }

  // Declared before the world, so it is destroyed after it: a request still open when the world
  // goes down has a live server at the other end.
  HttpsTestServer server;
  // Held by pointer so that a test can destroy the world halfway through and look at what happened
  // afterwards.
  std::unique_ptr<World> world = std::make_unique<World>();
};

TEST_F(WebCurl, GetAndPostReachTheServerAndRepliesComeBack) {
  server.Reply({.path = "/hello", .body = "hi"});
  server.Reply({.path = "/fail", .status = 500, .body = "bad"});
  // This reply also serves /v2/game/auth below, while /hello and /fail keep their own, so "/"
  // answers paths with no closer match.
  server.Reply({.path = "/", .body = "posted"});
  std::vector<WebResponse> got;
  std::thread::id main = std::this_thread::get_id();
  bool onMain = true;
  auto record = [&](const WebResponse& r) {
    // Once one callback has run on another thread the flag stays false, whatever the later ones
    // do.
    onMain = onMain && std::this_thread::get_id() == main;
    got.push_back(r);
  };
  web().Get(server.url("/hello"), {}, record);
  // Each reply is awaited before the next request goes out, which makes the indexes of got and of
  // the server's request list match the order of sending.
  ASSERT_TRUE(StepUntil(*world, [&] { return got.size() == 1; }));
  // The scheme is matched in any case.
  web().PostJson("HTTPS" + server.url("/v2/game/auth").substr(5), R"({"gid":"tt_vobra4"})", {{"authorization", "tok"}},
                 3.0f, record);
  ASSERT_TRUE(StepUntil(*world, [&] { return got.size() == 2; }));
  web().PostForm(server.url("/fail"), {{"UUID", "u 1"}, {"Province", "浙江"}}, record);
  ASSERT_TRUE(StepUntil(*world, [&] { return got.size() == 3; }));

  EXPECT_TRUE(onMain);
  EXPECT_TRUE(got[0].success());
  EXPECT_EQ(got[0].statusCode, 200);
  EXPECT_EQ(got[0].body, "hi");
  EXPECT_EQ(got[1].body, "posted");
  // An HTTP error status is a failure, yet the status and the body of the reply are still handed
  // to the caller.
  EXPECT_EQ(got[2].result, WebResult::ProtocolError);
  EXPECT_EQ(got[2].statusCode, 500);
  EXPECT_EQ(got[2].body, "bad");

  auto reqs = server.Requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_EQ(reqs[1].method, "POST");
  EXPECT_EQ(reqs[1].target, "/v2/game/auth");
  EXPECT_EQ(reqs[1].headers["content-type"], "application/json;charset=utf-8");
  EXPECT_EQ(reqs[1].headers["authorization"], "tok");
  // libcurl can add an Expect header to a POST and hold the body back until the server agrees;
  // none may go out here.
  EXPECT_EQ(reqs[1].headers.count("expect"), 0u);
  EXPECT_EQ(reqs[1].body, R"({"gid":"tt_vobra4"})");
  EXPECT_EQ(reqs[2].headers["content-type"], "application/x-www-form-urlencoded");
  // A space is sent as %20 and not as a plus sign. Other text goes out as its UTF-8 bytes, so 浙
  // becomes the three escapes %E6%B5%99.
  EXPECT_EQ(reqs[2].body, "UUID=u%201&Province=%E6%B5%99%E6%B1%9F");
}

TEST_F(WebCurl, SilentServerTimesOut) {
  server.Reply({.path = "/", .mode = "silent"});
  std::vector<WebResponse> got;
  // The 0.2 seconds given here end the request, far inside the ten seconds that StepUntil allows.
  web().PostJson(server.url("/v2/game/login"), "{}", {}, 0.2f, [&](const WebResponse& r) { got.push_back(r); });
  ASSERT_TRUE(StepUntil(*world, [&] { return !got.empty(); }));
  EXPECT_FALSE(got[0].success());
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  // The result is the same as for an unreachable server; only this flag tells the two apart.
  EXPECT_TRUE(got[0].timedOut);
}

TEST_F(WebCurl, RefusedConnectionIsAConnectionError) {
  // A port that was just free: nothing listens there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which makes bind pick a free one; getsockname then reads the chosen
  // number back.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);

  std::vector<WebResponse> got;
  // The address is https, so the request passes the scheme check and really tries to connect.
  web().Get("https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", {},
            [&](const WebResponse& r) { got.push_back(r); });
  ASSERT_TRUE(StepUntil(*world, [&] { return !got.empty(); }));
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  EXPECT_FALSE(got[0].timedOut);
  // The flag refused means that the engine itself would not send the request, not that the remote
  // end turned the connection down.
  EXPECT_FALSE(got[0].refused);
  EXPECT_FALSE(got[0].error.empty());
}

TEST_F(WebCurl, OnlyHttpsGoesOutAndEachServerSaysWhyOnce) {
  PlainHttpListener plain;
  ASSERT_TRUE(plain.ok());
  LogCapture log;
  // A reference to the live settings, so the three assignments below take effect at once.
  NetworkSettings& s = web().settings();
  s.rankServer = plain.base();
  s.backend = "HTTP://localhost:" + std::to_string(plain.port()) + "/api";
  // An address under .invalid, a name reserved never to resolve, is reported as no server being
  // set, at Info level and not as an error.
  s.dataServer = "https://data.colourbus.invalid";
  const std::string rank = plain.base() + "tarnwick2/addUser?UUID=u-private-1";
  const std::string backend = s.backend + "/v2/game/auth";
  int calls = 0;
  std::vector<WebResponse> got;
  auto record = [&](const WebResponse& r) { got.push_back(r); };
  // The second round repeats all six requests, so a log line written per request and not per
  // server would be counted twice below.
  for (int twice = 0; twice < 2; ++twice) {
    web().Get(rank, {}, record);
    web().PostForm(rank, {{"UUID", "u"}}, record);
    web().PostJson(backend, "{}", {}, 0, record);
    web().GetTexture(JoinUrl(s.dataServer, "GameServerData/Vexmoor/imgs/cow/1.png"), record);
    web().Send(HttpRequest{"GET", "file:///etc/passwd"}, record);
    web().Get("hTTp://localhost:" + std::to_string(plain.port()) + "/elsewhere", {}, record);
    calls += 6;
  }
  // Requests that will not be sent still count as in flight until their callbacks have run: two
  // rounds of six make 12.
  EXPECT_EQ(web().inFlight(), calls);
  world->Step(1.0f / 60);
  ASSERT_EQ(static_cast<int>(got.size()), calls) << "the callbacks run at the next frame";
  for (const WebResponse& r : got) {
    EXPECT_EQ(r.result, WebResult::ConnectionError);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_EQ(r.body, "");
  }
  // The replies keep the order of sending, so index 0 is the first rank request and index 3 the
  // texture.
  EXPECT_EQ(got[0].error, "rankServer is not an https address; nothing was sent");
  EXPECT_EQ(got[3].error, "no dataServer is set; nothing was sent");
  world->Run(30, 1.0f / 60);
  EXPECT_EQ(plain.connections(), 0);
  EXPECT_TRUE(server.Requests().empty());

  // One line a server, naming the setting and the address without its query.
  const int port = plain.port();
  // Six addresses were tried, but the Get and the form post to rankServer share one line, which
  // leaves five. The scheme is quoted as it was written.
  const std::vector<std::pair<LogLevel, std::string>> said = {
      {LogLevel::Error, fmt::format("WebRequests: rankServer is not an https address "
                                    "(http://127.0.0.1:{}/tarnwick2/addUser); nothing is sent to it", port)},
      {LogLevel::Error, fmt::format("WebRequests: backend is not an https address "
                                    "(HTTP://localhost:{}/api/v2/game/auth); nothing is sent to it", port)},
      {LogLevel::Info, "WebRequests: no dataServer is set (https://data.colourbus.invalid/GameServerData/Vexmoor/"
                       "imgs/cow/1.png); nothing is sent to it"},
      {LogLevel::Info, "WebRequests: no server is set (file:///etc/passwd); nothing is sent to it"},
      {LogLevel::Error, fmt::format("WebRequests: hTTp://localhost:{}/elsewhere is not an https address; "
                                    "nothing is sent to it", port)},
  };
  for (auto& [level, line] : said) {
    EXPECT_TRUE(log.Has(level, line)) << line;
    EXPECT_EQ(log.Count(line), 1) << line;
  }
  // The total must equal the list, so an extra line with other wording before this phrase also
  // fails the test.
  EXPECT_EQ(log.Count("nothing is sent to it"), static_cast<int>(said.size()));
  EXPECT_FALSE(log.Contains("u-private-1"));
}

TEST_F(WebCurl, AJsonBodyThatIsNotUtf8IsNotSent) {
  LogCapture log;
  std::vector<WebResponse> got;
  auto record = [&](const WebResponse& r) { got.push_back(r); };
  // The bytes FF and FE never occur in UTF-8.
  web().PostJson(server.url("/j"), "{\"code\":\"\xff\xfe\"}", {}, 0, record);
  // C0 AF is an overlong form of "/", which strict UTF-8 forbids. The request goes through Send
  // with a differently cased content type, so the check must follow the header and not just the
  // PostJson call.
  web().Send(HttpRequest{"POST", server.url("/k"), {{"content-type", "application/JSON"}}, "\"\xc0\xaf\""}, record);
  // Valid text outside ASCII must still pass, which shows that the check is not simply for bytes
  // above 127.
  web().PostJson(server.url("/ok"), "{\"name\":\"江西\"}", {}, 0, record);
  ASSERT_TRUE(StepUntil(*world, [&] { return got.size() == 3; }));
  EXPECT_TRUE(got[0].refused);
  EXPECT_TRUE(got[1].refused);
  EXPECT_FALSE(got[2].refused);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path(), "/ok");
  EXPECT_EQ(log.Count("is not UTF-8 text; nothing is sent"), 2);
}

TEST_F(WebCurl, DestroyingTheWorldWithARequestInFlightIsClean) {
  // A server that never answers keeps the request open for as long as the test needs it.
  server.Reply({.path = "/", .mode = "silent"});
  int calls = 0;
  world->GetService<WebRequests>().Get(server.url("/slow"), {}, [&](const WebResponse&) { ++calls; });
  // Wait until the request is at the server, so it is truly in flight.
  ASSERT_TRUE(StepUntil(*world, [&] { return !server.Requests().empty(); }));
  // The transfer is still open here. Its callback must be dropped and not run with a failure,
  // since what it captured may be going away too.
  world.reset();
  EXPECT_EQ(calls, 0);
}

}  // namespace
