// Every platform client with plain-HTTP addresses for every server: nothing
// reaches the listener there, each client's failure path runs, and the reason
// is logged once, however often the client asks.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "network_fixture.h"
#include "platform/sdk_optimized_ad.h"
#include "platform/vantrel_sdk.h"
#include "platform/web_request.h"
#include "platform/wei_xin_login_mono.h"
#include "support/plain_http_listener.h"

using namespace engine;
using namespace platform_test;

namespace {

class PlainHttpServers : public NetworkWorld {
 protected:
  void SetUp() override {
    NetworkWorld::SetUp();
    ASSERT_TRUE(plain.ok());
    NetworkSettings& s = web().settings();
    s.rankServer = s.backend = s.dataServer = plain.base();
    secrets = {"app-secret-7", "wx-code-8"};
  }
  test_support::PlainHttpListener plain;
};

TEST_F(PlainHttpServers, NoClientSendsAndEachSaysWhyOnce) {
  auto* utility = GameObject::Create("Web")->AddComponent<SDKCore::Runtime::Scripts::Tools::webRequest::WebRequest>();
  auto* login = GameObject::Create("Login")->AddComponent<WXSDKCore::WeiXInLoginMono>();
  auto* pacing = GameObject::Create("Pacing")->AddComponent<Orlen::SDK_OptimizedAD>();
  VantrelSDK* backend = VantrelSDK::Inst();
  int failed = 0;  // failure paths run
  struct Client {
    const char* name;
    std::string address;  // as the one log line shows it
    std::function<void()> ask;
  };
  const std::string base = plain.base();
  const Client clients[] = {
      {"back end", base + "v2/game/auth", [&] { backend->Authorization([&](bool ok) { failed += !ok; }); }},
      {"WeChat login", base + "tarnwick_rank/rank/wxcode2Session",
       [&] { login->OnSucessLogin("wx-app", "app-secret-7", "wx-code-8"); }},
      {"ad rules", base + "GameServerData/Quorrin/WeChat/WXTest/ad_configuration.xml", [&] { pacing->FetchAdConfig(); }},
      {"web utility", base + "tool/get",
       [&] { utility->RequestGet(base + "tool/get?k=1", [&](const WebResponse& r) { failed += r.refused; }); }},
  };
  for (const Client& c : clients) {
    SCOPED_TRACE(c.name);
    LogCapture lines;
    int before = failed;
    int fails = lines.Count("数据拉取失败");
    c.ask();
    c.ask();
    // Until both are answered: had they gone out, the listener would have seen them by then.
    ASSERT_TRUE(StepUntil([&] { return web().inFlight() == 0; }));
    world().Run(3);
    const std::string said = "WebRequests: rankServer/backend/dataServer is not an https address (" + c.address +
                             "); nothing is sent to it";
    EXPECT_TRUE(lines.Has(LogLevel::Error, said)) << said;
    EXPECT_EQ(lines.Count("nothing is sent to it"), 1);
    EXPECT_EQ(lines.Count("not an https address"), std::string(c.name) == "back end" ? 3 : 1)
        << "the back end's own line for each failed request names the reason too";
    if (std::string(c.name) == "WeChat login") {
      EXPECT_EQ(lines.Count("数据拉取失败"), fails + 1);  // the newer ask only
    } else if (std::string(c.name) != "ad rules") {
      EXPECT_EQ(failed, before + 2);
    }
  }
  EXPECT_FALSE(pacing->isActiveIntertVideo);  // the rules stay as they were
  EXPECT_FALSE(backend->authorized());
  EXPECT_EQ(plain.connections(), 0);
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
