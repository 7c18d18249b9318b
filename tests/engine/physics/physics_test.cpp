/*
 * Drives the physics service through a real World: a test builds objects, casts rays or steps
 * time, then compares hits, events or body state with worked-out values. The fixture owns the
 * world and a shared list of strings; listener components append to that list during a step, and
 * the test reads it afterwards. Movement comes either from a component that sets the transform
 * each frame or from rigid bodies under gravity and forces. Listeners and settings must be in
 * place before the step that should show their effect. The last part checks the named fields that
 * components expose for serialization and how a collider finds its body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/assets/serialize.h"

using namespace engine;

namespace {

// One simulated frame. Run counts below are in these units, so 60 steps make one second of game
// time.
constexpr float kDt = 1.0f / 60.0f;

// Compares each component on its own with a tolerance of 0.001; `what` names the table case in the
// failure text.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Writes every physics event it hears as "<id> <event> <other object>".
struct Recorder : Behaviour, CollisionListener {
  // Borrowed from the fixture and written without a null check, so it has to be set before the
  // first event arrives; Listen does that.
  std::vector<std::string>* out = nullptr;
  std::string id;
  void OnTriggerEnter(Collider& o) override { out->push_back(id + " trigger-enter " + o.name()); }
  void OnTriggerExit(Collider& o) override { out->push_back(id + " trigger-exit " + o.name()); }
  void OnCollisionEnter(const Collision& c) override {
    // The tag comes from the collision record, so a listener's line reads for example "car
    // collision-enter Figure [Untagged]".
    out->push_back(id + " collision-enter " + c.gameObject->name() + " [" + c.tag + "]");
  }
  void OnCollisionExit(const Collision& c) override { out->push_back(id + " collision-exit " + c.gameObject->name()); }
};

// Moves its object from a to b over `seconds` of game time, as a tween would.
struct Mover : Behaviour {
  Vec3 a, b;
  float seconds = 1, t = 0;
  void Update() override {
    // Clamping t to `seconds` parks the object at b once the time is up. A test that runs longer
    // than the move therefore also watches the object at rest.
    t = std::min(seconds, t + World::Get().time().deltaTime());
    // Places the object directly, without a velocity. With a 10 unit path over one second it jumps
    // about 0.17 per frame, so contacts have to be found from positions alone.
    transform().SetPosition(Vec3::Lerp(a, b, t / seconds));
  }
};

// Gives each test a fresh world, an empty event list and short helpers for building scenes.
class PhysicsTest : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the world already exists when the types
  // are registered.
  void SetUp() override { RegisterPhysicsTypes(); }

  // Builds an object with one collider and returns the collider; the object is reached through
  // gameObject(). The test does not own the result, and the pointer must not be used after its
  // object is destroyed.
  template <class C = BoxCollider>
  C* Make(std::string name, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->transform().SetPosition(pos);
    return go->AddComponent<C>();
  }

  // Adds a Recorder that reports under `id`. The id is free text and need not match the object's
  // name, so several objects can share one.
  Recorder* Listen(GameObject* go, std::string id) {
    auto* r = go->AddComponent<Recorder>();
    r->out = &events;
    r->id = std::move(id);
    return r;
  }

  // The tag is what lets a test reach this camera through Camera::main() as well as through the
  // returned pointer.
  Camera* MainCamera(Vec3 pos, Vec3 euler) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }

  World world;
  // Bound from `world`, so it has to stay declared after it: members are initialized in
  // declaration order.
  Physics& physics = world.GetService<Physics>();
  std::vector<std::string> events;
};

// ---- ray casts ----

// A board of passengers seen from a tilted camera: tapping the projected
// screen point of each one picks that one.
TEST_F(PhysicsTest, TapAtProjectedPointHitsThatPassenger) {
  Camera* cam = MainCamera({0, 12, -8}, {55, 0, 0});
  std::vector<CapsuleCollider*> passengers;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      // The columns stand at x = -1.8, -0.6, 0.6 and 1.8 and the rows at z = 0, 1.2 and 2.4. A
      // height of 1.2 around y = 0.6 puts the feet at 0, and a radius of 0.35 leaves a gap of 0.5
      // between neighbours.
      auto* c = Make<CapsuleCollider>("P" + std::to_string(row) + std::to_string(col),
                                      {col * 1.2f - 1.8f, 0.6f, row * 1.2f});
      c->gameObject().SetTag("Player");
      c->radius = 0.35f;
      c->height = 1.2f;
      passengers.push_back(c);
    }
  for (CapsuleCollider* p : passengers) {
    // Goes from world to screen and back to a ray, so an error in either direction of the camera's
    // mapping would pick a neighbour or nothing.
    Vec3 s = Camera::main()->WorldToScreenPoint(p->transform().position());
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(cam->ScreenPointToRay({s.x, s.y}), hit)) << p->name();
    EXPECT_EQ(hit.collider.get(), p) << p->name();
    EXPECT_TRUE(hit.gameObject()->CompareTag("Player"));
    // The distance is counted from the near plane, not from the camera, so nearClipPlane is added
    // back. Away from the view axis the ray covers slightly more than that before the plane, which
    // the tolerance of 0.05 absorbs.
    EXPECT_NEAR(Vec3::Distance(hit.point, cam->transform().position()), hit.distance + cam->nearClipPlane, 0.05f);
  }
  RaycastHit miss;
  // A point close to the screen corner looks past the whole board.
  EXPECT_FALSE(physics.RaycastScreenPoint(*cam, {5, 5}, miss));
}

TEST_F(PhysicsTest, LayerMaskSelectsColliders) {
  // The name must exist before the table below is built, because GetMask looks names up while the
  // array is being initialized.
  LayerMask::SetLayerName(10, "LoadBus");
  // A collider passes when the bit of its layer is set in the mask: 512 is 1 << 9, so it admits
  // layer 9 and rejects layer 0.
  struct Case {
    int layer;
    int mask;
    bool hit;
  } cases[] = {
      {0, LayerMask::kDefaultRaycastLayers, true},
      {2, LayerMask::kDefaultRaycastLayers, false},  // "Ignore Raycast"
      {2, LayerMask::kEverything, true},
      {9, 512, true},
      {0, 512, false},
      {9, LayerMask::GetMask({"Default"}), false},
      {10, LayerMask::GetMask({"LoadBus"}), true},
      {10, LayerMask::GetMask({"Default", "UI"}), false},
      {40, LayerMask::kEverything, false},  // not a layer
  };
  BoxCollider* box = Make("Target", {0, 0, 5});
  for (const Case& c : cases) {
    // The same box changes layer between casts, so each cast has to see the current layer and not
    // the one the box was created with.
    box->gameObject().SetLayer(c.layer);
    RaycastHit hit;
    EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, c.mask, hit), c.hit)
        << "layer " << c.layer << " mask " << c.mask;
  }
}

TEST_F(PhysicsTest, LayerNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  // A name that no layer carries gives -1. This check has to come before layer 9 receives the
  // name.
  EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);
  // Unknown names add no bit: 2 | 16 = 18, with nothing contributed by "nope".
  EXPECT_EQ(LayerMask::GetMask({"TransparentFX", "Water", "nope"}), (1 << 1) | (1 << 4));
  LayerMask::SetLayerName(9, "Player");
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 9);
  EXPECT_EQ(LayerMask::LayerToName(9), "Player");
  // Has to be alive before the refused rename, since the warning is looked up in what it captured.
  LogCapture log;
  LayerMask::SetLayerName(5, "Mine");
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  EXPECT_TRUE(log.Contains("layer 5 is built in"));
}

TEST_F(PhysicsTest, NearestHitAmongSeveral) {
  // The boxes are created out of distance order, so a result sorted by creation would fail.
  BoxCollider* far = Make("Far", {0, 0, 9});
  BoxCollider* near = Make("Near", {0, 0, 3});
  BoxCollider* mid = Make("Mid", {0, 0, 6});
  mid->isTrigger = true;
  RaycastHit hit;
  // The direction has length 2 on purpose. The near box has its front face at z = 2.5, which is
  // 3.5 from the start at -1; a ray that was not normalized would report 1.75.
  ASSERT_TRUE(physics.Raycast({0, 0, -1}, {0, 0, 2}, kInfinity, LayerMask::kEverything, hit));
  EXPECT_EQ(hit.collider.get(), near);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  ExpectNear(hit.point, {0, 0, 2.5f});
  ExpectNear(hit.normal, {0, 0, -1});

  auto all = physics.RaycastAll({0, 0, -1}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider.get(), near);
  EXPECT_EQ(all[1].collider.get(), mid);
  EXPECT_EQ(all[2].collider.get(), far);
  EXPECT_EQ(physics.RaycastAll({0, 0, -1}, {0, 0, 1}, kInfinity, -1, false).size(), 2u);  // no triggers
  // The front faces lie 3.5, 6.5 and 9.5 from the start, so a limit of 4 keeps just the nearest.
  EXPECT_EQ(physics.RaycastAll({0, 0, -1}, {0, 0, 1}, 4.0f).size(), 1u);

  DestroyImmediate(&near->gameObject());
  ASSERT_TRUE(physics.Raycast({0, 0, -1}, {0, 0, 1}, kInfinity, -1, hit, false));
  EXPECT_EQ(hit.collider.get(), far);  // the trigger is skipped
}

TEST_F(PhysicsTest, DisabledOrInactiveColliderIsNotHit) {
  BoxCollider* box = Make("Box", {0, 0, 5});
  RaycastHit hit;
  // Refills the same `hit` on each call, which lets the last check look at a result left from a
  // box that is gone by then.
  auto cast = [&] { return physics.Raycast({0, 0, 0}, {0, 0, 1}, kInfinity, -1, hit); };
  EXPECT_TRUE(cast());
  box->SetEnabled(false);
  EXPECT_FALSE(cast());
  box->SetEnabled(true);
  box->gameObject().SetActive(false);
  EXPECT_FALSE(cast());
  box->gameObject().SetActive(true);
  EXPECT_TRUE(cast());
  Destroy(&box->gameObject());
  // Destroy is followed by a step before the next cast; the removal is expected to be complete
  // once that step ends.
  world.Step(kDt);
  EXPECT_FALSE(cast());
  EXPECT_FALSE(hit.collider);  // the earlier hit reads absent now
}

// Each shape in world space: position, rotation and scale of its object.
TEST_F(PhysicsTest, RayAgainstEachShape) {
  struct Case {
    const char* what;
    // Called inside the loop, so a shape exists only while its own case runs.
    std::function<Collider*()> make;
    Ray ray;
    float distance;  // < 0: no hit
    Vec3 normal;
  };
  std::vector<Case> cases = {
      {"box turned 45 degrees hits a slanted face",
       [&] {
         // The turned box points an edge at the ray, at z = 5 - 0.707. At x = 0.2 the slanted face
         // lies 0.2 further back, giving 4.493, and its normal leans equally towards +x and -z.
         auto* b = Make("B", {0, 0, 5});
         b->transform().SetEulerAngles({0, 45, 0});
         return b;
       },
       {{0.2f, 0, 0}, {0, 0, 1}}, 5 - std::sqrt(0.5f) + 0.2f, {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
      {"box scaled and offset by center",
       [&] {
         auto* b = Make("B", {0, 0, 5});
         // The center is in local space and scales with the object: 5 + 1 * 2 = 7. The half depth
         // grows to 1, so the front face is at 6.
         b->center = {0, 0, 1};
         b->transform().SetLocalScale({1, 1, 2});
         return b;
       },
       {{0, 0, 0}, {0, 0, 1}}, 6, {0, 0, -1}},
      {"sphere radius follows the largest scale",
       [&] {
         auto* s = Make<SphereCollider>("S", {0, 0, 10});
         // Only y is stretched, yet the sphere stays round: 0.5 * 3 = 1.5 in every direction, and
         // 10 - 1.5 = 8.5.
         s->transform().SetLocalScale({1, 3, 1});
         return s;
       },
       {{0, 0, 0}, {0, 0, 1}}, 8.5f, {0, 0, -1}},
      {"capsule lying along x hit on its side",
       [&] {
         auto* c = Make<CapsuleCollider>("C", {0, 0, 4});
         // Direction 0 is the x axis. With radius 0.5 and height 2 the straight part spans x from
         // -0.5 to 0.5, so a ray at 0.4 meets the side at 4 - 0.5.
         c->direction = 0;
         return c;
       },
       {{0.4f, 0, 0}, {0, 0, 1}}, 3.5f, {0, 0, -1}},
      {"capsule lying along x hit on its round end",
       [&] {
         auto* c = Make<CapsuleCollider>("C", {0, 0, 4});
         // At x = 0.8 the ray is 0.3 from the centre of the end sphere at x = 0.5. The depth there
         // is sqrt(0.25 - 0.09) = 0.4, so the distance is 3.6 and the normal is (0.3, 0, -0.4) /
         // 0.5.
         c->direction = 0;
         return c;
       },
       {{0.8f, 0, 0}, {0, 0, 1}}, 3.6f, {0.6f, 0, -0.8f}},
      {"capsule end cap",
       [&] {
         // Left at its defaults the capsule stands along y with its top at y = 1, four units below
         // the ray's start.
         auto* c = Make<CapsuleCollider>("C", {0, 0, 0});
         return c;
       },
       {{0, 5, 0}, {0, -1, 0}}, 4, {0, 1, 0}},
      {"ray starting inside misses", [&] { return Make<SphereCollider>("S", {0, 0, 0}); },
       {{0, 0, 0}, {0, 0, 1}}, -1, {}},
      {"ray passing beside misses", [&] { return Make("B", {3, 0, 5}); }, {{0, 0, 0}, {0, 0, 1}}, -1, {}},
  };
  for (const Case& c : cases) {
    Collider* col = c.make();
    RaycastHit hit;
    bool got = physics.Raycast(c.ray, hit);
    EXPECT_EQ(got, c.distance >= 0) << c.what;
    // Without a hit there is nothing to compare; the check above has already reported a mismatch.
    if (got && c.distance >= 0) {
      EXPECT_EQ(hit.collider.get(), col) << c.what;
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
      ExpectNear(hit.normal, c.normal, c.what);
    }
    // Removed at once, because several cases place their shape in the path of the next case's ray.
    DestroyImmediate(&col->gameObject());
  }
}

// ---- overlaps ----

TEST_F(PhysicsTest, OverlapSphereFindsColliders) {
  // The centre is 2 away, outside the sphere, but the nearest face is at 1.5. The search has to
  // measure against the shape and not the position.
  BoxCollider* box = Make("Box", {2, 0, 0});
  Make<SphereCollider>("Far", {10, 0, 0});
  auto found = physics.OverlapSphere({0, 0, 0}, 1.6f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], box);
}

// ---- triggers ----

struct TriggerCase {
  const char* what;
  bool kinematicBody;
  bool moverIsTrigger;
};

// Runs the one scenario below for each combination of the walker having a kinematic body and being
// a trigger itself; the expected events are the same in all four.
class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// A walking passenger moved by its transform passes through a bus's trigger.
TEST_P(TriggerTest, MoverThroughStaticTriggerEntersOnceAndExitsOnce) {
  const TriggerCase& p = GetParam();
  BoxCollider* wall = Make("AirWall", {0, 0.5f, 0});
  wall->isTrigger = true;
  // Spans z from -0.25 to 0.25. With the walker's radius of 0.3, contact begins at z = -0.55 and
  // ends at 0.55.
  wall->size = {2, 1, 0.5f};
  Listen(&wall->gameObject(), "wall");

  auto* walker = Make<CapsuleCollider>("Walker", {0, 0.5f, -5});
  walker->isTrigger = p.moverIsTrigger;
  walker->radius = 0.3f;
  walker->height = 1;
  if (p.kinematicBody) walker->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Listen(&walker->gameObject(), "walker");
  auto* mover = walker->gameObject().AddComponent<Mover>();
  mover->a = {0, 0.5f, -5};
  mover->b = {0, 0.5f, 5};
  mover->seconds = 1;

  std::vector<int> enterFrames;
  // The walk takes 60 frames; the other 30 would reveal late or repeated events.
  for (int f = 0; f < 90; ++f) {
    size_t before = events.size();
    world.Step(kDt);
    if (events.size() > before && events[before] == "wall trigger-enter Walker") enterFrames.push_back(f);
  }
  std::vector<std::string> want = {"wall trigger-enter Walker", "walker trigger-enter AirWall",
                                   "wall trigger-exit Walker", "walker trigger-exit AirWall"};
  // Both sides hear it; which side comes first within a frame is not promised.
  std::sort(want.begin(), want.end());
  // Sorts a copy, leaving `events` in the order of arrival.
  auto got = events;
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  ASSERT_EQ(enterFrames.size(), 1u);
  // After frame f the walker is at -5 + 10 * (f + 1) / 60. Frame 25 gives -0.67, still clear of
  // the wall, and frame 26 gives -0.5, past the -0.55 needed.
  EXPECT_NEAR(enterFrames[0], 26, 2);  // near the half-way point of 60 frames
}

// The `what` text becomes part of the test's name, where GoogleTest accepts no spaces, hence the
// joined words.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerTest,
                         ::testing::Values(TriggerCase{"TriggerWithoutBody", false, true},
                                           TriggerCase{"TriggerOnKinematicBody", true, true},
                                           TriggerCase{"SolidWithoutBody", false, false},
                                           TriggerCase{"SolidOnKinematicBody", true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PhysicsTest, DeactivatingAnOverlapperExitsAndReactivatingEntersAgain) {
  BoxCollider* wall = Make("AirWall", {0, 0, 0});
  wall->isTrigger = true;
  Listen(&wall->gameObject(), "wall");
  auto* walker = Make<SphereCollider>("Walker", {0, 0, 0.3f});
  // Two steps per state: one to raise the event and one more that must stay silent while nothing
  // changes.
  world.Run(2, kDt);
  walker->gameObject().SetActive(false);
  world.Run(2, kDt);
  walker->gameObject().SetActive(true);
  world.Run(2, kDt);
  // Disabling just the collider has to end the overlap in the same way as deactivating its whole
  // object.
  walker->SetEnabled(false);
  world.Run(2, kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"wall trigger-enter Walker", "wall trigger-exit Walker",
                                              "wall trigger-enter Walker", "wall trigger-exit Walker"}));
}

// The listener destroys the other object while events are delivered.
struct Eater : Behaviour, CollisionListener {
  int eaten = 0;
  void OnTriggerEnter(Collider& other) override {
    ++eaten;
    // `other` is gone after this call, so nothing may touch it afterwards; the count is raised
    // first.
    DestroyImmediate(&other.gameObject());
  }
};

TEST_F(PhysicsTest, DestroyedCollidersDropOutQuietly) {
  BoxCollider* wall = Make("AirWall", {0, 0, 0});
  wall->isTrigger = true;
  auto* eater = wall->gameObject().AddComponent<Eater>();
  // All three overlap the wall from the start, at z = 0, 0.1 and 0.2, so their events fall due
  // together and the list of pairs shrinks while it is being delivered.
  for (int i = 0; i < 3; ++i) Listen(&Make<SphereCollider>("Walker", {0, 0, 0.1f * i})->gameObject(), "walker");
  world.Run(3, kDt);
  EXPECT_EQ(eater->eaten, 3);
  // Walkers eaten before their turn never hear about it; none hears an exit.
  for (const std::string& e : events) EXPECT_EQ(e.find("exit"), std::string::npos) << e;

  // Placed 5 units away so that the wall and its Eater cannot reach this second pair.
  auto* leaver = Make<SphereCollider>("Leaver", {5, 0, 0});
  BoxCollider* other = Make("Other", {5, 0, 0.2f});
  other->isTrigger = true;
  Listen(&other->gameObject(), "other");
  world.Step(kDt);
  // Unlike deactivation, destroying an overlapping object is expected to raise no exit on the
  // other side.
  Destroy(&leaver->gameObject());
  world.Run(2, kDt);
  // Counts single lines instead of comparing the whole list, which may still hold enters recorded
  // by the walkers.
  EXPECT_EQ(std::count(events.begin(), events.end(), "other trigger-enter Leaver"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "other trigger-exit Leaver"), 0);
}

// ---- collisions ----

// The hit car (a kinematic box tagged "ItemBus") drives through a knocked-down
// figure (a body on the wrapper, its collider on the model child).
TEST_F(PhysicsTest, CarDrivingIntoRestingBodyRaisesCollisionEnterOnce) {
  GameObject* figure = GameObject::Create("Figure");
  figure->transform().SetPosition({0, 0, 0});
  auto* body = figure->AddComponent<Rigidbody>();
  // Listens on the wrapper, which has the body but no collider. The contact made by the child has
  // to arrive here, and the car has to be told "Figure", not "Model".
  Listen(figure, "figure");
  auto* model = Make<CapsuleCollider>("Model", {0, 1, 0}, figure);
  model->radius = 0.3f;

  BoxCollider* car = Make("Car", {-6, 0.5f, 0});
  car->gameObject().SetTag("ItemBus");
  car->size = {2, 1, 1};
  car->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Listen(&car->gameObject(), "car");
  // The car moves 0.2 per frame and overlaps the figure from about x = -1.3 to 1.3. That is some
  // 13 frames of contact, which must still give one enter and one exit.
  auto* drive = car->gameObject().AddComponent<Mover>();
  drive->a = {-6, 0.5f, 0};
  drive->b = {6, 0.5f, 0};

  world.Run(90, kDt);
  std::vector<std::string> enters;
  // Enters are compared as text with their tags and sorted, since the order of the two sides is
  // left open.
  for (auto& e : events)
    if (e.find("collision-enter") != std::string::npos) enters.push_back(e);
  std::sort(enters.begin(), enters.end());
  EXPECT_EQ(enters, (std::vector<std::string>{"car collision-enter Figure [Untagged]",
                                              "figure collision-enter Car [ItemBus]"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "figure collision-exit Car"), 1);
  EXPECT_TRUE(body->IsSleeping());  // no response between bodies: the figure stays put
}

TEST_F(PhysicsTest, StaticSolidsRaiseNoCollisions) {
  Listen(&Make("A", {0, 0, 0})->gameObject(), "a");
  Listen(&Make("B", {0.5f, 0, 0})->gameObject(), "b");
  BoxCollider* k = Make("K", {0.2f, 0, 0});
  // A kinematic body overlapping two bodiless solids counts as static here: no pair in this scene
  // has a body that forces can move.
  k->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  Listen(&k->gameObject(), "k");
  world.Run(3, kDt);
  EXPECT_TRUE(events.empty());
}

// ---- rigid bodies ----

TEST_F(PhysicsTest, ImpulseThrowsBodyThatComesToRestOnGround) {
  BoxCollider* box = Make("Thrown", {0, 0.5f, 0});
  auto* body = box->gameObject().AddComponent<Rigidbody>();
  body->mass = 2;
  body->AddForce({8, 24, 0}, ForceMode::Impulse);
  // An impulse is divided by the mass and shows in the velocity at once, before any step: 24 / 2 =
  // 12 upwards and 8 / 2 = 4 sideways.
  EXPECT_NEAR(body->velocity.y, 12, 1e-5f);

  float highest = 0;
  int firstSleep = -1;
  // Gives up after 600 steps, ten seconds, so a body that does not settle fails the test instead
  // of hanging it.
  for (int f = 0; f < 600 && firstSleep < 0; ++f) {
    world.Step(kDt);
    // Uses the lowest point of the bounds and not the centre, so the height above ground stays
    // right if the box turns.
    highest = std::max(highest, box->bounds().min.y);
    if (body->IsSleeping()) firstSleep = f;
  }
  EXPECT_GT(highest, 5.0f);  // v^2 / 2g = 7.3 m
  ASSERT_GE(firstSleep, 0) << "never came to rest";
  EXPECT_NEAR(box->bounds().min.y, 0, 0.01f);
  // A loose bound: about 2.4 s in the air at 4 m/s carries the box well past 3.
  EXPECT_GT(box->transform().position().x, 3.0f);
  // Compared exactly, so falling asleep must clear the velocity and not just leave it small.
  EXPECT_EQ(body->velocity, Vec3{});
  Vec3 rest = box->transform().position();
  world.Run(60, kDt);
  ExpectNear(box->transform().position(), rest);

  body->AddForce({0, 3, 0}, ForceMode::VelocityChange);  // wakes it
  world.Step(kDt);
  EXPECT_GT(box->transform().position().y, rest.y);
}

TEST_F(PhysicsTest, GroundPlaneIsConfigurable) {
  physics.SetGroundPlane(-2);
  auto* ball = Make<SphereCollider>("Ball", {0, 3, 0});
  ball->gameObject().AddComponent<Rigidbody>();
  // Five seconds are ample: the ball's lower edge drops 4.5 units, from 2.5 to -2, in roughly one
  // second.
  world.Run(300, kDt);
  EXPECT_NEAR(ball->bounds().min.y, -2, 0.01f);
  // Switches the plane off under a ball that already rests on it, so the ball has to start moving
  // again. One second of free fall takes its centre from -1.5 to about -6.4.
  physics.SetGroundPlane(-2, false);
  world.Run(60, kDt);
  EXPECT_LT(ball->transform().position().y, -5.0f);
}

TEST_F(PhysicsTest, TimeScaleZeroStopsBodies) {
  auto* body = Make<SphereCollider>("Ball", {0, 3, 0})->gameObject().AddComponent<Rigidbody>();
  // Would carry the ball half a unit along x in 30 steps if the bodies used unscaled time.
  body->velocity = {1, 0, 0};
  world.time().SetTimeScale(0);
  world.Run(30, kDt);
  ExpectNear(body->transform().position(), {0, 3, 0});
  world.time().SetTimeScale(1);
  world.Step(kDt);
  EXPECT_LT(body->transform().position().y, 3.0f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndForces) {
  auto* body = Make("K", {0, 3, 0})->gameObject().AddComponent<Rigidbody>();
  body->isKinematic = true;
  // Given while the body is already kinematic, so the impulse must have no effect in any of the
  // steps that follow.
  body->AddForce({0, 10, 0}, ForceMode::Impulse);
  world.Run(30, kDt);
  ExpectNear(body->transform().position(), {0, 3, 0});
}

TEST_F(PhysicsTest, ConstraintsHold) {
  using RC = RigidbodyConstraints;
  // The flags say which axes may still move and whether the body may still turn under each
  // constraint set.
  struct Case {
    const char* what;
    RC constraints;
    bool movesX, movesY, movesZ;
    bool turns;
  } cases[] = {
      {"free", RC::None, true, true, true, true},
      {"x and z frozen", RC::FreezePositionX | RC::FreezePositionZ, false, true, false, true},
      {"y frozen", RC::FreezePositionY, true, false, true, true},
      {"rotation frozen", RC::FreezeRotation, true, true, true, false},
      {"all frozen", RC::FreezeAll, false, false, false, false},
  };
  for (const Case& c : cases) {
    BoxCollider* box = Make("Body", {0, 5, 0});
    auto* body = box->gameObject().AddComponent<Rigidbody>();
    body->constraints = c.constraints;
    body->AddForce({3, 6, -3}, ForceMode::VelocityChange);
    body->angularVelocity = {1, 2, 3};
    // A third of a second: a free body covers about 1 unit along x and z and rises about 1.5, far
    // beyond the 0.1 threshold. Starting at y = 5 keeps the ground out of it.
    world.Run(20, kDt);
    Vec3 p = box->transform().position();
    EXPECT_EQ(std::fabs(p.x) > 0.1f, c.movesX) << c.what;
    EXPECT_EQ(std::fabs(p.y - 5) > 0.1f, c.movesY) << c.what;
    EXPECT_EQ(std::fabs(p.z) > 0.1f, c.movesZ) << c.what;
    EXPECT_EQ(Quat::Angle(box->transform().rotation(), Quat{}) > 1.0f, c.turns) << c.what;
    // The next body starts at the same place, so this one has to be gone first.
    DestroyImmediate(&box->gameObject());
  }
}

TEST_F(PhysicsTest, ForceActsOverOneFrame) {
  // Gravity off, so the applied force is the only thing that changes the velocity.
  physics.SetGravity({});
  auto* body = Make("B", {0, 5, 0})->gameObject().AddComponent<Rigidbody>();
  body->mass = 2;
  body->AddForce({120, 0, 0});  // 60 m/s^2 for one frame of 1/60 s
  world.Step(kDt);
  EXPECT_NEAR(body->velocity.x, 1.0f, 1e-4f);
  world.Step(kDt);
  // The force must be dropped after its frame; if it stayed, the second step would bring the
  // velocity to 2.
  EXPECT_NEAR(body->velocity.x, 1.0f, 1e-4f);
}

// ---- registration ----

// Reads fields from a table of numbers, the way a template sets them.
struct TableReader : FieldVisitor {
  // A field whose name is in neither table keeps the value it had, so a table lists just the
  // fields to change.
  std::map<std::string, float> numbers;
  std::map<std::string, Vec3> vectors;
  // Names in the order Serialize visits them, whether or not a value was found.
  std::vector<std::string> seen;
  void Value(std::string_view n, int& v) override { Read(n, v); }
  void Value(std::string_view n, float& v) override { Read(n, v); }
  void Value(std::string_view n, bool& v) override { Read(n, v); }
  void Value(std::string_view n, std::string&) override { seen.emplace_back(n); }
  void Value(std::string_view n, Vec2&) override { seen.emplace_back(n); }
  void Value(std::string_view n, Vec3& v) override {
    seen.emplace_back(n);
    if (auto it = vectors.find(std::string(n)); it != vectors.end()) v = it->second;
  }
  void Value(std::string_view n, Vec4&) override { seen.emplace_back(n); }
  void Value(std::string_view n, Color&) override { seen.emplace_back(n); }
  void Value(std::string_view n, Quat&) override { seen.emplace_back(n); }
  void ObjectRef(std::string_view, std::function<void(GameObject*)>) override {}
  // Refusing records, and reporting lists as empty below, keeps the visit to plain top-level
  // fields.
  bool BeginRecord(std::string_view) override { return false; }
  void EndRecord() override {}
  int BeginList(std::string_view, int) override { return 0; }
  void BeginElement(int) override {}
  void EndElement() override {}
  void EndList() override {}
  // Tells Serialize that values flow from the visitor into the component.
  bool reading() const override { return true; }

  template <class T>
  void Read(std::string_view n, T& v) {
    seen.emplace_back(n);
    // The cast lets one table of floats serve several field types: 1 becomes true for a bool and 2
    // becomes the int 2.
    if (auto it = numbers.find(std::string(n)); it != numbers.end()) v = static_cast<T>(it->second);
  }
};

TEST_F(PhysicsTest, TypesAreRegisteredWithTheirFields) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  } cases[] = {
      {"Camera",
       {"orthographic", "fieldOfView", "orthographicSize", "nearClipPlane", "farClipPlane", "depth", "cullingMask",
        "backgroundColor"}},
      {"BoxCollider", {"isTrigger", "center", "size"}},
      {"SphereCollider", {"isTrigger", "center", "radius"}},
      {"CapsuleCollider", {"isTrigger", "center", "radius", "height", "direction"}},
      {"Rigidbody", {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}},
  };
  for (const Case& c : cases) {
    auto comp = MakeComponent(c.type);
    ASSERT_TRUE(comp) << c.type;
    TableReader r;
    comp->Serialize(r);
    // Compares the order as well as the names, so moving a field within Serialize fails here too.
    EXPECT_EQ(r.seen, c.fields) << c.type;
  }

  TableReader r;
  r.numbers = {{"isTrigger", 1}, {"radius", 0.25f}, {"direction", 2}};
  r.vectors = {{"center", {0, 1, 0}}};
  auto comp = MakeComponent("CapsuleCollider");
  comp->Serialize(r);
  // The factory returns a general component; the cast proves that the name gave the right type and
  // opens its fields for the checks.
  auto* cap = dynamic_cast<CapsuleCollider*>(comp.get());
  ASSERT_NE(cap, nullptr);
  EXPECT_TRUE(cap->isTrigger);
  EXPECT_FLOAT_EQ(cap->radius, 0.25f);
  EXPECT_EQ(cap->direction, 2);
  EXPECT_EQ(cap->center, (Vec3{0, 1, 0}));

  TableReader frozen;
  // 126 is 2 + 4 + 8 + 16 + 32 + 64, so the combined flags must survive being read as one plain
  // number.
  frozen.numbers = {{"constraints", 126}};
  auto rb = MakeComponent("Rigidbody");
  rb->Serialize(frozen);
  EXPECT_EQ(dynamic_cast<Rigidbody*>(rb.get())->constraints, RigidbodyConstraints::FreezeAll);
}

// A collider keeps the body it found while the tree stays as it is: each
// change that gives it another body (or none) shows at once.
TEST_F(PhysicsTest, AttachedBodyFollowsTheTree) {
  GameObject* car = GameObject::Create("Car");
  GameObject* cart = GameObject::Create("Cart");
  BoxCollider* box = Make("Box", {}, car);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* carBody = car->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), carBody);
  // A body on the collider's own object wins over the one on its parent, and removing it brings
  // the parent's back.
  auto* own = box->gameObject().AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), own);
  DestroyImmediate(own);
  EXPECT_EQ(box->attachedRigidbody(), carBody);
  auto* cartBody = cart->AddComponent<Rigidbody>();
  box->gameObject().SetParent(cart);
  EXPECT_EQ(box->attachedRigidbody(), cartBody);
  box->gameObject().SetParent(nullptr);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  box->gameObject().SetParent(car);
  // The box is under the car again when its body is destroyed, so the parent stays the same and
  // only the loss of the component can change the answer.
  Destroy(carBody);
  world.Step(kDt);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

}  // namespace
