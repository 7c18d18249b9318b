/*
 * Checks the life of game objects and their components: the order of callbacks, when destruction
 * takes effect, the search by path and type, and positions under a parent. Tracer writes each
 * callback into a list that the fixture owns, and the tests compare that list after stepping the
 * world. Destroy waits for the end of the frame while DestroyImmediate acts at once, and several
 * tests rest on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

using namespace engine;

namespace {

// Lets components reach the list of the running test; SetUp points it at a new one each time.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Behaviour {
  std::string id = "t";
  void Awake() override { g_trace->push_back(id + ".Awake"); }
  void OnEnable() override { g_trace->push_back(id + ".OnEnable"); }
  void Start() override { g_trace->push_back(id + ".Start"); }
  void Update() override { g_trace->push_back(id + ".Update"); }
  void LateUpdate() override { g_trace->push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_trace->push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_trace->push_back(id + ".OnDestroy"); }
};

struct SelfDestroyer : Behaviour {
  int updates = 0;
  void Update() override {
    ++updates;
    // The object and this component may be gone after the call, so nothing follows it.
    DestroyImmediate(&gameObject());
  }
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  // Declared before the world and so destroyed after it: callbacks during the world's end still
  // have a list to write to.
  std::vector<std::string> trace;
  World world;
};

TEST_F(ObjectTest, LifecycleRunsInOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Tracer>();
  world.Step(0.016f);
  world.Step(0.016f);
  go->SetActive(false);
  // The object is already inactive, so OnDisable must not come a second time; OnDestroy waits for
  // the next step.
  Destroy(go);
  EXPECT_TRUE(go->activeSelf() == false);
  world.Step(0.016f);
  std::vector<std::string> want = {"t.Awake",  "t.OnEnable",   "t.Start",     "t.Update",   "t.LateUpdate",
                                   "t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"};
  EXPECT_EQ(trace, want);
}

TEST_F(ObjectTest, InactiveObjectAwakesInsideSetActive) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  go->AddComponent<Tracer>();
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
}

TEST_F(ObjectTest, ReferencesReadAbsentAfterDestroy) {
  GameObject* go = GameObject::Create("A");
  Ref<Tracer> ref = go->AddComponent<Tracer>();
  Ref<GameObject> obj = go;
  Destroy(go);
  EXPECT_TRUE(ref);  // deferred: still there until the frame ends
  world.Step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);

  GameObject* b = GameObject::Create("B");
  Ref<GameObject> rb = b;
  DestroyImmediate(b);
  EXPECT_FALSE(rb);
}

TEST_F(ObjectTest, BehaviourMayDestroyItselfInUpdate) {
  GameObject* go = GameObject::Create("A");
  auto* s = go->AddComponent<SelfDestroyer>();
  Ref<SelfDestroyer> r = s;
  world.Run(3);
  EXPECT_FALSE(r);
}

TEST_F(ObjectTest, FindByPathAndComponentSearch) {
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("FailPanel", root);
  GameObject* btn = GameObject::Create("RetryBtn", panel);
  btn->AddComponent<Tracer>()->id = "btn";
  EXPECT_EQ(root->Find("FailPanel/RetryBtn"), btn);
  EXPECT_EQ(root->Find("FailPanel/Missing"), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Tracer>(), nullptr);
  panel->SetActive(false);
  // The button's own flag is untouched, but an inactive parent hides it from the default search.
  EXPECT_EQ(root->GetComponentInChildren<Tracer>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Tracer>(true), nullptr);
  EXPECT_EQ(btn->GetComponentInParent<Transform>(), &btn->transform());
}

TEST_F(ObjectTest, WorldPositionFollowsParent) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("C", parent);
  // A turn of 90 degrees about y carries the local (0, 0, 1) onto the x axis, so the child ends at
  // 10 + 1 = 11 with z at 0.
  child->transform().SetLocalPosition({0, 0, 1});
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // Passing true keeps the world position, so the local one has to be worked out anew.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 11, 1e-4);
}

}  // namespace
