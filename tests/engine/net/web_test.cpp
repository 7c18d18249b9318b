/*
 * Drives WebRequests through a fake transport, so no network is used and each reply comes at a
 * frame the test chooses. A test first scripts a reply for part of an address or sets a default,
 * then sends, then steps the world; the step takes finished replies from the transport and runs
 * their callbacks. Record() collects what the callbacks saw, while fake.sent() shows what was
 * handed to the transport. The later tests cover what stops a callback: a destroyed owner, a
 * cancel, a new transport or the end of the world.
 */
#include "engine/net/web.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/assets/texture.h"
#include "engine/net/web_fake.h"

using namespace engine;

namespace {

// Stores the frame and the thread beside the response, because when and where a callback runs is
// as much under test as what it gets.
struct Reply {
  WebResponse response;
  int frame;
  std::thread::id thread;
};

class WebTest : public ::testing::Test {
 protected:
  // The callback holds a pointer to the fixture and writes to replies, which is destroyed before
  // the world. It must therefore not run while the world is going down.
  WebCallback Record() {
    return [this](const WebResponse& r) { replies.push_back({r, world.time().frameCount(), std::this_thread::get_id()}); };
  }

  World world;
  WebRequests& web = world.GetService<WebRequests>();
  // Installed while the fixture is built, before a test can send, so no request reaches a real
  // transport. It needs the world above it to exist.
  FakeWebTransport& fake = InstallFakeWebTransport(world);
  std::vector<Reply> replies;
};

TEST_F(WebTest, ReplyArrivesOnTheMainThreadAtTheNextFrame) {
  fake.Script("getScoreForAllProvinces", WebResponse::Reply(200, "null"));
  web.Get("https://rank.example/tarnwick2/getScoreForAllProvinces", {}, Record());
  EXPECT_TRUE(replies.empty());  // never inside the call
  EXPECT_EQ(web.inFlight(), 1);

  world.Step(1.0f / 60);
  ASSERT_EQ(replies.size(), 1u);
  // The world starts at frame 0, and the first step makes it 1.
  EXPECT_EQ(replies[0].frame, 1);
  EXPECT_EQ(replies[0].thread, std::this_thread::get_id());
  EXPECT_TRUE(replies[0].response.success());
  EXPECT_EQ(replies[0].response.statusCode, 200);
  EXPECT_EQ(replies[0].response.body, "null");
  EXPECT_EQ(web.inFlight(), 0);

  world.Run(3);
  EXPECT_EQ(replies.size(), 1u);  // delivered once
}

TEST_F(WebTest, ScriptedDelayCountsFrames) {
  // The delay counts extra frames on top of the usual one. Sent after frame 1, "fast" arrives at
  // frame 1 + 1 = 2 and "slow" at 1 + 1 + 3 = 5.
  fake.Script("slow", WebResponse::Reply(200, "late"), 3);
  fake.Script("fast", WebResponse::Reply(200, "early"));
  // Stepping once first shows that the delay runs from the moment of sending and not from the
  // start of the world.
  world.Step(1.0f / 60);  // frame 1
  web.Get("https://x.example/slow", {}, Record());
  web.Get("https://x.example/fast", {}, Record());
  world.Run(5);
  ASSERT_EQ(replies.size(), 2u);
  // In order of completion, not of sending.
  EXPECT_EQ(replies[0].response.body, "early");
  EXPECT_EQ(replies[0].frame, 2);
  EXPECT_EQ(replies[1].response.body, "late");
  EXPECT_EQ(replies[1].frame, 5);
}

TEST_F(WebTest, RequestsGoOutAsBuilt) {
  fake.SetDefault(WebResponse::Reply(200, "{}"));
  // A null callback is allowed: the request goes out and its reply is discarded.
  web.Get(WithQuery("https://rank.example/tarnwick2/getUserByUUID", {{"UUID", "u1"}}), {{"X-Trace", "1"}}, nullptr);
  web.PostJson("https://pub.example/v2/game/auth", R"({"gid":"tt_vobra4"})", {{"authorization", "tok"}}, 3.0f,
               nullptr);
  web.PostJson("https://pub.example/empty", "", {{"content-type", "text/plain"}}, 0, nullptr);
  web.PostForm("https://rank.example/tarnwick2/addScoreByUUID",
               {{"UUID", "u1"}, {"addScore", "1"}, {"Province", "浙江"}}, nullptr);

  auto& sent = fake.sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].request.method, "GET");
  EXPECT_EQ(sent[0].request.url, "https://rank.example/tarnwick2/getUserByUUID?UUID=u1");
  // The whole list is compared, so a header added behind the caller's back would fail here.
  EXPECT_EQ(sent[0].request.headers, (WebHeaders{{"X-Trace", "1"}}));
  EXPECT_EQ(sent[0].request.body, "");

  EXPECT_EQ(sent[1].request.method, "POST");
  EXPECT_EQ(sent[1].request.body, R"({"gid":"tt_vobra4"})");
  // The default content type comes first and the caller's headers follow in their order.
  EXPECT_EQ(sent[1].request.headers,
            (WebHeaders{{"Content-Type", "application/json;charset=utf-8"}, {"authorization", "tok"}}));
  EXPECT_EQ(sent[1].request.timeoutSeconds, 3.0f);

  // A content type the caller names (in any case) is kept; the body may be empty.
  EXPECT_EQ(sent[2].request.headers, (WebHeaders{{"content-type", "text/plain"}}));
  EXPECT_EQ(sent[2].request.body, "");

  EXPECT_EQ(sent[3].request.method, "POST");
  EXPECT_EQ(sent[3].request.body, "UUID=u1&addScore=1&Province=%E6%B5%99%E6%B1%9F");
  EXPECT_EQ(sent[3].request.headers, (WebHeaders{{"Content-Type", "application/x-www-form-urlencoded"}}));
  world.Step(1.0f / 60);
  // Requests without a callback must leave the count too, or it would only ever grow.
  EXPECT_EQ(web.inFlight(), 0);
}

