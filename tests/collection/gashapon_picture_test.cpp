// Item pictures over the real transport from a loopback data server: what is
// cached, when the cache answers, and what a bad reply leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "collection/collection_clock.h"
#include "collection/collection_types.h"
#include "collection/down_load_image_form_server.h"
#include "collection/tromble_gashapon_machine.h"
#include "engine/prefs/prefs.h"
#include "platform/network_fixture.h"
#include "support/plain_http_listener.h"

namespace {

// Names cow 3, the item most tests here ask for. The same pair makes the cache keys IMAGE_cow3 and
// DATE_IMAGE_cow3, so path, keys and the arguments in Ask() have to change together.
constexpr const char* kPath = "/GameServerData/Vexmoor/imgs/cow/3.png";

// Builds a one-colour picture of w by h pixels and encodes it. The cast truncates, so channels of
// 0 and 1 become exactly 0 and 255, and a decoded pixel can be compared with 1 without a
// tolerance.
std::string Png(int w, int h, engine::Color c) {
  engine::Texture t;
  t.width = w;
  t.height = h;
  for (int i = 0; i < w * h; ++i)
    for (float f : {c.r, c.g, c.b, c.a}) t.rgba.push_back(static_cast<uint8_t>(f * 255));
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(t.EncodePng(bytes));
  return std::string(bytes.begin(), bytes.end());
}

// Fixture with one machine, a clock the test moves by hand, and got_ as the single slot every
// fixture callback writes to. A test serves a reply, asks, then either has the sprite already or
// steps the world until it comes.
class GashaponPictureTest : public platform_test::NetworkWorld {
 protected:
  void SetUp() override {
    NetworkWorld::SetUp();
    RegisterCollectionTypes();
    machine_ = engine::GameObject::Create("Machine")->AddComponent<TrombleGashaponMachine>();
    now_ = *CollectionClock::Parse("2026-05-01 12:00:00");
    // The clock reads now_ at each call, so Advance() takes effect at once. The lambda holds this
    // fixture's pointer, which is why TearDown has to take it out again.
    CollectionClock::SetNow([this] { return now_; });
  }
  void TearDown() override {
    CollectionClock::SetNow({});
    NetworkWorld::TearDown();
  }

  engine::PreferenceStore& store() { return engine::PreferenceStore::Get(); }
  // Old replies go first, so the new picture replaces the last one for the path. PNG bytes are
  // binary, hence the base64 body.
  void Serve(const std::string& png) {
    server.ClearReplies();
    server.Reply({.path = kPath, .body64 = DownLoadImageFormServer::Base64Encode(png)});
  }
  // Asks for cow 3; true when the answer came inside the call.
  bool Ask() {
    // Without the reset, a sprite left from an earlier request would look like an answer given
    // inside this call.
    got_.reset();
    machine_->TryGetSprite(GashaponCollectType::cow, 3, [this](std::shared_ptr<engine::Sprite> s) { got_ = s; });
    return got_ != nullptr;
  }
  bool Arrived() { return StepUntil([this] { return got_ != nullptr; }); }
  // Counts over the whole test: ClearReplies() drops the replies but not the recorded requests, so
  // later checks expect 2 and then 3.
  int PictureRequests() {
    int n = 0;
    for (auto& r : server.Requests()) n += r.path() == kPath;
    return n;
  }
  // Two days become 172800 seconds; any fraction of a second is cut off.
  void Advance(double days) { now_ += std::chrono::seconds(static_cast<long>(days * 86400)); }

