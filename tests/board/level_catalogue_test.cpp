// Level descriptors, the fixed descriptors of the modes, and the level
// template's own set-up.
#include <gtest/gtest.h>

#include "board/level_config.h"
#include "board/level_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/assets/template.h"
#include "engine/assets/json_records.h"
#include "level_support.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// The text carries the scene id, the mode's name and the level name but not the map id; an empty
// level name leaves nothing between the colon and the bracket.
TEST(LevelInfoTest, TextForm) {
  struct Case {
    LevelInfo info;
    const char* text;
  };
  const std::vector<Case> cases = {
      {LevelConfig().firstLevelInfo, "LevelInfo[ senceId:1,levelType:Normal,levelName:]"},
      {LevelInfo(12, "Lv0_2", GameMode::BusFour), "LevelInfo[ senceId:12,levelType:BusFour,levelName:Lv0_2]"},
      {LevelInfo(2, "Lv2_1", GameMode::BossComing), "LevelInfo[ senceId:2,levelType:BossComing,levelName:Lv2_1]"},
      {LevelInfo(), "LevelInfo[ senceId:0,levelType:Normal,levelName:]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.info.ToString(), c.text);
}

// The mode is stored as its number, so 3 reads back as Special. A mapId missing from the input
// stays 0 yet is still written out. The output is compared as one exact string, so adding,
// renaming or reordering a stored field breaks this test.
TEST(LevelInfoTest, StoredForm) {
  LevelInfo info;
  ASSERT_TRUE(engine::FromJson(R"({"senceId":13,"levelName":"LV2_1","levelType":3})", info));
  EXPECT_EQ(info, LevelInfo(13, "LV2_1", GameMode::Special));
  EXPECT_EQ(info.GetMapId(), 0);
  EXPECT_EQ(engine::ToJson(info), R"({"senceId":13,"mapId":0,"levelName":"LV2_1","levelType":3})");
}

TEST(LevelConfigTest, ConstructionDefaults) {
  LevelConfig c;
  EXPECT_EQ(c.firstLevelInfo, LevelInfo(1, "", GameMode::Normal));
  // Scene id and name suffix run one apart: k = 0 gives level 3 with "Lv2_2", k = 7 gives level 10
  // with "Lv2_9".
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(c.loopLevelInfos[static_cast<size_t>(k)], LevelInfo(k + 3, "Lv2_" + std::to_string(k + 2), GameMode::Normal));
  struct Case {
    GameMode mode;
    LevelInfo info;
  };
  // Normal has no descriptor of its own in this lookup: it yields the same one as Special, whose
  // levelType is Special too.
  const std::vector<Case> cases = {
      {GameMode::BossComing, {2, "Lv2_1", GameMode::BossComing}}, {GameMode::BusFour, {12, "Lv0_2", GameMode::BusFour}},
      {GameMode::Black, {2, "Lv2_1", GameMode::Black}},           {GameMode::Special, {13, "LV2_1", GameMode::Special}},
      {GameMode::BusFive, {11, "Lv0_1", GameMode::BusFive}},      {GameMode::Normal, {13, "LV2_1", GameMode::Special}},
  };
  for (const Case& k : cases) EXPECT_EQ(c.ForMode(k.mode), k.info) << GameModeName(k.mode);
  // The two share scene id and level name, so the addresses are compared to prove they are
  // separate objects that can be changed independently.
  EXPECT_NE(&c.bossLevelInfo, &c.blackLevelInfo);
}

TEST(LevelItemTest, AnEmptyBagSourceFallsBackToTheDefaultBagAndLeavesColorNumsEmpty) {
  engine::World world;
  level_test::RegisterLevelTestTypes();
  // Init also needs map data for the named level, so levelName must be one that exists in the
  // assets. The tree puts one door directly under Interactions, one component on an inactive child
  // and one door a level deeper.
  auto tmpl = engine::Template::FromJson(engine::Json::parse(R"({"name":"L","components":[
      {"type":"LevelItem","levelName":"Lv2_2","colorNums":[]}],
      "children":[{"name":"Interactions","children":[
        {"name":"A","components":[{"type":"DoorBehaviour","peopleCount":7,"TP":{"x":0,"y":0}}]},
        {"name":"Off","active":false,"components":[{"type":"PassBridge"}]},
        {"name":"B","children":[{"name":"C","components":[{"type":"TeamDoorBehaviour","TP":{"x":7,"y":0}}]}]}]}]})"),
                                         "test");
  LevelItem* item = engine::Instantiate(*tmpl)->GetComponent<LevelItem>();
  ASSERT_TRUE(item->Init());
  EXPECT_TRUE(item->colorNums->empty());
  // The fallback goes into colorNum and adds up to 5 * 21 + 18 = 123 passengers.
  EXPECT_EQ(*item->colorNum->arry, std::vector<int32_t>({21, 21, 21, 21, 21, 18}));
  // Doors of the active tree, depth first.
  ASSERT_EQ(item->baseDoorBehaviours.size(), 2u);
  EXPECT_EQ(item->baseDoorBehaviours[0]->peopleCount, 7);
  EXPECT_EQ(item->baseDoorBehaviours[1]->TP, Vec2Int(7, 0));
  // The template gives this door no peopleCount, so 10 is the value it gets by default.
  EXPECT_EQ(item->baseDoorBehaviours[1]->peopleCount, 10);
}