TEST(WebEncoding, QueryAndFormText) {
  struct Case {
    WebFields fields;
    std::string want;
  };
  // No fields means no question mark, while an empty value keeps its "k=". In "a b&c=d" the & and
  // the = are escaped, since they would otherwise read as a second field. Names are escaped the
  // same way as values.
  const std::vector<Case> cases = {
      {{}, "https://h/p"},
      {{{"UUID", "u1"}}, "https://h/p?UUID=u1"},
      {{{"a", "1"}, {"b", "2"}}, "https://h/p?a=1&b=2"},
      {{{"name", "a b&c=d"}}, "https://h/p?name=a%20b%26c%3Dd"},
      {{{"safe", "A-z_0.9~"}}, "https://h/p?safe=A-z_0.9~"},
      {{{"k", ""}}, "https://h/p?k="},
      {{{"城", "杭州"}}, "https://h/p?%E5%9F%8E=%E6%9D%AD%E5%B7%9E"},
  };
  for (auto& c : cases) EXPECT_EQ(WithQuery("https://h/p", c.fields), c.want);
  // A bare plus sign would be read as a space by form decoders, so it has to become %2B.
  EXPECT_EQ(UrlEncode("/?#+%'\"\n"), "%2F%3F%23%2B%25%27%22%0A");
}

