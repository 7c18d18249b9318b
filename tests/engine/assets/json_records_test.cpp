/*
 * Checks how plain structs turn into JSON text and back. A struct lists its members once in
 * Serialize, and both directions go through that list: ToJson writes the members in its order,
 * while FromJson and ReadRecord fill the ones they find. Text that is not a record is refused as a
 * whole, whereas a single bad member is skipped and described.
 */
#include "engine/assets/json_records.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Seat {
  int row = 0;
  std::string colour;
  void Serialize(FieldVisitor& v) {
    Field(v, "row", row);
    Field(v, "colour", colour);
  }
  bool operator==(const Seat&) const = default;
};

// Modes travel as their number: Normal is 0, Black 1, Gold 2.
enum class Mode { Normal, Black, Gold };

// Members deliberately not in alphabetical order: the text must follow
// declaration order.
struct Board {
  int level = 1;
  float speed = 0.5f;
  bool locked = false;
  std::string title = "start";
  Vec3 origin{1, 2, 3};
  Color tint{1, 0, 0, 0.5f};
  Mode mode = Mode::Normal;
  // Starts non-empty so a test can tell a list that was kept from one that was emptied or
  // replaced.
  std::vector<int> counts = {9};
  std::vector<std::string> names;
  std::vector<float> weights;
  Seat first;
  std::vector<Seat> seats;
  std::vector<std::vector<int>> grid;

  void Serialize(FieldVisitor& v) {
    Field(v, "level", level);
    Field(v, "speed", speed);
    Field(v, "locked", locked);
    Field(v, "title", title);
    Field(v, "origin", origin);
    Field(v, "tint", tint);
    Field(v, "mode", mode);
    Field(v, "counts", counts);
    Field(v, "names", names);
    Field(v, "weights", weights);
    Field(v, "first", first);
    Field(v, "seats", seats);
    Field(v, "grid", grid);
  }
};

template <class T>
struct DataWrapper {
  T data;
  void Serialize(FieldVisitor& v) { Field(v, "data", data); }
};

TEST(JsonRecords, WritesCompactTextInDeclarationOrder) {
  Board b;
  b.names = {"红", "blue"};
  b.weights = {0.1f, 1.0f, -2.25f};
  b.first = {2, "green"};
  b.seats = {{1, "red"}, {3, "pink"}};
  b.grid = {{1, 2}, {}};
  b.mode = Mode::Gold;
  // Whole floats keep a decimal point (1.0) while ints have none, 0.1f comes out as 0.1 and not
  // with the longer digits of its double value, and non-ASCII text is written as it is, without
  // escapes.
  EXPECT_EQ(ToJson(b),
            R"({"level":1,"speed":0.5,"locked":false,"title":"start","origin":[1.0,2.0,3.0],)"
            R"("tint":[1.0,0.0,0.0,0.5],"mode":2,"counts":[9],"names":["红","blue"],)"
            R"("weights":[0.1,1.0,-2.25],"first":{"row":2,"colour":"green"},)"
            R"("seats":[{"row":1,"colour":"red"},{"row":3,"colour":"pink"}],"grid":[[1,2],[]]})");
}

TEST(JsonRecords, RoundTripsEveryKindOfMember) {
  Board b;
  b.level = -40;
  b.speed = 0.1f;
  b.locked = true;
  b.title = "quote \" and \\ slash";
  // 123456.79f needs eight significant digits, so text cut to six would not read back equal.
  b.origin = {0.3f, -1e-7f, 123456.79f};
  b.tint = {0.2f, 0.4f, 0.6f, 0.8f};
  b.mode = Mode::Black;
  b.counts = {1, 2, 3};
  b.names = {"a", ""};
  b.weights = {3.14159f, 1e30f};
  b.first = {7, "x"};
  b.seats = {{1, "r"}};
  b.grid = {{4}, {5, 6}};

  Board back;
  back.counts.clear();
  ASSERT_TRUE(FromJson(ToJson(b), back));
  EXPECT_EQ(back.level, b.level);
  EXPECT_EQ(back.speed, b.speed);  // exact: floats survive the text
  EXPECT_EQ(back.locked, b.locked);
  EXPECT_EQ(back.title, b.title);
  EXPECT_EQ(back.origin, b.origin);
  EXPECT_EQ(back.tint, b.tint);
  EXPECT_EQ(back.mode, b.mode);
  EXPECT_EQ(back.counts, b.counts);
  EXPECT_EQ(back.names, b.names);
  EXPECT_EQ(back.weights, b.weights);
  EXPECT_EQ(back.first, b.first);
  EXPECT_EQ(back.seats, b.seats);
  EXPECT_EQ(back.grid, b.grid);
}

TEST(JsonRecords, MissingMembersKeepTheirDefaults) {
  Board b;
  ASSERT_TRUE(FromJson(R"({"level":7,"seats":[{"colour":"red"}]})", b));
  EXPECT_EQ(b.level, 7);
  EXPECT_EQ(b.speed, 0.5f);
  EXPECT_EQ(b.title, "start");
  EXPECT_EQ(b.counts, std::vector<int>{9});  // an absent list is not emptied
  ASSERT_EQ(b.seats.size(), 1u);
  EXPECT_EQ(b.seats[0], (Seat{0, "red"}));
  EXPECT_EQ(b.tint, (Color{1, 0, 0, 0.5f}));
}

TEST(JsonRecords, InvalidTextIsFalseAndLeavesTheRecord) {
  const std::string cases[] = {
      "",
      "{",
      R"({"level":)",
      R"({"level":3,})",
      "[1,2,3]",  // not a record
      "null",
      "42",
      std::string("\x00\xff\xfe{\x01", 5),
      R"({"title":"bad \u12"})",
  };
  for (const auto& text : cases) {
    Board b;
    // One case sets level to 3 and breaks only at the trailing comma, so the text must be parsed
    // whole before a member is written; otherwise 3 would replace this 5.
    b.level = 5;
    EXPECT_FALSE(FromJson(text, b)) << text;
    EXPECT_EQ(b.level, 5) << text;
  }
}