TEST(LevelItemTest, ALevelWithoutInteractionsOrMapDataIsNotLoaded) {
  engine::World world;
  level_test::RegisterLevelTestTypes();
  engine::Log::SetConsole(false);
  struct Case {
    const char* json;
    const char* line;
  };
  // Each template lacks just one thing: the first names a level that has map data, the second has
  // its Interactions node.
  const std::vector<Case> cases = {
      {R"({"components":[{"type":"LevelItem","levelName":"Lv2_2"}]})", "关卡模板没有Interactions节点, 无法加载关卡: Lv2_2"},
      {R"({"components":[{"type":"LevelItem","levelName":"NoSuchLevel"}],"children":[{"name":"Interactions"}]})",
       "关卡地图数据缺失, 无法加载关卡: LevelData/NoSuchLevel"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's error from satisfying this one.
    LogCapture log;
    auto tmpl = engine::Template::FromJson(engine::Json::parse(c.json), "test");
    LevelItem* item = engine::Instantiate(*tmpl)->GetComponent<LevelItem>();
    EXPECT_FALSE(item->Init());
    EXPECT_TRUE(log.Has(LogLevel::Error, c.line)) << c.line;
    // A failed Init leaves the bag unset.
    EXPECT_FALSE(item->colorNum);
  }
}

TEST(LevelItemTest, HiddenPassengersAreThoseBeyondTheFreeCells) {
  engine::World world;
  auto* item = engine::GameObject::Create("L")->AddComponent<LevelItem>();
  item->hidePeopleCount = 5;
  item->CheakHidePeopleCount();
  EXPECT_EQ(item->hidePeopleCount, 5);  // no map data yet

  item->levelMapData = std::make_shared<LevelMapData>();
  item->levelMapData->obstaclePoints.resize(4);
  // The points are all alike, so the result depends on the list sizes, not on distinct cells.
  item->levelMapData->specialPoints.resize(6);
  item->CheakHidePeopleCount();
  // The 8 by 8 default map leaves 64 - 4 - 6 = 54 free cells, and 123 - 54 = 69. The earlier 5 is
  // replaced, not added to.
  EXPECT_EQ(item->hidePeopleCount, 69);
}

TEST(LevelItemTest, ALevelCastsAndReceivesNoShadows) {
  engine::World world;
  auto* root = engine::GameObject::Create("L");
  root->AddComponent<LevelItem>();
  // The box sits two levels below the item and is created after it, so the frame stepped next has
  // to reach renderers added later and deeper in the tree.
  auto* box = engine::GameObject::Create("Box", engine::GameObject::Create("Obstacles", root))->AddComponent<engine::MeshRenderer>();
  world.Step(1.0f / 60);
  EXPECT_FALSE(box->castShadows);
  EXPECT_FALSE(box->receiveShadows);
}

TEST(LevelMapDataTest, StoredFormAndDefaults) {
  LevelMapData fresh;
  EXPECT_EQ(fresh.mapSize, Vec2Int(8, 8));
  EXPECT_EQ(fresh.level, 0);
  LevelMapData d;
  ASSERT_TRUE(engine::FromJson(R"({"level":4,"obstaclePoints":[{"x":1,"y":3},{"x":6,"y":2}],"specialPoints":[{"x":0,"y":0}]})", d));
  EXPECT_EQ(d.level, 4);
  // The JSON has no mapSize, and reading it keeps the default instead of zeroing it.
  EXPECT_EQ(d.mapSize, Vec2Int(8, 8));
  EXPECT_EQ(d.obstaclePoints, std::vector<Vec2Int>({{1, 3}, {6, 2}}));
  EXPECT_EQ(d.specialPoints, std::vector<Vec2Int>({{0, 0}}));
}

}  // namespace
