// The curl transport against a tiny HTTP server on 127.0.0.1, run in-process.
// Every wait is bounded; the server stops with the test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

class LoopbackServer {
 public:
  // Returns the whole reply for a request; empty: hold the connection without answering.
  using Handler = std::function<std::string(const std::string& request)>;

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    // A proxy set in the environment must not carry loopback traffic away.
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  static std::string Reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 private:
  bool Wait(int fd, short events, Clock::time_point until) {
    while (!stop_ && Clock::now() < until) {
      pollfd p{fd, events, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }

  void Serve() {
    while (!stop_) {
      if (!Wait(fd_, POLLIN, Clock::now() + std::chrono::seconds(30))) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      auto until = Clock::now() + std::chrono::seconds(5);
      std::string req;
      char buf[4096];
      for (;;) {
        size_t end = req.find("\r\n\r\n");
        if (end != std::string::npos) {
          size_t length = 0;
          size_t at = req.find("Content-Length: ");
          if (at != std::string::npos && at < end) length = std::stoul(req.substr(at + 16));
          if (req.size() >= end + 4 + length) break;
        }
        if (!Wait(c, POLLIN, until)) break;
        ssize_t n = read(c, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<size_t>(n));
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
      }
      std::string reply = handler_(req);
      if (reply.empty()) {
        Wait(c, 0, until);  // stall until the test ends or the bound passes
      } else {
        (void)!write(c, reply.data(), reply.size());
      }
      close(c);
    }
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Steps frames until done() or about five seconds have passed.
bool StepUntil(World& world, const std::function<bool()>& done) {
  auto until = Clock::now() + std::chrono::seconds(5);
  while (!done() && Clock::now() < until) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

TEST(WebCurl, GetAndPostReachTheServerAndRepliesComeBack) {
  LoopbackServer server([](const std::string& req) {
    if (req.rfind("GET /hello", 0) == 0) return LoopbackServer::Reply(200, "hi");
    if (req.rfind("POST /fail", 0) == 0) return LoopbackServer::Reply(500, "bad");
    return LoopbackServer::Reply(200, "posted");
  });
  World world;
  auto& web = world.GetService<WebRequests>();
  std::vector<WebResponse> got;
  std::thread::id main = std::this_thread::get_id();
  bool onMain = true;
  auto record = [&](const WebResponse& r) {
    onMain = onMain && std::this_thread::get_id() == main;
    got.push_back(r);
  };
  web.Get(server.url("/hello"), {}, record);
  ASSERT_TRUE(StepUntil(world, [&] { return got.size() == 1; }));
  web.PostJson(server.url("/v2/game/auth"), R"({"gid":"tt_vobra4"})", {{"authorization", "tok"}}, 3.0f, record);
  ASSERT_TRUE(StepUntil(world, [&] { return got.size() == 2; }));
  web.PostForm(server.url("/fail"), {{"UUID", "u 1"}, {"Province", "浙江"}}, record);
  ASSERT_TRUE(StepUntil(world, [&] { return got.size() == 3; }));

  EXPECT_TRUE(onMain);
  EXPECT_TRUE(got[0].success());
  EXPECT_EQ(got[0].statusCode, 200);
  EXPECT_EQ(got[0].body, "hi");
  EXPECT_EQ(got[1].body, "posted");
  EXPECT_EQ(got[2].result, WebResult::ProtocolError);
  EXPECT_EQ(got[2].statusCode, 500);
  EXPECT_EQ(got[2].body, "bad");

  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_NE(reqs[1].find("POST /v2/game/auth HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(reqs[1].find("\r\nContent-Type: application/json;charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(reqs[1].find("\r\nauthorization: tok\r\n"), std::string::npos);
  EXPECT_EQ(reqs[1].find("Expect:"), std::string::npos);
  EXPECT_EQ(reqs[1].substr(reqs[1].size() - 19), R"({"gid":"tt_vobra4"})");
  EXPECT_NE(reqs[2].find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
  EXPECT_EQ(reqs[2].substr(reqs[2].find("\r\n\r\n") + 4), "UUID=u%201&Province=%E6%B5%99%E6%B1%9F");
}

TEST(WebCurl, SilentServerTimesOut) {
  LoopbackServer server([](const std::string&) { return std::string(); });
  World world;
  std::vector<WebResponse> got;
  world.GetService<WebRequests>().PostJson(server.url("/v2/game/login"), "{}", {}, 0.2f,
                                           [&](const WebResponse& r) { got.push_back(r); });
  ASSERT_TRUE(StepUntil(world, [&] { return !got.empty(); }));
  EXPECT_FALSE(got[0].success());
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  EXPECT_TRUE(got[0].timedOut);
}

TEST(WebCurl, RefusedConnectionIsAConnectionError) {
  // A port that was just free: nothing listens there.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);

  World world;
  std::vector<WebResponse> got;
  world.GetService<WebRequests>().Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", {},
                                      [&](const WebResponse& r) { got.push_back(r); });
  ASSERT_TRUE(StepUntil(world, [&] { return !got.empty(); }));
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  EXPECT_FALSE(got[0].timedOut);
  EXPECT_FALSE(got[0].error.empty());
}

TEST(WebCurl, OnlyWebProtocolsAreAllowed) {
  World world;
  std::vector<WebResponse> got;
  world.GetService<WebRequests>().Get("file:///etc/passwd", {}, [&](const WebResponse& r) { got.push_back(r); });
  ASSERT_TRUE(StepUntil(world, [&] { return !got.empty(); }));
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  EXPECT_EQ(got[0].body, "");
}

TEST(WebCurl, DestroyingTheWorldWithARequestInFlightIsClean) {
  LoopbackServer server([](const std::string&) { return std::string(); });
  int calls = 0;
  {
    World world;
    world.GetService<WebRequests>().Get(server.url("/slow"), {}, [&](const WebResponse&) { ++calls; });
    // Wait until the request is at the server, so it is truly in flight.
    ASSERT_TRUE(StepUntil(world, [&] { return !server.requests().empty(); }));
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
