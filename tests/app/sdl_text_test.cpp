// Text blocks as the renderers draw them: characters the font lacks, a name
// cut to one line, an outline ring.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/pixels.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_text.h"

using namespace engine;
using engine::sdl::TextBlock;
using engine::sdl::TextCache;
using engine::sdl::TextRequest;

namespace {

// One white span at 40 pixels. A wrap of 0 sets no width limit, so the text's natural size can
// serve as a yardstick for the limited requests.
TextRequest Request(const std::string& text, int wrap = 0, bool ellipsis = false) {
  TextRequest r;
  r.spans.push_back({text, Color::White()});
  r.pixelSize = 40;
  r.wrapWidth = wrap;
  r.ellipsis = ellipsis;
  return r;
}

// Counts the columns from x0 up to but not including x1 that hold at least one pixel more than
// about half opaque. The range is not clamped, so callers must keep it within the block's width.
int CoveredColumns(const TextBlock& b, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x)
    for (int y = 0; y < b.height; ++y)
      if (b.picture->rgba[(size_t(y) * size_t(b.width) + size_t(x)) * 4 + 3] > 128) {
        ++n;
        break;
      }
  return n;
}

TEST(TextCacheTest, AnEmojiIsDrawnFromTheFallbackFontOrLeftOut) {
  UseDummySdlDrivers();
  Log::SetConsole(false);
  const std::string withEmoji = "A\xF0\x9F\x9A\x8C\xEF\xB8\x8F" "B";  // A, bus, variation selector, B
  {
    TextCache plain(TextCache::kDefaultFont, "/nonexistent/font.ttf");
    // Started after the cache is made, so the message it finds has to come from one of the Get
    // calls.
    LogCapture log;
    const TextBlock* ab = plain.Get(Request("AB"));
    ASSERT_NE(ab, nullptr);
    const int abWidth = ab->width;
    const TextBlock* left = plain.Get(Request(withEmoji));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->width, abWidth) << "no font has the bus: left out, no empty box";
    EXPECT_TRUE(log.Contains("no fallback font")) << "said once";
  }
  // The part above needs no fallback font and has already run; only the drawing of the bus is
  // skipped.
  if (!std::filesystem::exists(TextCache::kFallbackFont)) GTEST_SKIP() << "fonts-symbola is not installed";
  TextCache cache;
  const int abWidth = cache.Get(Request("AB"))->width;
  const TextBlock* drawn = cache.Get(Request(withEmoji));
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(drawn->width, abWidth + 20) << "the bus takes its room";
  // Glyph pixels in the middle, where the bus stands between A and B.
  const int mid = drawn->width / 2;
  // Eight of the ten middle columns must hold ink, so a blank gap of the right width would not
  // pass.
  EXPECT_GE(CoveredColumns(*drawn, mid - 5, mid + 5), 8);
}

TEST(TextCacheTest, ANameCutToOneLineEndsInAnEllipsisWithinItsWidth) {
  UseDummySdlDrivers();
  TextCache cache;
  const std::string name = "超级无敌长名字的玩家与朋友们一起来玩";
  const int lineHeight = cache.Get(Request("超"))->height;
  const TextBlock* wrapped = cache.Get(Request(name, 300));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_GT(wrapped->height, lineHeight) << "without the cut it wraps";
  // Same text and width as the wrapped request, so the cache must tell the two apart by the
  // ellipsis flag.
  const TextBlock* cut = cache.Get(Request(name, 300, true));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->height, lineHeight) << "one line";
  EXPECT_LE(cut->width, 300);
  // At most 60 pixels may go unused, one and a half glyphs at this size.
  EXPECT_GT(cut->width, 240) << "as much of the name as fits";
  const TextBlock* fits = cache.Get(Request("短名", 300, true));
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->width, cache.Get(Request("短名"))->width) << "a name that fits stays whole";
  // The cut ends in "…": three dots along the middle of the last em.
  const TextBlock* dots = cache.Get(Request("…"));
  ASSERT_NE(dots, nullptr);
  // Looks at the cut's last columns, as wide as a lone ellipsis. The dots leave gaps between them,
  // so a quarter of the columns is enough.
  EXPECT_GE(CoveredColumns(*cut, cut->width - dots->width, cut->width), dots->width / 4);
}

TEST(TextCacheTest, AnOutlineRingsTheGlyphsInItsColour) {
  UseDummySdlDrivers();
  TextCache cache;
  TextRequest r = Request("开");
  const TextBlock* bare = cache.Get(r);
  ASSERT_NE(bare, nullptr);
  const int bareW = bare->width, bareH = bare->height;
  r.outlinePx = 3;
  r.outlineColor = {0.2f, 0.1f, 0.1f, 1};
  const TextBlock* ringed = cache.Get(r);
  ASSERT_NE(ringed, nullptr);
  EXPECT_EQ(ringed->pad, 3);
  // Three pixels of ring on the left and three on the right; the height grows likewise.
  EXPECT_EQ(ringed->width, bareW + 6);
  EXPECT_EQ(ringed->height, bareH + 6);
  int white = 0, dark = 0;
  for (size_t i = 0; i + 3 < ringed->picture->rgba.size(); i += 4) {
    const uint8_t* p = &ringed->picture->rgba[i];
    // Skips the empty ground and the softened edges, whose colours prove nothing.
    if (p[3] < 250) continue;
    if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
    // The ring's colour is about (51, 26, 26) in bytes, just under these limits.
    if (p[0] < 70 && p[1] < 40 && p[2] < 40) ++dark;
  }
  EXPECT_GT(white, 50) << "the glyph";
  EXPECT_GT(dark, white / 2) << "its ring";
}

}  // namespace
