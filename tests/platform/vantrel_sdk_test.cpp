/*
 * Checks the back-end client against the loopback server: the authorisation that brings a token
 * and a secret, the login that uses both, and the AES encryption of the login's "_data".
 * Authorisation has to succeed first, since the login sends the token as a header and takes its
 * key from the secret. A good login writes user_id and channel in VantrelConfig, which are static
 * and outlast a test, so SetUp resets them. Answers come through callbacks while frames are
 * stepped.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "network_fixture.h"
#include "platform/vantrel_sdk.h"

using namespace engine;
using namespace platform_test;

namespace {

constexpr const char* kToken = "tok-backend-77";
// Longer than a key on purpose: the first 16 characters, 0123456789abcdef, are the AES key and the
// tail must have no effect.
constexpr const char* kSecret = "0123456789abcdefTAIL-of-secret";

// Decrypts "_data" with the openssl tool, the way the back end reads it.
std::string OpensslDecrypt(const std::string& base64, const std::string& key16) {
  std::string hex;
  // The tool's -K option takes the key as hex, two digits a byte: "0" becomes 30. The unsigned
  // type keeps bytes above 0x7f from widening to negative numbers, which would print more than two
  // digits.
  for (unsigned char c : key16) {
    char b[3];
    std::snprintf(b, sizeof b, "%02x", c);
    hex += b;
  }
  // The process id keeps test runs side by side out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("colourbus_aes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the text is on disk before the tool
  // reads it.
  std::ofstream(dir / "in") << base64;
  // -A reads the base64 as a single line, and -K gives the raw key, with no password or salt
  // involved.
  std::string cmd = "openssl enc -d -aes-128-ecb -base64 -A -K " + hex + " -in '" + (dir / "in").string() +
                    "' -out '" + (dir / "out").string() + "' 2>/dev/null";
  // Stays empty if the tool fails, so the caller's comparison fails too.
  std::string plain;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(dir / "out");
    std::stringstream ss;
    ss << in.rdbuf();
    plain = ss.str();
  }
  std::filesystem::remove_all(dir);
  return plain;
}

class Vantrel : public NetworkWorld {
 protected:
  void SetUp() override {
    // Has to come first: it creates the world and points the back-end address at the test server.
    NetworkWorld::SetUp();
    VantrelConfig::user_id = 1;
    VantrelConfig::channel.clear();
    sdk = VantrelSDK::Inst();
    // The 16 key characters are listed on their own as well, so a log line with the key but
    // without its tail is caught.
    secrets = {kToken, kSecret, "0123456789abcdef", "login-code-5", "anon-code-6"};
  }
  void Authorize() {
    server.Reply({.path = "/v2/game/auth", .body = std::string(R"({"data":{"token":")") + kToken +
                                                    R"(","secret":")" + kSecret + R"("}})",
                  .times = 1});
    // Empty until the callback runs, which tells "no answer yet" from an answer of false.
    std::optional<bool> done;
    sdk->Authorization([&](bool ok) { done = ok; });
    ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(*done);
  }
  // Returns nullopt if no answer came in time, so a test that expects false does not pass on
  // silence.
  std::optional<bool> LoginAndWait(const std::optional<VantrelLoginInfo>& info) {
    std::optional<bool> done;
    sdk->Login(info, [&](bool ok) { done = ok; });
    StepUntil([&] { return done.has_value(); });
    return done;
  }
  VantrelSDK* sdk = nullptr;
};

// Without host codes the login identifies the player by the current user_id, the 1 from SetUp, and
// the reply then replaces it with 42.
TEST_F(Vantrel, AuthorizationThenAnonymousLoginOnTheWire) {
  Authorize();
  server.Reply({.path = "/v2/game/login", .body = R"({"data":{"user_id":42,"channel":"douyin"}})"});
  EXPECT_EQ(LoginAndWait(std::nullopt), true);
  EXPECT_EQ(VantrelConfig::user_id, 42);
  EXPECT_EQ(VantrelConfig::channel, "douyin");
  EXPECT_TRUE(log.Has(LogLevel::Info, "vantrel后台登录成功！"));

  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, R"({"gid":"tt_vobra4"})");
  // No token exists before the first reply, so this request must go out without the header.
  EXPECT_EQ(requests[0].headers.count("authorization"), 0u);
  EXPECT_EQ(requests[0].headers["content-type"], "application/json;charset=utf-8");

  auto body = VantrelSDK::Json::parse(requests[1].body);
  // The keys are compared in order, so the Json type has to keep the order in which they were
  // written.
  std::vector<std::string> keys;
  for (auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"gid", "scene", "uid", "_data"}));
  EXPECT_EQ(requests[1].headers["authorization"], kToken);
  std::string data = body["_data"];
  EXPECT_EQ(data.size() % 4, 0u);
  // "_data" is the encrypted text of the body as it stood before "_data" was added.
  EXPECT_EQ(OpensslDecrypt(data, std::string(kSecret, 16)), R"({"gid":"tt_vobra4","scene":"","uid":1})");
}

TEST_F(Vantrel, LoginWithHostCodesSendsThemInOrderAndLogsNeither) {
  Authorize();
  server.Reply({.path = "/v2/game/login", .body = R"({"data":{"user_id":7,"channel":"c"}})"});
  EXPECT_EQ(LoginAndWait(VantrelLoginInfo{"login-code-5", "anon-code-6", true}), true);
  auto body = VantrelSDK::Json::parse(server.Requests().back().body);
  std::vector<std::string> keys;
  for (auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"gid", "scene", "code", "anonymous_code", "_data"}));
  EXPECT_EQ(OpensslDecrypt(body["_data"], std::string(kSecret, 16)),
            R"({"gid":"tt_vobra4","scene":"","code":"login-code-5","anonymous_code":"anon-code-6"})");
  EXPECT_TRUE(log.Has(LogLevel::Info, "字节平台登录信息code："));
}

// user_id and channel change together or not at all: the "no channel" reply has a good user_id of
// 9, yet 5 stays. A text "9" is not converted, and a 502 fails even with a complete body.
TEST_F(Vantrel, FailedLoginsReportFailureAndKeepTheOldValues) {
  Authorize();
  VantrelConfig::user_id = 5;
  VantrelConfig::channel = "kept";
  struct Case {
    const char* name;
    test_support::ServedReply reply;
  };
  const Case cases[] = {
      {"no data", {.body = R"({"code":0})"}},
      {"not JSON", {.body = "nope"}},
      {"user_id as text", {.body = R"({"data":{"user_id":"9","channel":"x"}})"}},
      {"no channel", {.body = R"({"data":{"user_id":9}})"}},
      {"error status", {.status = 502, .body = R"({"data":{"user_id":9,"channel":"x"}})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the previous case's reply, which answers the same path.
    server.ClearReplies();
    test_support::ServedReply r = c.reply;
    r.path = "/v2/game/login";
    server.Reply(r);
    EXPECT_EQ(LoginAndWait(std::nullopt), false);
    EXPECT_EQ(VantrelConfig::user_id, 5);
    EXPECT_EQ(VantrelConfig::channel, "kept");
  }
  EXPECT_FALSE(log.Contains("vantrel后台登录成功！"));
  EXPECT_TRUE(log.Contains("无返回数据！"));
}

TEST_F(Vantrel, ASilentBackEndTimesOutAsAFailure) {
  Authorize();
  server.Reply({.path = "/v2/game/login", .mode = "silent"});
  // The callback still has to run, with false, when no reply ever comes.
  sdk->requestTimeoutSeconds = 0.5f;  // the default is 3 s
  EXPECT_EQ(LoginAndWait(std::nullopt), false);
  EXPECT_EQ(VantrelConfig::user_id, 1);
  EXPECT_TRUE(log.Contains("v2/game/login请求error : "));
}

// Covers both ways to lack a key: no secret at all, and "short", whose 5 characters are fewer than
// the 16 needed. The login fails before any request is made.
TEST_F(Vantrel, WithoutAFullSecretNothingIsSent) {
  // No authorisation yet: there is no key.
  EXPECT_EQ(LoginAndWait(std::nullopt), false);
  server.Reply({.path = "/v2/game/auth", .body = R"({"data":{"token":"t","secret":"short"}})"});
  std::optional<bool> done;
  sdk->Authorization([&](bool ok) { done = ok; });
  ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
  EXPECT_EQ(LoginAndWait(std::nullopt), false);
  ASSERT_EQ(server.Requests().size(), 1u);  // only the authorisation went out
  EXPECT_EQ(server.Requests()[0].path(), "/v2/game/auth");
}

// The JSON library's dump throws on text that is not UTF-8 by default, so a bad code from the host
// has to end in the normal failure callback instead.
TEST_F(Vantrel, HostLoginCodesThatAreNotUtf8FailWithoutAnException) {
  Authorize();
  server.Reply({.path = "/v2/game/login", .body = R"({"data":{"user_id":7,"channel":"c"}})"});
  // The second case splits its literal because a hex escape runs on over hex digits: the "c" of
  // "code" would otherwise join \xaf.
  const VantrelLoginInfo cases[] = {
      {"login-code-5\xff", "anon-code-6", true},   // a stray byte
      {"login-code-5", "anon-\xc0\xaf" "code-6", true},  // an overlong "/"
      {"\xed\xa0\x80", "anon-code-6", true},        // a surrogate
      {"login-code-5\xe6\xb5", "anon-code-6", true},  // cut off inside a character
  };
  int failures = 0;
  for (const VantrelLoginInfo& c : cases) {
    SCOPED_TRACE(c.code + " / " + c.anonymousCode);
    EXPECT_EQ(LoginAndWait(c), false);
    // The running count demands just one more line for each case.
    EXPECT_EQ(log.Count("v2/game/login请求error : a text of the request is not UTF-8; nothing sent"), ++failures);
  }
  EXPECT_EQ(VantrelConfig::user_id, 1);
  ASSERT_EQ(server.Requests().size(), 1u);  // the authorisation only
  // A code in Chinese is UTF-8 and goes out.
  EXPECT_EQ(LoginAndWait(VantrelLoginInfo{"登录-code-5", "anon-code-6", true}), true);
  EXPECT_EQ(server.Requests().size(), 2u);
}

// The secret is usable here but the token is a number, and one bad field is enough to stay
// unauthorised.
TEST_F(Vantrel, AnAuthorizationReplyWithoutTextTokenAndSecretChangesNothing) {
  server.Reply({.path = "/v2/game/auth", .body = R"({"data":{"token":5,"secret":"0123456789abcdefXX"}})"});
  std::optional<bool> done;
  sdk->Authorization([&](bool ok) { done = ok; });
  ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
  EXPECT_FALSE(*done);
  EXPECT_FALSE(sdk->authorized());
}

// Equal input gives equal text because ECB uses no random start value. The last check expects 24
// characters: padding makes 16 bytes of an empty body, and base64 writes them as 6 groups of 4.
TEST(VantrelAes, SameInputSameTextAndShortKeysRefused) {
  auto a = VantrelSDK::EncryptByAES(R"({"gid":"tt_vobra4"})", "0123456789abcdefMORE");
  auto b = VantrelSDK::EncryptByAES(R"({"gid":"tt_vobra4"})", "0123456789abcdefOTHER");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, *b);  // only the first 16 characters are the key
  EXPECT_EQ(a->size() % 4, 0u);
  EXPECT_EQ(a->find('\n'), std::string::npos);
  EXPECT_EQ(VantrelSDK::EncryptByAES("x", "0123456789abcde"), std::nullopt);
  // This key has 16 characters but 17 bytes, as é takes two in UTF-8, and AES-128 needs exactly 16
  // bytes.
  EXPECT_EQ(VantrelSDK::EncryptByAES("x", "0123456789abcdé0"), std::nullopt);
  // An empty body still pads to one block.
  EXPECT_EQ(VantrelSDK::EncryptByAES("", "0123456789abcdef")->size(), 24u);
}

}  // namespace
