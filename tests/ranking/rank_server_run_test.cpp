// The built game against a loopback rank server: headless autoplay runs on a
// save that has a player id and no province yet, checked through the
// server's request log and the store the run leaves behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/core/engine.h"
#include "engine/net/web.h"
#include "support/https_test_server.h"
#include "support/plain_http_listener.h"

namespace {

namespace fs = std::filesystem;
using test_support::HttpsTestServer;
using test_support::ServedReply;
using test_support::ServerCert;

constexpr const char* kRankPath = "/tarnwick2/";

struct RunResult {
  int exitCode = -1;
  int results = 0;  // levels that came to a verdict
  int wins = 0;
  std::string output;
};

std::string Score(int points, const std::string& province) {
  return "POST addScoreByUUID " + engine::FormEncode({{"UUID", "u1"}, {"addScore", std::to_string(points)}, {"Province", province}});
}

class RankServerRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* b = std::getenv("COLOURBUS_TEST_BIN");
    ASSERT_NE(b, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
    bin_ = b;
    std::string tmpl = (fs::temp_directory_path() / "colourbus_rankrun_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    MakeAssets();
    engine::PreferenceStore store((dir_ / "data").string());
    store.SetString("UUID_USER", "u1");
    store.SetInt("LevelInfo", 2);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The game's own assets, but network time-outs of a second: a silent
  // server costs the run seconds, not minutes.
  void MakeAssets() {
    fs::path assets = dir_ / "assets";
    fs::create_directories(assets / "Network");
    for (auto& entry : fs::directory_iterator(engine::DefaultAssetsDir()))
      if (entry.path().filename() != "Network") fs::create_symlink(entry.path(), assets / entry.path().filename());
    std::ofstream(assets / "Network" / "NetworkSettings.json")
        << R"({"timeoutSeconds": 1, "connectTimeoutSeconds": 1, "lowSpeedSeconds": 1})";
  }

  RunResult Run(const HttpsTestServer& server, int levels) {
    return Run("--rank-server '" + server.base() + "' --ca-file '" + HttpsTestServer::CaFile() + "'", levels);
  }
  RunResult Run(const std::string& options, int levels) {
    fs::path out = dir_ / "out.txt";
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + bin_ + "' --headless --autoplay --seed 7" +
                      " --levels " + std::to_string(levels) + " --data-dir '" + (dir_ / "data").string() +
                      "' --assets '" + (dir_ / "assets").string() + "' " + options + " >'" + out.string() + "' 2>&1";
    RunResult r;
    r.exitCode = std::system(cmd.c_str());
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("level ", 0) != 0) continue;
      ++r.results;
      if (line.find(" win ") != std::string::npos) ++r.wins;
    }
    return r;
  }

  // "GET getUserByUUID?UUID=u1" or "POST addUser <body>" of every rank request the server saw.
  static std::vector<std::string> RankRequests(const HttpsTestServer& server) {
    std::vector<std::string> out;
    for (auto& r : server.Requests()) {
      if (r.target.rfind(kRankPath, 0) != 0) continue;
      std::string line = r.method + " " + r.target.substr(std::string(kRankPath).size());
      if (!r.body.empty()) line += " " + r.body;
      out.push_back(line);
    }
    return out;
  }

  // The points of the add-score requests that follow `from` in the log, each checked against the province.
  static int ScoreRequests(const std::vector<std::string>& requests, size_t from, const std::string& province,
                           std::vector<int>& points) {
    const std::string head = "POST addScoreByUUID ";
    for (size_t i = from; i < requests.size(); ++i) {
      int n = 0;
      for (int k = 1; k <= 1000 && !n; ++k)
        if (requests[i] == Score(k, province)) n = k;
      EXPECT_GT(n, 0) << "not an add-score for the stored province: " << requests[i];
      points.push_back(n);
    }
    return static_cast<int>(points.size());
  }

  std::string Province() { return engine::PreferenceStore((dir_ / "data").string()).GetString("PROVINCE_USER"); }
  // Levels saved as passed since the seeded level 2 (a level is saved when the player goes on).
  int Passed() { return engine::PreferenceStore((dir_ / "data").string()).GetInt("LevelInfo") - 2; }
  int Pending() { return engine::PreferenceStore((dir_ / "data").string()).GetInt("RANK_PENDING_SCORE"); }

  static void Answer(HttpsTestServer& server, const std::string& request, int status, const std::string& body) {
    server.Reply({.path = kRankPath + request, .status = status, .body = body});
  }

 private:
  std::string bin_;
  fs::path dir_;
};

// The end of a run's output: its last verdicts and errors.
std::string Tail(const std::string& output) { return output.substr(output.size() > 3000 ? output.size() - 3000 : 0); }


