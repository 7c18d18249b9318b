/*
 * Steps rigid bodies against a ground plane, finds which colliders overlap, tells listeners about
 * overlaps that begin or end, and answers ray and overlap queries. Each frame Simulate drops dead
 * references, moves the bodies in small steps, compares this frame's pairs with those in
 * contacts_, and only then calls game code through Deliver. Events are collected first because a
 * listener may destroy colliders, which must not happen while the lists are being walked. Queries
 * read the shapes at the time of the call.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/serialize.h"

namespace engine {
namespace {

// How close to the ground plane a body counts as touching it.
constexpr float kContactSlop = 0.005f;
// Slower impacts do not bounce, so resting bodies do not jitter.
constexpr float kBounceThreshold = 2.0f;
// Below this speed (linear and angular) for kSleepDelay a grounded body sleeps.
constexpr float kSleepSpeed = 0.05f;
// In seconds of unbroken rest: about fifteen steps of 0.02.
constexpr float kSleepDelay = 0.3f;
// Spin lost per second while touching the ground (there is no contact torque).
constexpr float kRollingDamping = 4.0f;

struct PairKey {
  const Collider* a;
  const Collider* b;
  bool operator==(const PairKey&) const = default;
};


// Orders the two pointers so that a pair has the same key whichever collider the sweep meets
// first. std::less is used because plain < on unrelated pointers has no guaranteed order.
PairKey MakeKey(const Collider* a, const Collider* b) { return std::less<const Collider*>()(a, b) ? PairKey{a, b} : PairKey{b, a}; }

bool Frozen(const Rigidbody& b, RigidbodyConstraints flag) { return HasAny(b.constraints, flag); }

// A disabled or inactive body counts as no body, so for the contact sweep its colliders are
// static.
Rigidbody* ActiveBody(const Collider& c) {
  Rigidbody* b = c.attachedRigidbody();
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

// The enabled behaviours that hear events for this collider.
std::vector<Ref<Behaviour>> ListenersOf(Collider& c) {
  // Holds references rather than raw pointers, because a listener called early may destroy a later
  // one before its turn.
  std::vector<Ref<Behaviour>> out;
  GameObject* own = &c.gameObject();
  auto collect = [&out](GameObject* g) {
    for (Behaviour* b : g->GetComponents<Behaviour>())
      if (dynamic_cast<CollisionListener*>(b)) out.emplace_back(b);
  };
  collect(own);
  if (Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != own) collect(&body->gameObject());
  return out;
}

}  // namespace

Physics::Physics(World& world) : world_(world) {
  hookId_ = world_.AddHook(FramePhase::BeginFrame, kHookOrder, [this] { Simulate(world_.time().deltaTime()); });
}

// The hook captured this, so it must not outlive the service.
Physics::~Physics() { world_.RemoveHook(hookId_); }

// ---- registration ----

void Physics::AddCollider(Collider* c) { colliders_.emplace_back(c); }

void Physics::RemoveCollider(Collider* c) {
  std::erase_if(colliders_, [c](const Ref<Collider>& r) { return !r || r.get() == c; });
}

void Physics::AddBody(Rigidbody* b) { bodies_.emplace_back(b); }

void Physics::RemoveBody(Rigidbody* b) {
  std::erase_if(bodies_, [b](const Ref<Rigidbody>& r) { return !r || r.get() == b; });
}

void Physics::Prune() {
  std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
  std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; });
  // A destroyed collider simply drops out of its contacts: there is nothing
  // left to hand to the other side.
  std::erase_if(contacts_, [](const Contact& c) { return !c.a || !c.b; });
}

// ---- queries ----

template <class F>
void Physics::ForEachQueryCollider(int layerMask, bool hitTriggers, F&& f) const {
  // Walks the live list, so f must not add or remove colliders.
  for (const Ref<Collider>& r : colliders_) {
    Collider* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!LayerMask::Contains(layerMask, c->gameObject().layer())) continue;
    if (c->isTrigger && !hitTriggers) continue;
    f(*c);
  }
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& out,
                      bool hitTriggers) const {
  float len = direction.Length();
  // Written as a negated comparison so that a NaN distance is rejected too. The length check keeps
  // the division below away from zero.
  if (len < 1e-6f || !(maxDistance >= 0)) return false;
  Ray ray{origin, direction / len};
  bool found = false;
  ForEachQueryCollider(layerMask, hitTriggers, [&](Collider& c) {
    // Once something is hit, its distance becomes the limit for the rest: after a hit at 8, only a
    // hit nearer than 8 replaces it. On a tie the collider registered first stays. Without a hit,
    // out is left untouched.
    auto hit = IntersectRay(ray, c.worldShape(), found ? out.distance : maxDistance);
    if (!hit || (found && hit->distance >= out.distance)) return;
    found = true;
    out.point = ray.GetPoint(hit->distance);
    out.normal = hit->normal;
    out.distance = hit->distance;
    out.collider = &c;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& out, float maxDistance, int layerMask, bool hitTriggers) const {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, out, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  float len = direction.Length();
  if (len < 1e-6f || !(maxDistance >= 0)) return hits;
  Ray ray{origin, direction / len};
  ForEachQueryCollider(layerMask, hitTriggers, [&](Collider& c) {
    if (auto hit = IntersectRay(ray, c.worldShape(), maxDistance))
      hits.push_back(RaycastHit{ray.GetPoint(hit->distance), hit->normal, hit->distance, &c});
  });
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::RaycastScreenPoint(const Camera& camera, Vec2 screenPoint, RaycastHit& out, float maxDistance,
                                 int layerMask, bool hitTriggers) const {
  return Raycast(camera.ScreenPointToRay(screenPoint), out, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) const {
  std::vector<Collider*> out;
  Shape probe = Sphere{center, radius};
  ForEachQueryCollider(layerMask, hitTriggers, [&](Collider& c) {
    if (Overlaps(probe, c.worldShape())) out.push_back(&c);
  });
  return out;
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layerMask,
                                           bool hitTriggers) const {
  std::vector<Collider*> out;
  OrientedBox box;
  box.center = center;
  box.axis[0] = rotation * Vec3::Right();
  box.axis[1] = rotation * Vec3::Up();
  box.axis[2] = rotation * Vec3::Forward();
  box.half = halfExtents;
  Shape probe = box;
  ForEachQueryCollider(layerMask, hitTriggers, [&](Collider& c) {
    if (Overlaps(probe, c.worldShape())) out.push_back(&c);
  });
  return out;
}

// ---- stepping ----

void Physics::Simulate(float dt) {
  Prune();
  if (!(dt > 0)) return;
  // A frame of 0.033 s gives ceil(1.65) = 2 steps of 0.0165 s. Beyond 0.16 s the count stays at 8
  // and the steps grow longer instead, so the whole of dt is still simulated.
  int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxStep)), 1, kMaxStepsPerFrame);
  float h = dt / static_cast<float>(steps);
  // Stepping runs no game code, so the body list cannot change under us.
  for (int s = 0; s < steps; ++s)
    for (const Ref<Rigidbody>& r : bodies_)
      if (Rigidbody* b = r.get(); b && b->isActiveAndEnabled() && !b->isKinematic) StepBody(*b, h);
  // Cleared only after the last step, so a force acts through all steps of the frame and adds
  // acceleration times dt in total. Skipped bodies are cleared as well, so nothing builds up while
  // they are disabled or kinematic.
  for (const Ref<Rigidbody>& r : bodies_)
    if (Rigidbody* b = r.get()) b->accumulatedAcceleration_ = {};

  std::vector<Event> events;
  UpdateContacts(events);
  for (const Event& e : events) Deliver(e);
}

// Leaves y alone when there is no solid collider, so callers preset it with the object's own
// height as a fallback. Child colliders that belong to a nested body are skipped.
bool Physics::LowestPoint(Rigidbody& body, float& y) const {
  bool any = false;
  for (Collider* c : body.GetComponentsInChildren<Collider>()) {
    if (c->isTrigger || !c->enabled() || c->attachedRigidbody() != &body) continue;
    float low = c->bounds().min.y;
    y = any ? std::min(y, low) : low;
    any = true;
  }
  return any;
}

void Physics::StepBody(Rigidbody& body, float h) {
  Transform& t = body.transform();
  if (body.sleeping_) {
    bool disturbed = body.velocity.SqrLength() > 0 || body.angularVelocity.SqrLength() > 0 ||
                     body.accumulatedAcceleration_.SqrLength() > 0;
    if (!disturbed) {
      // Moved by its transform, or the ground went away.
      float low = t.position().y;
      LowestPoint(body, low);
      // With the ground on, a body sleeps on only while its lowest point is within the slop of the
      // plane, so moving either one wakes it. With the ground off, gravity alone is reason to
      // wake.
      disturbed = groundEnabled_ ? std::fabs(low - groundY_) > kContactSlop : body.useGravity;
    }
    if (!disturbed) return;
    body.WakeUp();
  }

  Vec3 v = body.velocity;
  Vec3 acc = body.accumulatedAcceleration_;
  if (body.useGravity) acc += gravity_;
  // Velocity is updated before position, so the move below already uses the new speed. Mass plays
  // no part here because AddForce has divided by it.
  v += acc * h;
  // Dividing keeps the factor between 0 and 1 however large the drag or step, so drag can't
  // reverse the motion. Drag 5 with h = 0.02 gives 1 / 1.1, about 0.91.
  if (body.drag > 0) v *= 1.0f / (1.0f + body.drag * h);
  Vec3 w = body.angularVelocity;
  if (body.angularDrag > 0) w *= 1.0f / (1.0f + body.angularDrag * h);
  // Comes after the forces, so gravity can't build up hidden speed on a frozen axis.
  if (Frozen(body, RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (Frozen(body, RigidbodyConstraints::FreezePositionY)) v.y = 0;
  if (Frozen(body, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
  if (Frozen(body, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
  if (Frozen(body, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
  if (Frozen(body, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;

  Vec3 pos = t.position() + v * h;
  if (v.SqrLength() > 0) t.SetPosition(pos);
  if (float speed = w.Length(); speed > 1e-6f)
    t.SetRotation((Quat::AngleAxis(speed * h * kRad2Deg, w) * t.rotation()).Normalized());

  bool grounded = false;
  if (groundEnabled_) {
    float low = pos.y;
    // Measured after the move and rotation above, so it reflects the new pose.
    LowestPoint(body, low);
    float penetration = groundY_ - low;
    if (penetration > -kContactSlop) {
      grounded = true;
      // A body with frozen Y is not lifted but still counts as grounded, so friction and sleep
      // apply.
      if (penetration > 0 && !Frozen(body, RigidbodyConstraints::FreezePositionY)) {
        pos.y += penetration;
        t.SetPosition(pos);
      }
      if (v.y < 0) {
        float inSpeed = -v.y;
        // With restitution 0.2, landing at 5 leaves at 1, while landing at 1.5 stops dead.
        float outSpeed = inSpeed >= kBounceThreshold ? inSpeed * restitution_ : 0.0f;
        v.y = outSpeed;
        // Coulomb friction: the sideways speed lost is bounded by the normal impulse.
        float normalChange = inSpeed + outSpeed;
        float side = std::sqrt(v.x * v.x + v.z * v.z);
        if (side > 0) {
          // For that landing at 5, normalChange is 6 and friction 0.6 takes 3.6 off the sideways
          // speed: 4 drops to 0.4, so keep is 0.1. The max stops friction from pushing the body
          // backwards. A resting body is slowed too, since gravity gives it a little downward
          // speed each step.
          float keep = std::max(0.0f, side - friction_ * normalChange) / side;
          v.x *= keep;
          v.z *= keep;
        }
      }
      // The max keeps a step longer than 0.25 s from reversing the spin.
      w *= std::max(0.0f, 1.0f - kRollingDamping * h);
    }
  }
  body.velocity = v;
  body.angularVelocity = w;

  // Requiring ground contact keeps a body from falling asleep at the top of a throw, where its
  // speed is briefly near zero.
  if (grounded && v.SqrLength() < kSleepSpeed * kSleepSpeed && w.SqrLength() < kSleepSpeed * kSleepSpeed) {
    body.restTime_ += h;
    if (body.restTime_ >= kSleepDelay) body.Sleep();
  } else {
    body.restTime_ = 0;
  }
}

void Physics::UpdateContacts(std::vector<Event>& events) {
  sweep_.clear();
  for (const Ref<Collider>& r : colliders_) {
    Collider* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Shape s = c->worldShape();
    Rigidbody* body = ActiveBody(*c);
    // A kinematic body is not dynamic, so its overlap with static or other kinematic colliders is
    // reported only if one side is a trigger.
    sweep_.push_back(SweepEntry{c, s, BoundsOf(s), body, c->isTrigger, body && !body->isKinematic});
  }
  std::stable_sort(sweep_.begin(), sweep_.end(),
                   [](const SweepEntry& a, const SweepEntry& b) { return a.bounds.min.x < b.bounds.min.x; });

  // Sweep along x; only pairs with a trigger or a moving body can report.
  current_.clear();
  for (size_t i = 0; i < sweep_.size(); ++i) {
    const SweepEntry& a = sweep_[i];
    // Entries are sorted by min.x, so the first one starting beyond a's right edge ends the scan.
    // If a spans 0 to 2, one starting at 2.5 stops it.
    for (size_t j = i + 1; j < sweep_.size() && sweep_[j].bounds.min.x <= a.bounds.max.x; ++j) {
      const SweepEntry& b = sweep_[j];
      bool trigger = a.trigger || b.trigger;
      if (!trigger && !a.dynamic && !b.dynamic) continue;
      if (!a.bounds.Intersects(b.bounds)) continue;
      if (&a.c->gameObject() == &b.c->gameObject()) continue;
      // Parts of one body don't report each other. The null test matters: two colliders without a
      // body would otherwise compare equal and be skipped.
      if (a.body && a.body == b.body) continue;
      if (!Overlaps(a.shape, b.shape)) continue;
      PairKey key = MakeKey(a.c, b.c);
      current_.push_back(Contact{a.c, b.c, key.a, key.b, trigger});
    }
  }
  // Exits in the order the contacts began, then entries in sweep order.
  std::less<Pair> less;
  currentPairs_.clear();
  for (const Contact& c : current_) currentPairs_.emplace_back(c.keyA, c.keyB);
  std::sort(currentPairs_.begin(), currentPairs_.end(), less);
  previousPairs_.clear();
  for (const Contact& c : contacts_) previousPairs_.emplace_back(c.keyA, c.keyB);
  std::sort(previousPairs_.begin(), previousPairs_.end(), less);

  kept_.clear();
  // A continuing contact keeps its old record, and with it its place in the order and its trigger
  // flag. If isTrigger changes during the overlap, the exit still matches the kind of enter that
  // was sent. Disabled colliders are absent from the sweep, so their contacts end here.
  for (Contact& c : contacts_) {
    if (std::binary_search(currentPairs_.begin(), currentPairs_.end(), Pair{c.keyA, c.keyB}, less))
      kept_.push_back(std::move(c));
    else
      events.push_back(Event{c.trigger ? Event::TriggerExit : Event::CollisionExit, c.a, c.b});
  }
  for (Contact& c : current_) {
    if (std::binary_search(previousPairs_.begin(), previousPairs_.end(), Pair{c.keyA, c.keyB}, less)) continue;
    // The event copies the references before the next line moves the contact away.
    events.push_back(Event{c.trigger ? Event::TriggerEnter : Event::CollisionEnter, c.a, c.b});
    kept_.push_back(std::move(c));
  }
  std::swap(contacts_, kept_);
}

void Physics::Deliver(const Event& e) {
  auto side = [&e](const Ref<Collider>& selfRef, const Ref<Collider>& otherRef) {
    Collider* self = selfRef.get();
    Collider* other = otherRef.get();
    if (!self || !other) return;  // destroyed by an earlier listener
    Collision info;
    bool collision = e.kind == Event::CollisionEnter || e.kind == Event::CollisionExit;
    if (collision) {
      Rigidbody* mine = self->attachedRigidbody();
      Rigidbody* theirs = other->attachedRigidbody();
      info.collider = other;
      GameObject* otherObject = theirs ? &theirs->gameObject() : &other->gameObject();
      info.gameObject = otherObject;
      info.tag = otherObject->tag();
      info.rigidbody = theirs;
      // Read at delivery, after the step, so it already includes any ground bounce. Velocities of
      // 3 and -1 along x give 4 for this side and -4 for the other.
      info.relativeVelocity = (mine ? mine->velocity : Vec3{}) - (theirs ? theirs->velocity : Vec3{});
    }
    for (const Ref<Behaviour>& r : ListenersOf(*self)) {
      Behaviour* b = r.get();
      if (!b || !b->isActiveAndEnabled()) continue;
      // Fetched again for each listener, since the previous one may have destroyed it.
      other = otherRef.get();
      if (!other) return;
      auto* l = dynamic_cast<CollisionListener*>(b);
      switch (e.kind) {
        case Event::TriggerEnter: l->OnTriggerEnter(*other); break;
        case Event::TriggerExit: l->OnTriggerExit(*other); break;
        case Event::CollisionEnter: l->OnCollisionEnter(info); break;
        case Event::CollisionExit: l->OnCollisionExit(info); break;
      }
    }
  };
  // The sides run in turn, so the second sees whatever the first one's listeners changed, and
  // hears nothing if either collider is gone.
  side(e.a, e.b);
  side(e.b, e.a);
}

void RegisterPhysicsTypes() {
  RegisterComponentType<Camera>("Camera");
  RegisterComponentType<BoxCollider>("BoxCollider");
  RegisterComponentType<SphereCollider>("SphereCollider");
  RegisterComponentType<CapsuleCollider>("CapsuleCollider");
  RegisterComponentType<Rigidbody>("Rigidbody");
}

}  // namespace engine