TEST_F(WebTest, FailuresAreReportedAsFailures) {
  struct Case {
    const char* name;
    WebResponse answer;
    WebResult want;
    long status;
    bool timedOut;
  };
  // Its result is never set to an error here, so WebRequests itself must turn the 404 into a
  // ProtocolError.
  WebResponse raw404;  // a transport only reports the status
  raw404.statusCode = 404;
  raw404.body = "not here";
  const std::vector<Case> cases = {
      {"ok", WebResponse::Reply(200, "fine"), WebResult::Success, 200, false},
      {"timeout", WebResponse::TimedOut(), WebResult::ConnectionError, 0, true},
      {"unreachable", WebResponse::ConnectionFailed("Could not resolve host"), WebResult::ConnectionError, 0, false},
      {"server error", WebResponse::Reply(500, "oops"), WebResult::ProtocolError, 500, false},
      {"not found", raw404, WebResult::ProtocolError, 404, false},
      {"redirect kept", WebResponse::Reply(304, ""), WebResult::Success, 304, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the list so that index 0 is the reply of the current case.
    replies.clear();
    fake.Script("", c.answer);
    web.PostJson("https://pub.example/v2/game/login", "{}", {}, 3.0f, Record());
    world.Step(1.0f / 60);
    ASSERT_EQ(replies.size(), 1u);
    const WebResponse& r = replies[0].response;
    EXPECT_EQ(r.result, c.want);
    EXPECT_EQ(r.success(), c.want == WebResult::Success);
    EXPECT_EQ(r.statusCode, c.status);
    EXPECT_EQ(r.timedOut, c.timedOut);
    // The error text is present exactly when the request failed, so callers can log it without a
    // further check.
    EXPECT_EQ(r.error.empty(), r.success());
  }
  // The list still holds the last case, the 304 with its empty body.
  EXPECT_EQ(replies[0].response.body, "");
}

TEST_F(WebTest, ProtocolErrorKeepsTheBody) {
  fake.Script("", WebResponse::Reply(500, "{\"msg\":\"down\"}"));
  web.Get("https://x.example/a", {}, Record());
  world.Step(1.0f / 60);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].response.body, "{\"msg\":\"down\"}");
  // The transport gave no text of its own here; this one is built from the status.
  EXPECT_EQ(replies[0].response.error, "HTTP 500");
}

TEST_F(WebTest, CallbackOfADestroyedOwnerIsDropped) {
  GameObject* alive = GameObject::Create("Alive");
  GameObject* doomed = GameObject::Create("Doomed");
  // The extra frame matters: Destroy takes effect at the end of frame 1, and the replies are due
  // at frame 2, when the doomed object is really gone.
  fake.SetDefault(WebResponse::Reply(200, "x"), 1);
  int aliveCalls = 0, doomedCalls = 0, unowned = 0;
  web.Get("https://x.example/1", {}, [&](const WebResponse&) { ++aliveCalls; }, alive);
  web.Get("https://x.example/2", {}, [&](const WebResponse&) { ++doomedCalls; }, doomed);
  // With no owner given there is nothing whose end could drop the callback.
  web.Get("https://x.example/3", {}, [&](const WebResponse&) { ++unowned; });
  Destroy(doomed);
  world.Run(3);
  EXPECT_EQ(aliveCalls, 1);
  EXPECT_EQ(doomedCalls, 0);
  EXPECT_EQ(unowned, 1);
  // The dropped reply still finishes its request; only the callback is left out.
  EXPECT_EQ(web.inFlight(), 0);
}

TEST_F(WebTest, CancelledRequestNeverCallsBack) {
  fake.SetDefault(WebResponse::Reply(200, "x"), 2);
  WebRequestId id = web.Get("https://x.example/1", {}, Record());
  web.Get("https://x.example/2", {}, Record());
  // An id of 0 cannot be mistaken for a real request.
  EXPECT_NE(id, 0u);
  web.Cancel(id);
  web.Cancel(12345);  // unknown: nothing happens
  world.Run(4);
  ASSERT_EQ(replies.size(), 1u);
  // Cancelling does more than forget the callback: the transport is told as well, so it can stop
  // the work.
  EXPECT_TRUE(fake.sent()[0].cancelled);
}

TEST_F(WebTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  fake.SetDefault(WebResponse::Reply(200, "x"));
  // Sent first and due in the same frame as the good one, so an exception that escaped would keep
  // the second callback from running.
  web.Get("https://x.example/bad", {}, [](const WebResponse&) { throw std::runtime_error("boom"); });
  web.Get("https://x.example/good", {}, Record());
  world.Step(1.0f / 60);
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Error, "WebRequests: the reply callback of https://x.example/bad threw: boom"));
}

