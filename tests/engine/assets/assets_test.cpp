/*
 * Runs the asset loaders against real files in a temporary folder and checks both what they return
 * and the lines they log. Tests write files through TempAssets, load them by a path without the
 * extension, and read the log through a LogCapture. The fixture's World supplies the document
 * cache behind Assets::Current(), so a loaded path is answered from memory until it is unloaded or
 * cleared.
 */
#include "engine/assets/assets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/assets/temp_assets.h"

using namespace engine;
using engine::testing::TempAssets;

namespace {

struct LevelData {
  int level = 0;
  std::vector<std::string> colours;
  void Serialize(FieldVisitor& v) {
    Field(v, "level", level);
    Field(v, "colours", colours);
  }
};

// Members are built top to bottom and destroyed in reverse: the folder must exist before the World
// takes its config, and it outlives that World. SetUp silences the console only; LogCapture still
// sees the lines.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsole(false); }
  void TearDown() override { Log::SetConsole(true); }
  TempAssets assets;
  World world{assets.config()};
  LogCapture log;
};

TEST_F(AssetsTest, MissingAssetGivesNoneAndOneLine) {
  EXPECT_EQ(JsonAsset::Load("Prefabs/none"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "asset not found: Prefabs/none"));
  EXPECT_EQ(Template::Load("Prefabs/none"), nullptr);
  EXPECT_EQ(LoadRecord<LevelData>("Level/none"), nullptr);
  EXPECT_EQ(log.Count("asset not found:"), 3);
  // Paths stay inside the assets folder.
  EXPECT_EQ(JsonAsset::Load("../etc/passwd"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "asset not found: ../etc/passwd"));
}

TEST_F(AssetsTest, BrokenFilesNeverCrashAndNameTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* expect;  // part of the error line
  };
  // A hundred thousand open brackets would exhaust the stack of a parser that recursed without a
  // limit; here they must come back as an ordinary parse error.
  std::string deep(100000, '[');
  const Case cases[] = {
      {"empty", "", "unexpected end of input"},
      {"half", R"({"name": "Bus", "components": [{"type": )", "unexpected end of input"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 18), "parse error"},
      {"garbled", "{\"name\" \"Bus\"}", "parse error"},
      {"trailing", "{} {}", "parse error"},
      {"deep", deep, "parse error"},
      {"bom_garbage", "\xef\xbb\xbf{\"a\":\xc3}", "parse error"},
  };
  for (const auto& c : cases) {
    log.Clear();
    auto file = assets.Write(std::string("Prefabs/") + c.what + ".json", c.bytes);
    std::string path = std::string("Prefabs/") + c.what;
    EXPECT_EQ(JsonAsset::Load(path), nullptr) << c.what;
    EXPECT_EQ(Template::Load(path), nullptr) << c.what;
    EXPECT_EQ(LoadRecord<LevelData>(path), nullptr) << c.what;
    ASSERT_FALSE(log.lines().empty()) << c.what;
    const LogLine& line = log.lines().front();
    EXPECT_EQ(line.level, LogLevel::Error) << c.what;
    EXPECT_EQ(line.text.rfind("broken asset " + file.string() + ": ", 0), 0u) << line.text;
    EXPECT_NE(line.text.find(c.expect), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("(byte "), std::string::npos) << line.text;
  }
}

TEST_F(AssetsTest, WrongRootTypeIsRefusedByTypedLoaders) {
  for (const char* root : {"[1,2,3]", "\"text\"", "12", "null", "true"}) {
    log.Clear();
    auto file = assets.Write("Level/odd.json", root);
    // The same path is rewritten for each root, so without this the second round would still see
    // the cached [1,2,3].
    Assets::Current()->Clear();
    auto doc = JsonAsset::Load("Level/odd");
    ASSERT_NE(doc, nullptr) << root;  // it is JSON
    EXPECT_EQ(LoadRecord<LevelData>("Level/odd"), nullptr) << root;
    EXPECT_EQ(Template::Load("Level/odd"), nullptr) << root;
    // Two lines, one from LoadRecord and one from Template; JsonAsset accepts these roots and logs
    // nothing.
    EXPECT_EQ(log.Count("broken asset " + file.string() + ": expected an object at the root, found "), 2) << root;
  }
}

TEST_F(AssetsTest, LoadsRecordsAndCachesDocuments) {
  assets.Write("Level/Lv1.json", R"({"level": 1, "colours": ["red", "blue"], "unknown": {"x": 1}})");
  auto a = LoadRecord<LevelData>("Level/Lv1");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->level, 1);
  EXPECT_EQ(a->colours, (std::vector<std::string>{"red", "blue"}));
  a->level = 50;  // a fresh record each time: changing one changes no other
  auto b = LoadRecord<LevelData>("Level/Lv1");
  EXPECT_EQ(b->level, 1);
  // Both handles live until the end of the statement, so equal addresses mean one shared document
  // and not a reused block of memory.
  EXPECT_EQ(JsonAsset::Load("Level/Lv1").get(), JsonAsset::Load("Level/Lv1").get());
  EXPECT_TRUE(log.lines().empty());

  // Wrong-typed members are skipped with a warning naming the file.
  auto file = assets.Write("Level/Lv2.json", R"({"level": "two", "colours": ["red"]})");
  auto c = LoadRecord<LevelData>("Level/Lv2");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->level, 0);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "asset " + file.string() + ": level: expected an int, found string"));

  // Each World has its own cache.
  {
    World other{assets.config()};
    // Assets::Current() follows the inner World and goes back to the fixture's cache when that
    // World is destroyed at the closing brace.
    EXPECT_EQ(Assets::Current()->size(), 0u);
  }
  EXPECT_GT(Assets::Current()->size(), 0u);
  Assets::Current()->Unload("Level/Lv1");
  // Find looks in the cache only. The file is still on disk, so a lookup that loaded on demand
  // would return a document.
  EXPECT_EQ(Assets::Current()->Find<JsonAsset>("Level/Lv1"), nullptr);
}

TEST_F(AssetsTest, BrokenSceneFileLeavesTheSceneAsItIs) {
  auto& scenes = world.GetService<SceneManager>();
  scenes.Register("Menu", [] { GameObject::Create("MenuRoot"); });
  scenes.LoadScene("Menu");
  auto file = assets.Write("Scenes/Broken.json", R"({"name": "Broken", "roots": [{"name": )");
  // No scene called Broken is registered, so the name leads to Scenes/Broken.json, and its failure
  // must leave MenuRoot in place.
  scenes.LoadScene("Broken");
  EXPECT_EQ(scenes.activeSceneName(), "Menu");
  EXPECT_NE(world.activeScene().FindRoot("MenuRoot"), nullptr);
  EXPECT_TRUE(log.Contains("broken asset " + file.string()));

  // This file parses, but roots is a number, so the failure comes from reading the scene. A failed
  // load still ends as done, which releases code that waits on isDone.
  assets.Write("Scenes/Odd.json", R"({"name": "Odd", "roots": 5})");
  auto load = scenes.LoadSceneAsync("Odd");
  world.Run(5);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(scenes.activeSceneName(), "Menu");
}

}  // namespace
