/*
 * Checks the life of objects and components and the placement of transforms. Components write
 * their hook calls to a shared trace, which the tests compare with the expected order as they step
 * the world. Destruction comes in two forms, at the end of the frame or at once, and Ref shows
 * when an object is gone. The placement tests compare the world values a transform keeps with
 * values computed afresh from local ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// The world calls the hooks, so a Tracer finds its list through this global. The fixture points it
// at its own trace before each test; a Tracer made without that would follow a null pointer.
std::vector<std::string>* g_trace = nullptr;

// Each hook adds one entry of the form id.Hook, using the id at the time of the call, so a later
// change of id does not rename earlier entries.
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
    // Counted before the destroy call, so that no member is touched after the object has gone.
    ++updates;
    DestroyImmediate(&gameObject());
  }
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  // Declared before the world, so it is destroyed after it and hooks that run while the world is
  // torn down still have a list to write to.
  std::vector<std::string> trace;
  World world;
};

TEST_F(ObjectTest, LifecycleRunsInOrder) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Tracer>();
  world.Step(0.016f);
  // A second step shows that Start runs once, before the first Update, while Update and LateUpdate
  // run in both frames.
  world.Step(0.016f);
  // This call already brings OnDisable, so the destruction adds just OnDestroy and not a second
  // OnDisable.
  go->SetActive(false);
  Destroy(go);
  // Reading go is still valid here, since Destroy removes the object when the next step ends.
  EXPECT_TRUE(go->activeSelf() == false);
  world.Step(0.016f);
  std::vector<std::string> want = {"t.Awake",  "t.OnEnable",   "t.Start",     "t.Update",   "t.LateUpdate",
                                   "t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"};
  EXPECT_EQ(trace, want);
}

TEST_F(ObjectTest, InactiveObjectAwakesInsideSetActive) {
  GameObject* go = GameObject::Create("A");
  // Deactivated before the component is added; otherwise there would be no delayed Awake to
  // observe.
  go->SetActive(false);
  go->AddComponent<Tracer>();
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  // Start is absent because it waits for a frame, and no step has run.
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
  // The object is gone after the first step; the other two show that the world goes on without it.
  // From here only the Ref may be read, not the raw pointer s.
  world.Run(3);
  EXPECT_FALSE(r);
}

TEST_F(ObjectTest, FindByPathAndComponentSearch) {
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("FailPanel", root);
  GameObject* btn = GameObject::Create("RetryBtn", panel);
  btn->AddComponent<Tracer>()->id = "btn";
  // The path begins at root's children, so root's own name is not part of it. A path with no match
  // gives null.
  EXPECT_EQ(root->Find("FailPanel/RetryBtn"), btn);
  EXPECT_EQ(root->Find("FailPanel/Missing"), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Tracer>(), nullptr);
  // The button's own active flag is untouched; being under an inactive panel is enough to hide it
  // from the default search.
  panel->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tracer>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Tracer>(true), nullptr);
  // The upward search begins at the object itself, so it gives the button's own transform and not
  // the panel's.
  EXPECT_EQ(btn->GetComponentInParent<Transform>(), &btn->transform());
}

TEST_F(ObjectTest, WorldPositionFollowsParent) {
  GameObject* parent = GameObject::Create("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("C", parent);
  // The parent's turn of 90 degrees about y takes this local forward step to +x: 10 + 1 = 11 in x,
  // and 0 in z.
  child->transform().SetLocalPosition({0, 0, 1});
  Vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // The true argument keeps the world position, so the local one must be rewritten as the parent
  // falls away.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->transform().position().x, 11, 1e-4);
}

// What a transform's world placement must be, from its local values alone.
struct Placement {
  Mat4 matrix;
  Quat rotation;
  Vec3 scale;
};

Placement Uncached(const Transform& t) {
  Placement local{Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()), t.localRotation(), t.localScale()};
  Transform* p = t.parent();
  if (!p) return local;
  // Recursion climbs to the root, whose local values are its world values, and combines on the way
  // back with the parent on the left. Scales multiply component by component: 2 under 3 gives 6,
  // whatever the rotations are.
  Placement up = Uncached(*p);
  return {up.matrix * local.matrix, up.rotation * local.rotation, Vec3::Scale(up.scale, local.scale)};
}

// The kept world values go with every change above or at a transform.
TEST_F(ObjectTest, WorldPlacementFollowsEveryChange) {
  struct Case {
    const char* what;
    std::function<void(GameObject& root, GameObject& mid, GameObject& other)> change;
  };
  const Case cases[] = {
      {"root moved", [](GameObject& r, GameObject&, GameObject&) { r.transform().SetLocalPosition({3, 1, 2}); }},
      {"root turned", [](GameObject& r, GameObject&, GameObject&) { r.transform().SetLocalEulerAngles({0, 45, 0}); }},
      {"root scaled", [](GameObject& r, GameObject&, GameObject&) { r.transform().SetLocalScale({2, 1, 3}); }},
      {"middle placed in world", [](GameObject&, GameObject& m, GameObject&) { m.transform().SetPosition({-4, 0, 1}); }},
      {"middle rotated in world", [](GameObject&, GameObject& m, GameObject&) {
         m.transform().SetRotation(Quat::Euler({10, 20, 30}));
       }},
      {"middle rotated by", [](GameObject&, GameObject& m, GameObject&) { m.transform().Rotate({0, 0, 90}); }},
      {"middle looks at", [](GameObject&, GameObject& m, GameObject&) { m.transform().LookAt({5, 5, 5}); }},
      {"middle moved to another parent", [](GameObject&, GameObject& m, GameObject& o) { m.SetParent(&o, false); }},
      {"middle moved, world kept", [](GameObject&, GameObject& m, GameObject& o) { m.SetParent(&o, true); }},
      {"middle to the root", [](GameObject&, GameObject& m, GameObject&) { m.SetParent(nullptr, false); }},
      {"a root put under another", [](GameObject& r, GameObject&, GameObject& o) { o.SetParent(&r, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tree is R > M > L with O as a second root, so a change to R or M must also reach L,
    // which is never changed directly.
    GameObject* root = GameObject::Create("R");
    root->transform().SetLocalPosition({1, 2, 3});
    GameObject* mid = GameObject::Create("M", root);
    mid->transform().SetLocalEulerAngles({0, 90, 0});
    mid->transform().SetLocalScale({2, 2, 2});
    GameObject* leaf = GameObject::Create("L", mid);
    leaf->transform().SetLocalPosition({0, 0, 1});
    GameObject* other = GameObject::Create("O");
    other->transform().SetLocalPosition({0, 5, 0});
    other->transform().SetLocalEulerAngles({30, 0, 0});
    // Read every level first, so that each holds kept values.
    for (GameObject* g : {root, mid, leaf, other}) {
      g->transform().localToWorldMatrix();
      g->transform().rotation();
      g->transform().lossyScale();
    }
    c.change(*root, *mid, *other);
    // All four are compared, so a case also fails if it disturbs an object it should leave alone.
    for (GameObject* g : {root, mid, leaf, other}) {
      SCOPED_TRACE(g->name());
      const Placement want = Uncached(g->transform());
      const Mat4 got = g->transform().localToWorldMatrix();
      for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.matrix.m[i], 1e-5f) << i;
      const Quat q = g->transform().rotation();
      // Components are compared one by one, so the sign counts too: q and -q are the same
      // rotation, but would not pass here.
      EXPECT_NEAR(q.x, want.rotation.x, 1e-5f);
      EXPECT_NEAR(q.y, want.rotation.y, 1e-5f);
      EXPECT_NEAR(q.z, want.rotation.z, 1e-5f);
      EXPECT_NEAR(q.w, want.rotation.w, 1e-5f);
      EXPECT_NEAR((g->transform().lossyScale() - want.scale).Length(), 0, 1e-5f);
    }
    for (GameObject* g : {root, other}) DestroyImmediate(g);
  }
}

}  // namespace