// The second request is added while replies are being handed out, so that loop must cope with the
// request list changing under it. The first reply comes at frame 1 and the chained one at frame 2,
// which is why two frames are enough.
TEST_F(WebTest, CallbackMayStartTheNextRequest) {
  fake.SetDefault(WebResponse::Reply(200, "x"));
  int chained = 0;
  web.Get("https://x.example/auth", {}, [&](const WebResponse&) {
    web.PostJson("https://x.example/login", "{}", {}, 3.0f, [&](const WebResponse&) { ++chained; });
  });
  world.Run(2);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(fake.sent().size(), 2u);
}

TEST_F(WebTest, TextureDownloadGivesBytesAndTheDecodedPicture) {
  // Without a decoder the bytes still arrive.
  web.SetTextureDecoder(nullptr);
  fake.Script("a.png", WebResponse::Reply(200, "PNGDATA"));
  web.GetTexture("https://img.example/a.png", Record());
  world.Step(1.0f / 60);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].response.success());
  EXPECT_EQ(replies[0].response.body, "PNGDATA");
  // A missing decoder is no failure: the request succeeds and just the picture is absent.
  EXPECT_EQ(replies[0].response.texture, nullptr);

  web.SetTextureDecoder([](std::string_view bytes) -> std::shared_ptr<Texture> {
    if (bytes != "PNGDATA") return nullptr;
    auto t = std::make_shared<Texture>();
    t->width = t->height = 2;
    // Two by two pixels of four bytes each make 16.
    t->rgba.assign(16, 255);
    return t;
  });
  fake.Script("b.png", WebResponse::Reply(200, "PNGDATA"));
  fake.Script("c.png", WebResponse::Reply(200, "<html>"));
  fake.Script("d.png", WebResponse::Reply(404, "<html>"));
  web.GetTexture("https://img.example/b.png", Record());
  web.GetTexture("https://img.example/c.png", Record());
  web.GetTexture("https://img.example/d.png", Record());
  world.Step(1.0f / 60);
  ASSERT_EQ(replies.size(), 4u);
  ASSERT_NE(replies[1].response.texture, nullptr);
  EXPECT_EQ(replies[1].response.texture->width, 2);
  // The server said 200, but the decoder gave null, so the download is reported as failed instead
  // of as a success without a picture.
  EXPECT_EQ(replies[2].response.result, WebResult::DataProcessingError);
  EXPECT_EQ(replies[2].response.texture, nullptr);
  EXPECT_EQ(replies[3].response.result, WebResult::ProtocolError);  // not decoded
}

TEST(WebWorld, DestroyingTheWorldDropsRequestsInFlight) {
  // Declared outside the inner scope, so it can still be read, and still be written by a stray
  // callback, while the world is destroyed.
  int calls = 0;
  {
    World world;
    auto& fake = InstallFakeWebTransport(world);
    // The delay of ten frames outlasts the two that are run, so the request is still open at the
    // closing brace.
    fake.SetDefault(WebResponse::Reply(200, "x"), 10);
    world.GetService<WebRequests>().Get("https://x.example/1", {}, [&](const WebResponse&) { ++calls; });
    world.Run(2);
  }
  EXPECT_EQ(calls, 0);
}

TEST(WebWorld, ReplacingTheTransportCancelsWhatWasInFlight) {
  World world;
  auto& web = world.GetService<WebRequests>();
  auto& first = InstallFakeWebTransport(world);
  int calls = 0;
  web.Get("https://x.example/1", {}, [&](const WebResponse&) { ++calls; });
  // The answer now waits in the first transport, but no frame has run to deliver it. Replacing the
  // transport must drop even such a finished reply.
  EXPECT_TRUE(first.Answer(0, WebResponse::Reply(200, "x")));
  auto& second = InstallFakeWebTransport(world);
  EXPECT_EQ(web.inFlight(), 0);
  second.SetDefault(WebResponse::Reply(200, "y"));
  // The amounts tell the outcomes apart: 10 means just the new reply came, 11 that the old
  // callback ran too, and 100 or more that the new one got the wrong body.
  web.Get("https://x.example/2", {}, [&](const WebResponse& r) { calls += r.body == "y" ? 10 : 100; });
  world.Step(1.0f / 60);
  EXPECT_EQ(calls, 10);
}

}  // namespace
