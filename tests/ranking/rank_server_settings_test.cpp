// Where rank requests go: the network settings' rank server, below "/tarnwick2/".
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/net/web.h"
#include "foundation/temp_data_world.h"
#include "ranking/rank_server_settings.h"

namespace {

// Checks how a server address turns into a request URL and which addresses count as having a host,
// then that Current() takes its values from the world's WebRequests settings. The first test
// builds RankServerSettings straight from a string, so it needs no world. The second runs in a
// world of its own and writes to the live settings object.
TEST(RankServerSettingsTest, AddressesAndWhichHostsCount) {
  const struct {
    const char* server;
    bool host;
    const char* url;  // of "addUser"
  } cases[] = {
      {"https://rank.example.net:8443", true, "https://rank.example.net:8443/tarnwick2/addUser"},
      {"https://rank.example.net:8443/", true, "https://rank.example.net:8443/tarnwick2/addUser"},
      {"https://127.0.0.1:9/tarnwick2/", true, "https://127.0.0.1:9/tarnwick2/addUser"},
      {"https://[::1]:8443", true, "https://[::1]:8443/tarnwick2/addUser"},
      {"https://rank.colourbus.invalid:8443", false, nullptr},
      {"https://user@RANK.Example.Invalid./x", false, nullptr},
      {"https://invalid", false, nullptr},
      {"https://invalid.example.net", true, "https://invalid.example.net/tarnwick2/addUser"},
      {"", false, nullptr},
      {"https://", false, nullptr},
      {"rank.example.net", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.server);
    RankServerSettings s{c.server, 10};
    EXPECT_EQ(s.HasHost(), c.host);
    // A null url marks a row without a host, for which no address is checked. The rows with and
    // without a closing slash expect the same URL, so joining must neither drop nor double it.
    if (c.url) {
      EXPECT_EQ(s.Url("addUser"), c.url);
    }
  }
}

class RankServerSettingsWorldTest : public TempDataWorld {};

TEST_F(RankServerSettingsWorldTest, TheRunsNetworkSettingsAreTheOneSource) {
  engine::NetworkSettings& net = world().GetService<engine::WebRequests>().settings();
  // A server named in the environment replaces the shipped address, so the placeholder is checked
  // just when the variable is unset.
  if (!std::getenv(engine::NetworkSettings::kRankServerEnv)) {
    EXPECT_FALSE(RankServerSettings::Current().HasHost()) << "the shipped address is a placeholder: "
                                                          << RankServerSettings::Current().rankServer;
  }
  net.rankServer = "https://rank.example.net:8443";
  net.timeoutSeconds = 1.5f;
  // Taken after both writes: values kept from an earlier Current() would fail here.
  RankServerSettings s = RankServerSettings::Current();
  EXPECT_EQ(s.rankServer, "https://rank.example.net:8443");
  EXPECT_FLOAT_EQ(s.requestTimeoutSeconds, 1.5f);
}

}  // namespace
