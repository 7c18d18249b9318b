#pragma once
// A World with a fresh preference folder whose servers are all one loopback
// HTTPS test server, a capture of the log, and a check at the end that no
// line of it holds any of the private texts the test used.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/web.h"
#include "support/https_test_server.h"

namespace platform_test {

class NetworkWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_net_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::EngineConfig config;
    config.dataDir = dir_;
    world_ = std::make_unique<engine::World>(config);
    ASSERT_TRUE(server.ok()) << server.error();
    engine::NetworkSettings& s = web().settings();
    s.caFile = test_support::HttpsTestServer::CaFile();
    s.rankServer = s.backend = s.dataServer = server.base();
    s.timeoutSeconds = 1;
  }
  void TearDown() override {
    world_.reset();
    for (auto& line : log.lines())
      for (auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  engine::World& world() { return *world_; }
  engine::WebRequests& web() { return world_->GetService<engine::WebRequests>(); }
  // Steps frames until done() or about ten seconds have passed.
  bool StepUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
      world_->Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  engine::LogCapture log;
  test_support::HttpsTestServer server;
  std::vector<std::string> secrets;  // texts no log line may hold

 private:
  std::string dir_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace platform_test
