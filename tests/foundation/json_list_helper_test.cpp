/*
 * Pins the JSON text that JsonListHelper writes and the values it reads back, with two small
 * records as samples, one holding a list of the other. Each record names its fields once in
 * Serialize, which serves both writing and reading. Reading yields an optional, so text that is
 * null or unreadable shows as a missing value, and the tests assert has_value before they look
 * inside.
 */
#include "foundation/json_list_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

struct Item {
  int id = 0;
  std::string name;
  bool owned = false;
  void Serialize(engine::FieldVisitor& v) {
    // The order of these calls is the key order in the expected strings below.
    engine::Field(v, "id", id);
    engine::Field(v, "name", name);
    engine::Field(v, "owned", owned);
  }
};

struct Group {
  std::string title;
  std::vector<Item> items;
  void Serialize(engine::FieldVisitor& v) {
    engine::Field(v, "title", title);
    engine::Field(v, "items", items);
  }
};

TEST(JsonListHelperTest, ListsAreWrittenAsTheirBareArray) {
  std::vector<Item> two{{1, "a", true}, {2, "b", false}};
  EXPECT_EQ(JsonListHelper::ToJson(two), R"([{"id":1,"name":"a","owned":true},{"id":2,"name":"b","owned":false}])");
  EXPECT_EQ(JsonListHelper::ToJson(std::vector<Item>{}), "[]");
  EXPECT_EQ(JsonListHelper::ToJson(std::vector<int>{1, 2, 3}), "[1,2,3]");
  EXPECT_EQ(JsonListHelper::ToJson(std::vector<std::string>{"省", "x"}), R"(["省","x"])");
}

TEST(JsonListHelperTest, RecordsAndNullAreWrittenAsThemselves) {
  Group g{"bus", {{7, "red", true}}};
  EXPECT_EQ(JsonListHelper::ToJson(g), R"({"title":"bus","items":[{"id":7,"name":"red","owned":true}]})");
  const Group* none = nullptr;
  EXPECT_EQ(JsonListHelper::ToJson(none), "null");
  // A null pointer to a list gives null, while the empty vector above gives [].
  const std::vector<int>* noList = nullptr;
  EXPECT_EQ(JsonListHelper::ToJson(noList), "null");
  EXPECT_EQ(JsonListHelper::ToJson(&g), JsonListHelper::ToJson(g));
}

TEST(JsonListHelperTest, ReadsBackWhatItWrote) {
  std::vector<Item> two{{1, "a", true}, {2, "b", false}};
  auto back = JsonListHelper::FromJson<std::vector<Item>>(JsonListHelper::ToJson(two));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[1].id, 2);
  EXPECT_EQ((*back)[1].name, "b");
  EXPECT_TRUE((*back)[0].owned);

  // The keys come in reverse order and the item has only an id, so reading goes by key and accepts
  // absent fields.
  auto group = JsonListHelper::FromJson<Group>(R"({"items":[{"id":3}],"title":"t"})");
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(group->title, "t");
  ASSERT_EQ(group->items.size(), 1u);
  EXPECT_EQ(group->items[0].id, 3);
}

TEST(JsonListHelperTest, NullIsNoValueAndAnEmptyArrayAnEmptyList) {
  EXPECT_FALSE(JsonListHelper::FromJson<std::vector<Item>>("null").has_value());
  EXPECT_FALSE(JsonListHelper::FromJson<Group>("null").has_value());
  auto empty = JsonListHelper::FromJson<std::vector<Item>>("[]");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

TEST(JsonListHelperTest, UnreadableTextGivesNoValueAndALogLine) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    bool list;
  };
  // The flag picks the target type: "[1]" is well-formed, but an array cannot fill an Item.
  for (Case c : {Case{"[1,2", true}, Case{"", true}, Case{"{\"id\":", false}, Case{"[1]", false}, Case{"", false}}) {
    // Without this, the line logged for an earlier case would satisfy the check for a later one.
    log.Clear();
    bool got = c.list ? JsonListHelper::FromJson<std::vector<int>>(c.text).has_value()
                      : JsonListHelper::FromJson<Item>(c.text).has_value();
    EXPECT_FALSE(got) << c.text;
    EXPECT_TRUE(log.Contains("JsonListHelper: unreadable JSON")) << c.text;
  }
}

}  // namespace
