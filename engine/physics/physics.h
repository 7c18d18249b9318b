#pragma once
// The physics service of a World: ray casts and overlap queries against the
// colliders, trigger and collision events, and the rigid-body step with a
// ground plane. It runs once per frame in the BeginFrame phase with the
// scaled frame time; at time scale 0 nothing moves and no event fires.
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"

namespace engine {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;

  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

// What a collision event tells one side about the other.
struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // the other side's body object, else its collider's object
  std::string tag;             // that object's tag
  Ref<Rigidbody> rigidbody;    // its body, if any
  Vec3 relativeVelocity;       // this side's body velocity minus the other's

  Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

// Behaviours that want physics events inherit this beside Behaviour. Events go
// to the enabled behaviours on the collider's object and, when the collider
// moves with a rigid body on an ancestor, on the body's object too.
struct CollisionListener {
  virtual ~CollisionListener() = default;
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& c) {}
  virtual void OnCollisionExit(const Collision& c) {}
};

class Physics : public Service {
 public:
  // After input (which also runs at BeginFrame) so presses of this frame see
  // the colliders where the last frame left them.
  static constexpr int kHookOrder = 100;
  // Frames are cut into steps of at most this length.
  static constexpr float kMaxStep = 1.0f / 50.0f;
  static constexpr int kMaxStepsPerFrame = 8;

  explicit Physics(World& world);
  ~Physics() override;
  static Physics& Get() { return World::Get().GetService<Physics>(); }

  // ---- queries (colliders where they are now) ----
  // The nearest hit along the ray (direction need not be unit length).
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& out,
               bool hitTriggers = true) const;
  bool Raycast(const Ray& ray, RaycastHit& out, float maxDistance = kInfinity,
               int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true) const;
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true) const;
  // Through the camera at a screen point (pixels, origin bottom-left).
  bool RaycastScreenPoint(const Camera& camera, Vec2 screenPoint, RaycastHit& out, float maxDistance = kInfinity,
                          int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true) const;
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kEverything,
                                       bool hitTriggers = true) const;
  std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = {},
                                    int layerMask = LayerMask::kEverything, bool hitTriggers = true) const;

  // ---- settings ----
  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g) { gravity_ = g; }
  float groundY() const { return groundY_; }
  bool groundEnabled() const { return groundEnabled_; }
  void SetGroundPlane(float y, bool enabled = true) {
    groundY_ = y;
    groundEnabled_ = enabled;
  }
  // Share of the normal speed kept by a bounce (0..1), and Coulomb friction.
  void SetGroundMaterial(float restitution, float friction) {
    restitution_ = std::clamp(restitution, 0.0f, 1.0f);
    friction_ = std::max(friction, 0.0f);
  }

  // ---- stepping ----
  // One frame: moves the bodies by dt seconds, then reports overlap changes.
  // The BeginFrame hook calls it with the scaled frame time.
  void Simulate(float dt);

  // ---- registration (colliders and bodies call these) ----
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);

 private:
  struct Contact {
    Ref<Collider> a, b;
    const Collider* keyA;
    const Collider* keyB;
    bool trigger;
  };
  struct Event {
    enum Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit } kind;
    Ref<Collider> a, b;
  };
  // One collider as the contact sweep sees it this frame.
  struct SweepEntry {
    Collider* c;
    Shape shape;
    Bounds bounds;
    Rigidbody* body;
    bool trigger;
    bool dynamic;
  };

  template <class F> void ForEachQueryCollider(int layerMask, bool hitTriggers, F&& f) const;
  void Prune();
  void StepBody(Rigidbody& body, float h);
  // Lowest point of the body's solid colliders; false when it has none.
  bool LowestPoint(Rigidbody& body, float& y) const;
  void UpdateContacts(std::vector<Event>& events);
  void Deliver(const Event& e);

  World& world_;
  int hookId_ = 0;
  std::vector<Ref<Collider>> colliders_;
  std::vector<Ref<Rigidbody>> bodies_;
  std::vector<Contact> contacts_;
  // Kept from frame to frame so that a frame's sweep allocates nothing.
  using Pair = std::pair<const Collider*, const Collider*>;
  std::vector<SweepEntry> sweep_;
  std::vector<Contact> current_;
  std::vector<Contact> kept_;
  std::vector<Pair> currentPairs_;   // sorted
  std::vector<Pair> previousPairs_;  // sorted
  Vec3 gravity_{0, -9.81f, 0};
  float groundY_ = 0;
  bool groundEnabled_ = true;
  float restitution_ = 0.2f;
  float friction_ = 0.6f;
};

// Registers Camera, BoxCollider, SphereCollider, CapsuleCollider and Rigidbody.
void RegisterPhysicsTypes();

}  // namespace engine
