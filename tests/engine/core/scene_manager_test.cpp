/*
 * Drives scene loads through a World stepped by hand and checks when a switch happens, what
 * survives it and how a failure is reported. Scenes come from builders registered in the fixture
 * or from a JSON asset. Objects made by Spawn carry a Tracer whose hooks append to the fixture's
 * trace through g_trace, so the order of teardown and creation can be compared as text. A plain
 * load outside a frame takes effect at once, while background loads advance frame by frame.
 */
#include "engine/core/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "engine/assets/temp_assets.h"

using namespace engine;
using engine::testing::TempAssets;

namespace {

// Points at the running test's trace between SetUp and TearDown. Hooks that run later, for
// instance while the World member is destroyed, find null and record nothing.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Behaviour {
  std::string id = "t";
  void Serialize(FieldVisitor& v) override { Field(v, "id", id); }
  void Awake() override { Note(".Awake"); }
  void OnDisable() override { Note(".OnDisable"); }
  void OnDestroy() override { Note(".OnDestroy"); }
  void Note(const char* what) {
    if (g_trace) g_trace->push_back(id + what);
  }
};

// One per run: later copies (brought by each load of their scene) remove
// their own object at creation.
struct Keeper : Behaviour {
  static inline Ref<Keeper> instance;
  void Awake() override {
    // The copy returns before touching instance or DontDestroyOnLoad, so the first Keeper stays
    // registered and the copy stays in its own scene until destroyed.
    if (instance && instance.get() != this) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
  }
};

// Asks for a scene switch from inside its own Update.
struct Switcher : Behaviour {
  std::string target;
  void Update() override {
    SceneManager::Get().LoadScene(target);
  }
};

GameObject* Spawn(const std::string& name) {
  // Built detached so that Awake waits for Attach; otherwise the first trace entry could carry the
  // default id "t" instead of the name.
  auto g = GameObject::CreateDetached(name);
  g->AddComponent<Tracer>()->id = name;  // before Awake
  return GameObject::Attach(std::move(g));
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace = &trace;
    // instance is static and outlives a test, so a Keeper from an earlier one must not be seen
    // here.
    Keeper::instance = nullptr;
    Log::SetConsole(false);
    RegisterComponentType<Tracer>("Tracer");
    // The builder runs on each load, so each visit to this scene makes a further InstanceManager.
    scenes.Register("LoadScene", [] {
      Spawn("menu");
      GameObject::Create("InstanceManager")->AddComponent<Keeper>();
    });
    scenes.Register("MainScene", [] { Spawn("board"); });
  }
  void TearDown() override {
    g_trace = nullptr;
    Log::SetConsole(true);
  }
  // Declaration order matters: world takes its config from assets and scenes is fetched from
  // world, and since destruction runs in reverse, trace and assets outlive world.
  std::vector<std::string> trace;
  TempAssets assets;
  World world{assets.config()};
  SceneManager& scenes = world.GetService<SceneManager>();
  LogCapture log;
};

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  scenes.LoadScene("LoadScene");
  EXPECT_EQ(scenes.activeSceneName(), "LoadScene");
  std::vector<std::string> loaded;
  scenes.AddSceneLoadedListener([&](const std::string& n) {
    loaded.push_back(n);
    // Listeners run once the new scene's objects exist.
    EXPECT_NE(World::Get().activeScene().FindRoot("board"), nullptr);
  });
  // Drops menu.Awake from the first load; from here on the trace holds just what the background
  // load causes.
  trace.clear();

  auto load = scenes.LoadSceneAsync("MainScene");
  load->allowSceneActivation = false;
  std::vector<float> progress;
  // Frames 1 and 2 give 0.3 and 0.6, then four frames stay at 0.9 because activation is held back.
  for (int i = 0; i < 6; ++i) {
    world.Step(1.0f / 60);
    progress.push_back(load->progress());
  }
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[1], 0.6f);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(progress[static_cast<size_t>(i)], 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "LoadScene");  // the old scene stays meanwhile
  EXPECT_NE(world.activeScene().FindRoot("menu"), nullptr);
  EXPECT_TRUE(trace.empty());

  load->allowSceneActivation = true;
  world.Step(1.0f / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(scenes.activeSceneName(), "MainScene");
  EXPECT_EQ(world.activeScene().FindRoot("menu"), nullptr);
  // The old scene's hooks ran before the new scene's Awake.
  EXPECT_EQ(trace, (std::vector<std::string>{"menu.OnDisable", "menu.OnDestroy", "board.Awake"}));
  EXPECT_EQ(loaded, std::vector<std::string>{"MainScene"});
}

