/*
 * Parses a command line that names a rank server and a CA file, lays the result over settings that
 * already hold a backend, and checks that the backend survives; then checks that four network
 * flags are each refused without a value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

TEST(NetworkOptions, ServerOptionsOverrideTheSettings) {
  std::vector<std::string> args = {"colourbus", "--rank-server", "https://r.example:8443", "--ca-file", "/tmp/ca.pem"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  app::Options o;
  std::string error;
  ASSERT_TRUE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;

  engine::NetworkSettings s;
  s.backend = "https://from-settings.example";
  app::ApplyNetworkOptions(o, s);
  EXPECT_EQ(s.rankServer, "https://r.example:8443");
  EXPECT_EQ(s.caFile, "/tmp/ca.pem");
  EXPECT_EQ(s.backend, "https://from-settings.example");  // not given: kept

  // The count of 2 makes the flag the last argument, so nothing follows it to be read as its
  // value.
  for (const char* flag : {"--rank-server", "--backend", "--data-server", "--ca-file"}) {
    std::vector<std::string> bare = {"colourbus", flag};
    std::vector<char*> bareArgv;
    for (auto& a : bare) bareArgv.push_back(a.data());
    app::Options none;
    EXPECT_FALSE(app::ParseOptions(2, bareArgv.data(), none, error)) << flag;
  }
}

}  // namespace