TEST(JsonRecords, WrongTypedMembersAreSkippedAndDescribed) {
  Json node;
  ASSERT_TRUE(ParseJson(R"({"level":"three","speed":true,"locked":1,"origin":[1,2],"tint":"red",)"
                        R"("counts":{"a":1},"first":5,"seats":[{"row":"x"},7,{"row":4}],"weights":[1,"a",2]})",
                        node));
  Board b;
  std::vector<std::string> issues;
  // Bad members do not fail the read: the result is true, those members keep their values and the
  // problems go to issues.
  ASSERT_TRUE(ReadRecord(node, b, &issues));
  EXPECT_EQ(b.level, 1);
  EXPECT_EQ(b.speed, 0.5f);
  EXPECT_FALSE(b.locked);
  EXPECT_EQ(b.origin, (Vec3{1, 2, 3}));
  EXPECT_EQ(b.counts, std::vector<int>{9});
  // Bad elements keep their slot with a default value, so later ones do not shift: the weights
  // [1,"a",2] read as 1, 0, 2.
  ASSERT_EQ(b.seats.size(), 3u);
  EXPECT_EQ(b.seats[0].row, 0);
  EXPECT_EQ(b.seats[1], Seat{});
  EXPECT_EQ(b.seats[2].row, 4);
  EXPECT_EQ(b.weights, (std::vector<float>{1, 0, 2}));

  std::vector<std::string> want = {
      "level: expected an int, found string",
      "speed: expected a number, found boolean",
      "locked: expected a bool, found number",
      "origin: expected an array of 3 numbers",
      "tint: expected an array of 4 numbers, found string",
      "counts: expected an array, found object",
      "weights[1]: expected a number, found string",
      "first: expected an object, found number",
      "seats[0].row: expected an int, found string",
      "seats[1]: expected an object, found number",
  };
  // Order counts here. Issues follow Board::Serialize, so weights[1] comes before first although
  // the text has them the other way round.
  EXPECT_EQ(issues, want);
}

TEST(JsonRecords, NumbersAtTheEdges) {
  struct Row {
    const char* text;
    int level;
  };
  // 4294967296 is 2 to the 32nd, which a plain cast to a 32-bit int would turn into 0. An expected
  // 1 is Board's default and means the member was skipped.
  const Row rows[] = {
      {R"({"level":2.0})", 2},           // a whole float is an int
      {R"({"level":2.5})", 1},           // not whole: skipped
      {R"({"level":4294967296})", 1},    // wider than int: skipped
      {R"({"level":-2147483648})", std::numeric_limits<int>::min()},
  };
  for (const auto& r : rows) {
    Board b;
    ASSERT_TRUE(FromJson(r.text, b)) << r.text;
    EXPECT_EQ(b.level, r.level) << r.text;
  }
  Board c;
  ASSERT_TRUE(FromJson(R"({"tint":[0.1,0.2,0.3]})", c));
  // The missing alpha becomes 1; it does not keep the 0.5 of Board's default tint.
  EXPECT_EQ(c.tint, (Color{0.1f, 0.2f, 0.3f, 1}));  // alpha may be left out
}

TEST(JsonRecords, WrappedListsCutToTheBareArray) {
  // Lists travel as {"data": list}; the 8 leading characters and the closing
  // brace are cut off, so the wrapper text must be exactly this.
  DataWrapper<std::vector<Seat>> seats{{{1, "a"}, {2, "b"}}};
  std::string text = ToJson(seats);
  EXPECT_EQ(text, R"({"data":[{"row":1,"colour":"a"},{"row":2,"colour":"b"}]})");
  // The 9 is the 8 characters of {"data": plus the closing brace. For an empty list the whole text
  // has 11 characters, which leaves 2, the bare [].
  EXPECT_EQ(text.substr(8, text.size() - 9), R"([{"row":1,"colour":"a"},{"row":2,"colour":"b"}])");
  EXPECT_EQ(ToJson(DataWrapper<std::vector<int>>{}), R"({"data":[]})");
  EXPECT_EQ(ToJson(DataWrapper<std::vector<int>>{{1, 2, 3}}), R"({"data":[1,2,3]})");

  DataWrapper<std::vector<Seat>> back;
  ASSERT_TRUE(FromJson(R"({"data":[]})", back));
  EXPECT_TRUE(back.data.empty());
  ASSERT_TRUE(FromJson(R"({"data":[{"row":5}]})", back));
  ASSERT_EQ(back.data.size(), 1u);
  EXPECT_EQ(back.data[0].row, 5);
}

TEST(JsonRecords, StringsThatAreNotUtf8AreWrittenNotThrown) {
  Seat s{1, std::string("\xff\xfe", 2)};
  std::string text = ToJson(s);
  // Each stray byte turns into U+FFFD, which is EF BF BD in UTF-8, so two bytes in give six out.
  EXPECT_EQ(text, "{\"row\":1,\"colour\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}");
}

TEST(JsonRecords, ParseErrorsNameThePosition) {
  Json node;
  std::string error;
  EXPECT_FALSE(ParseJson(R"({"a":1,)", node, &error));
  EXPECT_NE(error.find("parse error"), std::string::npos) << error;
  // The text is 7 characters long and positions count from 1, so byte 8 is the place just past its
  // end.
  EXPECT_NE(error.find("(byte 8)"), std::string::npos) << error;
}

}  // namespace