TEST_F(SceneManagerTest, AllowedLoadSwitchesOnTheFrameAfterNinetyPercent) {
  auto load = scenes.LoadSceneAsync("MainScene");
  EXPECT_TRUE(load->allowSceneActivation);
  // Three frames reach 0.9; the switch itself takes a fourth, even with activation allowed from
  // the start.
  world.Run(3);
  EXPECT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  world.Step(1.0f / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "MainScene");
}

TEST_F(SceneManagerTest, PersistentRootsSurviveAndLaterCopiesRemoveThemselves) {
  scenes.LoadScene("LoadScene");
  Ref<GameObject> keeper = world.persistentScene().FindRoot("InstanceManager");
  ASSERT_TRUE(keeper);
  GameObject* child = GameObject::Create("Child", keeper.get());

  scenes.LoadScene("MainScene");
  EXPECT_TRUE(keeper);
  EXPECT_EQ(keeper->GetChild(0), child);
  EXPECT_EQ(Keeper::instance.get(), keeper->GetComponent<Keeper>());

  // Back to the menu: its new manager copy goes, the first one stays.
  scenes.LoadScene("LoadScene");
  // Destroy on the new copy is deferred, so a frame must pass before the managers are counted.
  world.Step(1.0f / 60);
  int managers = 0;
  for (Scene* s : {&world.activeScene(), &world.persistentScene()})
    for (auto& r : s->roots())
      if (!r->destroyed() && r->name() == "InstanceManager") ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(Keeper::instance.get(), keeper->GetComponent<Keeper>());
  EXPECT_EQ(world.FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SceneManagerTest, BuildsScenesFromSceneFiles) {
  assets.Write("Scenes/Level.json", R"({"name": "Level", "roots": [
    {"name": "Board", "components": [{"type": "Tracer", "id": "fromfile"}], "children": [{"name": "Cell"}]},
    {"name": "Camera", "transform": {"position": [0, 10, -5]}}
  ]})");
  ASSERT_TRUE(scenes.HasScene("Level"));
  std::string loaded;
  scenes.AddSceneLoadedListener([&](const std::string& n) { loaded = n; });
  scenes.LoadScene("Level");
  EXPECT_EQ(scenes.activeSceneName(), "Level");
  EXPECT_EQ(loaded, "Level");
  GameObject* board = world.activeScene().FindRoot("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_NE(board->Find("Cell"), nullptr);
  EXPECT_EQ(world.activeScene().FindRoot("Camera")->transform().position(), (Vec3{0, 10, -5}));
  // The single entry shows that id was read before Awake ran; with the default it would be
  // t.Awake.
  EXPECT_EQ(trace, std::vector<std::string>{"fromfile.Awake"});
}

TEST_F(SceneManagerTest, UnknownScenesLogAndChangeNothing) {
  scenes.LoadScene("LoadScene");
  scenes.LoadScene("Nowhere");
  EXPECT_TRUE(log.Has(LogLevel::Error, "scene not found: Nowhere"));
  EXPECT_EQ(scenes.activeSceneName(), "LoadScene");
  // A failed request still returns an object, already done, so code waiting on isDone ends and can
  // then ask failed.
  auto load = scenes.LoadSceneAsync("Nowhere");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  // Longer than the four frames a background load needs, so a late switch would show.
  world.Run(5);
  EXPECT_EQ(scenes.activeSceneName(), "LoadScene");
  EXPECT_NE(world.activeScene().FindRoot("menu"), nullptr);
}

TEST_F(SceneManagerTest, SwitchAskedDuringAFrameWaitsForTheNextFrame) {
  scenes.Register("Loop", [] { GameObject::Create("Asker")->AddComponent<Switcher>()->target = "MainScene"; });
  scenes.LoadScene("Loop");
  world.Step(1.0f / 60);  // the Switcher asks during its Update
  EXPECT_EQ(scenes.activeSceneName(), "Loop");
  world.Step(1.0f / 60);
  EXPECT_EQ(scenes.activeSceneName(), "MainScene");
  EXPECT_EQ(world.activeScene().FindRoot("Asker"), nullptr);
}

TEST_F(SceneManagerTest, LoadsRunOneAfterAnother) {
  auto first = scenes.LoadSceneAsync("LoadScene");
  auto second = scenes.LoadSceneAsync("MainScene");
  // Loads are queued: the first uses frames 1 to 4, and the second, still at 0 by then, uses 5 to
  // 8.
  world.Run(4);
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  EXPECT_EQ(second->progress(), 0.0f);
  world.Run(4);
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "MainScene");
}

}  // namespace