  TrombleGashaponMachine* machine_ = nullptr;
  CollectionClock::TimePoint now_;
  std::shared_ptr<engine::Sprite> got_;
};

TEST_F(GashaponPictureTest, ADownloadIsCachedWithItsDateAndThenAnsweredFromTheCache) {
  const std::string red = Png(4, 2, engine::Color{1, 0, 0, 1});
  Serve(red);
  EXPECT_FALSE(Ask());
  EXPECT_FALSE(store().HasKey("DATE_IMAGE_cow3"));  // renewed only after the download
  ASSERT_TRUE(Arrived());
  EXPECT_EQ(got_->texture->width, 4);
  EXPECT_EQ(got_->rect.width, 4);
  EXPECT_EQ(got_->pivot.x, 0);
  // The cache holds the bytes as they were served, in base64, not a picture encoded anew.
  EXPECT_EQ(store().GetString("IMAGE_cow3"), DownLoadImageFormServer::Base64Encode(red));
  EXPECT_EQ(store().GetString("DATE_IMAGE_cow3"), "2026-05-01 12:00:00");
  EXPECT_EQ(PictureRequests(), 1);
  EXPECT_TRUE(log.Contains("使用远程数据"));

  Advance(2);
  EXPECT_TRUE(Ask());  // fresh: from the cache, inside the call
  // The red pixel shows that the stored text was decoded again, since got_ was cleared by Ask().
  EXPECT_EQ(got_->texture->GetPixel(0, 0).r, 1);
  EXPECT_EQ(PictureRequests(), 1);
  EXPECT_TRUE(log.Contains("优先本地加载"));
}

TEST_F(GashaponPictureTest, AStalePictureShowsWhileTheNewOneComesAndStaysWhenItFails) {
  const std::string red = Png(2, 2, engine::Color{1, 0, 0, 1});
  const std::string blue = Png(2, 2, engine::Color{0, 0, 1, 1});
  Serve(red);
  // The result does not matter here; this first round only fills the cache with the red picture
  // dated 1 May.
  Ask();
  ASSERT_TRUE(Arrived());

  // Four days on, the server is gone: the old picture still shows, nothing changes.
  Advance(4);
  server.ClearReplies();
  server.Reply({.path = kPath, .status = 500, .body = "down"});
  // A stale copy does two things at once: it answers inside the call and still lets a request go
  // out, which the count of 2 below confirms.
  ASSERT_TRUE(Ask());
  EXPECT_EQ(got_->texture->GetPixel(0, 0).r, 1);
  // Both conditions are needed. The server can have recorded the request while its reply is still
  // on the way, and the store would then be checked too early.
  ASSERT_TRUE(StepUntil([&] { return PictureRequests() == 2 && web().inFlight() == 0; }));
  EXPECT_EQ(store().GetString("IMAGE_cow3"), DownLoadImageFormServer::Base64Encode(red));
  // The date stays old as well as the picture. Had a failure renewed it, the copy would count as
  // fresh and the next Ask() would send no request.
  EXPECT_EQ(store().GetString("DATE_IMAGE_cow3"), "2026-05-01 12:00:00");

  // Back again: the stale copy answers at once and the new one replaces it.
  Serve(blue);
  ASSERT_TRUE(Ask());
  ASSERT_TRUE(StepUntil([&] { return web().inFlight() == 0 && PictureRequests() == 3; }));
  EXPECT_EQ(store().GetString("IMAGE_cow3"), DownLoadImageFormServer::Base64Encode(blue));
  // 1 May plus the four days advanced: the new picture is stored with the time of its own
  // download.
  EXPECT_EQ(store().GetString("DATE_IMAGE_cow3"), "2026-05-05 12:00:00");
}

TEST_F(GashaponPictureTest, BadRepliesCacheNothingAndGiveThePlaceholder) {
  struct Case { const char* what; test_support::ServedReply reply; };
  // One row of 1025 pixels in a single colour makes a small file, so this case is about the
  // picture's dimensions and not the number of bytes, which the 5 MiB case (5 << 20 = 5242880)
  // covers.
  const std::string huge = Png(1025, 1, engine::Color{0, 1, 0, 1});
  const Case cases[] = {
      {"404 page", {.path = kPath, .status = 404, .body = "<html>not found</html>"}},
      {"5 MiB", {.path = kPath, .mode = "big", .size = 5 << 20}},
      {"not a PNG", {.path = kPath, .body = "GIF89a plainly not a png"}},
      {"too many pixels", {.path = kPath, .body64 = DownLoadImageFormServer::Base64Encode(huge)}},
  };
  for (const Case& c : cases) {
    server.ClearReplies();
    server.Reply(c.reply);
    // A capture for each case, so lines from the case before are not counted again.
    engine::LogCapture lines;
    EXPECT_FALSE(Ask()) << c.what;
    ASSERT_TRUE(Arrived()) << c.what;
    int said = 0;  // a failed download is logged once
    for (auto& line : lines.lines()) said += line.level != engine::LogLevel::Info;
    EXPECT_EQ(said, 1) << c.what;
    EXPECT_EQ(got_->name, TrombleGashaponMachine::PlaceholderSprite()->name) << c.what;
    // The cases also rely on this: a cached entry left by one of them could answer the next Ask()
    // inside the call.
    EXPECT_FALSE(store().HasKey("IMAGE_cow3")) << c.what;
    EXPECT_FALSE(store().HasKey("DATE_IMAGE_cow3")) << c.what;
  }
}

TEST_F(GashaponPictureTest, APlainHttpDataServerIsNotAskedAndThatIsSaidOnce) {
  // A data server that is not set at all is answered from the bundled pictures (below).
  test_support::PlainHttpListener plain;
  ASSERT_TRUE(plain.ok());
  // The second address has its scheme in capitals and a host name in place of base(), so
  // recognising plain HTTP must not depend on letter case. Inside the loop, server means this
  // string and hides the fixture's server.
  for (const std::string& server : {plain.base(), "HTTP://localhost:" + std::to_string(plain.port())}) {
    SCOPED_TRACE(server);
    web().settings().dataServer = server;
    engine::LogCapture lines;
    // A new item and a repeated one: the three requests together may log only one line above Info
    // for each address.
    for (int index : {3, 4, 3}) {
      got_.reset();
      machine_->TryGetSprite(GashaponCollectType::cow, index, [this](std::shared_ptr<engine::Sprite> s) { got_ = s; });
      ASSERT_TRUE(Arrived());
      EXPECT_EQ(got_->name, TrombleGashaponMachine::PlaceholderSprite()->name);
    }
    EXPECT_EQ(lines.Count("nothing is sent to it"), 1);
    int notInfo = 0;
    for (auto& line : lines.lines()) notInfo += line.level != engine::LogLevel::Info;
    EXPECT_EQ(notInfo, 1);
    EXPECT_FALSE(store().HasKey("DATE_IMAGE_cow3"));
  }
  // Steps on for a while, so that a connection opened late would still be counted.
  world().Run(30);
  EXPECT_EQ(plain.connections(), 0);
  EXPECT_EQ(PictureRequests(), 0);
}

TEST_F(GashaponPictureTest, ACachedCopyThatNoLongerDecodesIsFetchedAgain) {
  store().SetString("IMAGE_cow3", "not base64 at all!");
  // One hour before the fixture's noon, so the date alone would make the copy fresh. Only the
  // failed decoding can cause the request.
  store().SetString("DATE_IMAGE_cow3", "2026-05-01 11:00:00");
  Serve(Png(2, 2, engine::Color{0, 1, 0, 1}));
  EXPECT_FALSE(Ask());
  ASSERT_TRUE(Arrived());
  EXPECT_EQ(got_->texture->GetPixel(0, 0).g, 1);
  EXPECT_EQ(PictureRequests(), 1);
  EXPECT_TRUE(log.Contains("the cached copy does not decode"));
}

TEST_F(GashaponPictureTest, AReplyForAnAskerThatIsGoneIsDropped) {
  Serve(Png(2, 2, engine::Color{0, 1, 0, 1}));
  engine::GameObject* cell = engine::GameObject::Create("Cell");
  bool called = false;
  // The last argument ties the request to the cell. Destroying the cell drops the callback, though
  // the request itself still reaches the server.
  machine_->TryGetSprite(GashaponCollectType::cow, 3, [&](std::shared_ptr<engine::Sprite>) { called = true; }, cell);
  engine::Destroy(cell);
  ASSERT_TRUE(StepUntil([&] { return PictureRequests() == 1 && web().inFlight() == 0; }));
  // A few more frames after the transfer has ended, in case the callback would be delivered on a
  // later step.
  for (int i = 0; i < 3; ++i) world().Step(1.0f / 60);
  EXPECT_FALSE(called);
}

TEST_F(GashaponPictureTest, WithoutADataServerTheBundledPictureAnswersAndNothingIsAsked) {
  // The shipped settings name a placeholder; an empty or reserved address is no server either.
  for (const char* none : {"https://data.colourbus.invalid", "", "https://Data.Colourbus.INVALID./x"}) {
    web().settings().dataServer = none;
    // The loopback server has a picture ready, yet the request list must still be empty after the
    // loop.
    Serve(Png(2, 2, engine::Color{0, 1, 0, 1}));
    ASSERT_TRUE(Ask()) << none;  // inside the call
    auto bundled = DownLoadImageFormServer::LoadBundled("cow", "3");
    ASSERT_NE(bundled, nullptr);
    // Compares pointers: the sprite must use the very texture LoadBundled() returns, not an equal
    // copy.
    EXPECT_EQ(got_->texture, bundled) << none;
    EXPECT_EQ(got_->rect.width, bundled->width);
    EXPECT_FALSE(store().HasKey("IMAGE_cow3")) << none;  // it is on the device already
    EXPECT_FALSE(store().HasKey("DATE_IMAGE_cow3")) << none;
  }
  for (int i = 0; i < 5; ++i) world().Step(1.0f / 60);
  EXPECT_EQ(web().inFlight(), 0);
  EXPECT_TRUE(server.Requests().empty());

  // A fresh copy from a server configured before still comes first.
  const std::string red = Png(2, 2, engine::Color{1, 0, 0, 1});
  store().SetString("IMAGE_cow3", DownLoadImageFormServer::Base64Encode(red));
  store().SetString("DATE_IMAGE_cow3", "2026-05-01 11:00:00");
  ASSERT_TRUE(Ask());
  EXPECT_EQ(got_->texture->width, 2);
  // Stale, it gives way to the bundled picture.
  Advance(4);
  // With a server set, a stale copy is still shown while a new one loads. Without one nothing
  // newer can come, so the bundled picture wins.
  ASSERT_TRUE(Ask());
  EXPECT_EQ(got_->texture, DownLoadImageFormServer::LoadBundled("cow", "3"));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GashaponPictureTest, EveryCatalogueItemShipsAPictureOfItsOwn) {
  world().Step(1.0f / 60);  // the machine reads the shipped catalogue as it starts
  std::set<std::vector<uint8_t>> seen;
  int items = 0;
  for (int t = 0; t < kGashaponGroupCount; ++t) {
    std::vector<std::shared_ptr<GashaponUnLockData>>* page = nullptr;
    std::string title;
    ASSERT_TRUE(machine_->TryGetPageData(static_cast<GashaponCollectType>(t), page, title)) << t;
    for (const auto& item : *page) {
      const std::string type = GashaponTypeName(static_cast<GashaponCollectType>(t));
      auto picture = DownLoadImageFormServer::LoadBundled(type, std::to_string(item->gashaponData.index));
      ASSERT_NE(picture, nullptr) << type << item->gashaponData.index;
      EXPECT_LE(std::max(picture->width, picture->height), DownLoadImageFormServer::kMaxPictureSide);
      // insert() reports false when the same pixels are already in the set, which catches two
      // items sharing a picture under different indices.
      EXPECT_TRUE(seen.insert(picture->rgba).second) << type << item->gashaponData.index << " repeats another picture";
      ++items;
    }
  }
  // Six items in each group. The total also keeps the test from passing when the pages are empty
  // and the inner loop checks nothing.
  EXPECT_EQ(items, kGashaponGroupCount * 6);
}

TEST(GashaponBase64Test, RoundTripsAndRefusesBadText) {
  // Lengths 0 to 4 go through each form of padding. The last string needs its explicit length,
  // because it starts with a zero byte and would otherwise end there.
  for (std::string bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                            std::string("\x00\xff\x10\x80", 4)}) {
    std::string back;
    ASSERT_TRUE(DownLoadImageFormServer::Base64Decode(DownLoadImageFormServer::Base64Encode(bytes), back));
    EXPECT_EQ(back, bytes);
  }
  // The bytes 63 6F 77 split into the six-bit values 24, 54, 61 and 55, which are Y, 2, 9 and 3.
  EXPECT_EQ(DownLoadImageFormServer::Base64Encode("cow"), "Y293");
  std::string out;
  // In order: a length that is no multiple of four, too much padding, padding before a letter, a
  // character outside the alphabet, and data after the padding.
  for (const char* bad : {"abc", "a===", "ab=c", "a*cd", "ab==abcd"})
    EXPECT_FALSE(DownLoadImageFormServer::Base64Decode(bad, out)) << bad;
}

}  // namespace