TEST_F(RankServerRunTest, ANewPlayerIsLookedUpRegisteredAndScoredInOrder) {
  HttpsTestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  Answer(server, "getScoreForAllProvinces", 200, "[]");
  Answer(server, "getUserByUUID", 200, "");
  Answer(server, "addUser", 200, "ok");
  Answer(server, "addScoreByUUID", 200, "null");

  RunResult run = Run(server, 3);
  ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
  EXPECT_EQ(run.results, 3);
  const std::string province = Province();
  ASSERT_FALSE(province.empty()) << "the picker's choice is stored";
  const std::vector<std::string> requests = RankRequests(server);
  const std::vector<std::string> first = {
      "GET getScoreForAllProvinces",
      "GET getUserByUUID?UUID=u1",
      "POST addUser " + engine::FormEncode({{"UUID", "u1"}, {"NickName", "用户001"}, {"Score", "0"}, {"Province", province}}),
  };
  ASSERT_GE(requests.size(), first.size() + 1) << ::testing::PrintToString(requests);
  EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 3), first);
  // One point per level saved once the province was chosen (the save before the picker earns none), one
  // report each; the last save's report may be cut off by the run's end, its point then waits.
  std::vector<int> points;
  ScoreRequests(requests, first.size(), province, points);
  for (int p : points) EXPECT_EQ(p, 1);
  const int earned = static_cast<int>(points.size()) + Pending();
  EXPECT_GE(earned, Passed() - 1);
  EXPECT_LE(earned, Passed());
  EXPECT_LE(Pending(), 1);
}

TEST_F(RankServerRunTest, AnUntrustedServerIsNeverServedAndItsPointsGoWithTheNextGoodRun) {
  int waiting = 0;
  std::string province;
  {  // a first level's save comes before the picker and earns nothing: three levels earn at least one point
    HttpsTestServer stranger(ServerCert::OtherCa);
    ASSERT_TRUE(stranger.ok()) << stranger.error();
    stranger.Reply({.path = "/", .body = "null"});
    RunResult run = Run(stranger, 3);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
    EXPECT_EQ(run.results, 3);
    EXPECT_TRUE(stranger.Requests().empty());
    province = Province();
    ASSERT_FALSE(province.empty());
    waiting = Pending();
    EXPECT_GT(waiting, 0);
    EXPECT_LE(waiting, Passed());
  }
  HttpsTestServer server;
  ASSERT_TRUE(server.ok()) << server.error();
  Answer(server, "getScoreForAllProvinces", 200, "[]");
  Answer(server, "addScoreByUUID", 200, "null");
  // Three results, so that the first report's answer comes back before the run ends.
  RunResult run = Run(server, 3);
  ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
  const std::vector<std::string> requests = RankRequests(server);
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0], "GET getScoreForAllProvinces");
  EXPECT_EQ(requests[1], Score(waiting + 1, province)) << "the waiting points go with the first report";
  EXPECT_LE(Pending(), 1);  // at most the last save's point, its report cut off by the run's end
}

TEST_F(RankServerRunTest, PlainHttpServersAreNeverReachedAndTheRunSaysWhyOnce) {
  test_support::PlainHttpListener plain;
  ASSERT_TRUE(plain.ok());
  for (const char* host : {"weixin", "tiktok"}) {
    SCOPED_TRACE(host);
    const std::string u = "'" + plain.base() + "'";
    RunResult run = Run("--host " + std::string(host) + " --rank-server " + u + " --backend " + u + " --data-server " + u, 2);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
    EXPECT_EQ(run.results, 2);
    size_t lines = 0;
    for (size_t at = run.output.find("nothing is sent to it"); at != std::string::npos;
         at = run.output.find("nothing is sent to it", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1u) << Tail(run.output);
    EXPECT_NE(run.output.find("[error] WebRequests: rankServer/backend/dataServer is not an https address (" +
                              plain.base() + "tarnwick2/getScoreForAllProvinces); nothing is sent to it"),
              std::string::npos)
        << Tail(run.output);
  }
  EXPECT_EQ(plain.connections(), 0);
}

// Replies that say nothing good change nothing stored: the picker's choice
// stays, no registration follows, the points wait.
TEST_F(RankServerRunTest, RepliesThatSayNothingGoodChangeNothingStored) {
  const struct {
    const char* name;
    ServedReply lookup;
    ServedReply score;
    bool pointsWait;
  } cases[] = {
      {"server error", {.status = 500, .body = R"({"uuid":"u1","province":"上海"})"},
       {.status = 500, .body = R"({"province":{"id":1,"name":"上海","totalScore":9}})"}, true},
      {"a province outside the list", {.body = R"({"uuid":"u1","province":"火星"})"}, {.body = "null"}, false},
      {"silence", {.mode = "silent"}, {.mode = "silent"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();  // a fresh save for each case
    SetUp();
    HttpsTestServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    ServedReply lookup = c.lookup, score = c.score;
    lookup.path = std::string(kRankPath) + "getUserByUUID";
    score.path = std::string(kRankPath) + "addScoreByUUID";
    server.Reply(lookup);
    server.Reply(score);
    server.Reply({.path = std::string(kRankPath) + "getScoreForAllProvinces", .status = c.score.status, .body = "[]",
                  .mode = c.score.mode});
    RunResult run = Run(server, 3);
    ASSERT_EQ(run.exitCode, 0) << Tail(run.output);
    EXPECT_EQ(run.results, 3);
    const std::string chosen = "autoplay: presses " + Province() + " on GameUI.TrombleSelectProvinceCanvasPanel";
    EXPECT_NE(run.output.find(chosen), std::string::npos) << "the stored province is the picker's choice";
    const std::vector<std::string> requests = RankRequests(server);
    EXPECT_NE(std::find(requests.begin(), requests.end(), "GET getUserByUUID?UUID=u1"), requests.end());
    for (auto& r : requests) EXPECT_EQ(r.find("POST addUser"), std::string::npos) << r;
    if (c.pointsWait) {
      EXPECT_GE(Pending(), 1);
      EXPECT_LE(Pending(), Passed());
    } else {
      EXPECT_LE(Pending(), 1);
    }
  }
}

}  // namespace
