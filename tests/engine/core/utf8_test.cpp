#include <gtest/gtest.h>

#include <string>

#include "engine/assets/json_records.h"
#include "engine/core/utf8.h"

namespace {

TEST(Utf8, WellFormedTextOnly) {
  const struct {
    std::string text;
    bool ok;
  } cases[] = {
      {"", true},
      {"plain ascii", true},
      {"江西 ü €", true},
      {"\xf0\x9f\x9a\x8c", true},        // a bus, four bytes
      {"\xf4\x8f\xbf\xbf", true},        // U+10FFFF
      {"\xff", false},                   // never a UTF-8 byte
      {"\x80", false},                   // a continuation without a lead
      {"\xe6\xb5", false},               // cut off
      {"\xc0\xaf", false},               // overlong "/"
      {"\xe0\x80\xaf", false},           // overlong "/" in three bytes
      {"\xed\xa0\x80", false},           // a surrogate
      {"\xf4\x90\x80\x80", false},       // above U+10FFFF
      {"a\xc3(b", false},                // a lead followed by no continuation
      {std::string("a\0b", 3), true},    // NUL is a character
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsUtf8(c.text), c.ok) << ::testing::PrintToString(c.text);

  engine::Json good = {{"gid", "tt"}, {"list", {"江西", 1, nullptr}}};
  EXPECT_TRUE(engine::IsUtf8Json(good));
  engine::Json badValue = {{"code", {"ok", "\xff"}}};
  EXPECT_FALSE(engine::IsUtf8Json(badValue));
  engine::Json badKey = {{"\xc0\xaf", 1}};
  EXPECT_FALSE(engine::IsUtf8Json(badKey));
}

}  // namespace
