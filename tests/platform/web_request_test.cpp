/*
 * Runs the WebRequest component against the loopback HTTPS server and checks what it hands to the
 * callback and what it logs, and separately checks its time stamp. Each test sets the server's
 * reply before asking, Record adds every response to got, and StepUntil steps frames until the
 * expected number is there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "network_fixture.h"
#include "platform/web_request.h"

using namespace engine;
using namespace platform_test;
using SDKCore::Runtime::Scripts::Tools::webRequest::WebRequest;

namespace {

class WebRequestUtility : public NetworkWorld {
 protected:
  void SetUp() override {
    NetworkWorld::SetUp();
    tool = GameObject::Create("Web")->AddComponent<WebRequest>();
    secrets = {"body-private-4"};
  }
  std::vector<WebResponse> got;
  // The callback holds a pointer to the fixture, so tests wait for their responses before they
  // end.
  WebRequest::Complete Record() {
    return [this](const WebResponse& r) { got.push_back(r); };
  }
  WebRequest* tool = nullptr;
};

// The private text is in both the query and the body. The log line shows the address without its
// query and only the body's size, 14 bytes, and it is Info because a 500 is still a reply.
TEST_F(WebRequestUtility, AnErrorStatusIsAReplyLoggedByStatusAndSize) {
  server.Reply({.path = "/a", .status = 500, .body = "body-private-4"});
  tool->RequestGet(server.url("/a?key=body-private-4"), Record());
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].statusCode, 500);
  EXPECT_EQ(got[0].body, "body-private-4");
  EXPECT_TRUE(log.Has(LogLevel::Info, server.url("/a") + ": status 500, 14 bytes"));
}

TEST_F(WebRequestUtility, AReplyRefusedForItsSizeSaysSo) {
  // 2 << 20 is 2 MiB, twice the limit. The status is still 200, so only the result tells the
  // caller of the refusal.
  server.Reply({.path = "/big", .mode = "big", .size = 2 << 20});
  tool->RequestGet(server.url("/big"), Record());
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].result, WebResult::DataProcessingError);
  EXPECT_TRUE(log.Has(LogLevel::Warning, server.url("/big") + ": status 200, refused: the reply is larger than 1 MiB"));
}

TEST_F(WebRequestUtility, PostsGoOutAsGiven) {
  server.Reply({.path = "/", .body = "ok"});
  tool->RequestPost(server.url("/json"), "", Record());
  tool->RequestPost(server.url("/form"), WebFields{{"UUID", "u 1"}}, Record());
  ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // Both posts are under way together and may arrive in either order, so they are told apart by
  // path.
  for (auto& r : requests) {
    EXPECT_EQ(r.method, "POST");
    if (r.path() == "/json") {
      EXPECT_EQ(r.body, "");
      EXPECT_EQ(r.headers["content-type"], "application/json;charset=utf-8");
    } else {
      // The space goes out as %20, not as a plus sign.
      EXPECT_EQ(r.body, "UUID=u%201");
      EXPECT_EQ(r.headers["content-type"], "application/x-www-form-urlencoded");
    }
  }
}

TEST_F(WebRequestUtility, ASilentServerEndsInAConnectionErrorLine) {
  server.Reply({.path = "/", .mode = "silent"});
  tool->timeoutSeconds = 0.5f;
  tool->RequestGet(server.url("/quiet"), Record());
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got[0].result, WebResult::ConnectionError);
  EXPECT_TRUE(got[0].timedOut);
  // Asserted because back() on an empty list is undefined.
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, LogLevel::Error);
}

TEST(WebRequestTimeStamp, SecondsSince1970InUtcWhateverTheZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may overwrite the text getenv points to; afterwards old only tells
  // whether TZ was set.
  std::string saved = old ? old : "";
  // Shanghai is 8 hours ahead of UTC, so a stamp made from local time would be 28800 s off and
  // miss the range between before and after.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  long long before = static_cast<long long>(std::time(nullptr));
  long long stamp = std::stoll(WebRequest::GetTimeStamp());
  long long after = static_cast<long long>(std::time(nullptr));
  // The zone belongs to the whole process, so it is put back before the checks. An unset TZ is
  // unset again, since an empty one would mean UTC instead of the system's zone.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
}

}  // namespace
