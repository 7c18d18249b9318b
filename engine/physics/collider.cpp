/*
 * Gives each kind of collider its shape in world space and ties it to the Physics service.
 * Colliders register on awake and leave on destroy; in between, worldShape builds the shape afresh
 * from the transform at each call, so nothing has to be updated when the object moves. Raycast
 * works for every kind through that one method.
 */
#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/assets/serialize.h"

namespace engine {
namespace {

Vec3 AbsVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  const Scene* scene = owner_ ? owner_->scene() : nullptr;
  // The last search is reused while scene and version are unchanged, even when it found no body.
  // Without a scene the search runs each time.
  if (scene && scene == bodyScene_ && scene->version() == bodyVersion_) return body_;
  body_ = GetComponentInParent<Rigidbody>();
  bodyScene_ = scene;
  bodyVersion_ = scene ? scene->version() : 0;
  return body_;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& out, float maxDistance) const {
  auto hit = IntersectRay(ray, worldShape(), maxDistance);
  // On a miss, out is left as it was.
  if (!hit) return false;
  out.point = ray.GetPoint(hit->distance);
  out.normal = hit->normal;
  out.distance = hit->distance;
  out.collider = const_cast<Collider*>(this);
  return true;
}

void Collider::OnAwakeInternal() {
  if (World* w = World::TryGet()) w->GetService<Physics>().AddCollider(this);
}

void Collider::OnDestroyInternal() {
  // The World or its Physics service may already be gone, so both are tested.
  if (World* w = World::TryGet())
    if (Physics* p = w->FindService<Physics>()) p->RemoveCollider(this);
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

void Collider::Serialize(FieldVisitor& v) {
  Field(v, "isTrigger", isTrigger);
  Field(v, "center", center);
}

Shape BoxCollider::worldShape() const {
  Quat r = transform().rotation();
  OrientedBox b;
  b.center = WorldCenter();
  b.axis[0] = r * Vec3::Right();
  b.axis[1] = r * Vec3::Up();
  b.axis[2] = r * Vec3::Forward();
  // Mirrored scales must not give negative extents: size 2 at scale -3 gives a half of 3.
  b.half = Vec3::Scale(AbsVec(size), AbsVec(transform().lossyScale())) * 0.5f;
  return b;
}

void BoxCollider::Serialize(FieldVisitor& v) {
  Collider::Serialize(v);
  Field(v, "size", size);
}

Shape SphereCollider::worldShape() const {
  Vec3 s = AbsVec(transform().lossyScale());
  // A sphere cannot stretch, so the largest scale counts: radius 0.5 at scale (1, 3, 2) gives 1.5.
  return Sphere{WorldCenter(), std::fabs(radius) * std::max({s.x, s.y, s.z})};
}

void SphereCollider::Serialize(FieldVisitor& v) {
  Collider::Serialize(v);
  Field(v, "radius", radius);
}

Shape CapsuleCollider::worldShape() const {
  // A direction outside 0 to 2 falls back to 1 (y), which also keeps the indexing below in range.
  int axis = direction >= 0 && direction <= 2 ? direction : 1;
  Vec3 s = AbsVec(transform().lossyScale());
  float r = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float h = std::fabs(height) * s[axis];
  // Height includes the round ends. Radius 0.5, height 2, direction 1 at scale (1, 2, 3): r = 1.5,
  // h = 4, halfSegment = 0.5. When the ends alone fill the height it is 0, a sphere.
  float halfSegment = std::max(0.0f, h * 0.5f - r);
  Vec3 local;
  local[axis] = 1;
  Vec3 dir = transform().rotation() * local;
  Vec3 c = WorldCenter();
  return Capsule{c - dir * halfSegment, c + dir * halfSegment, r};
}

void CapsuleCollider::Serialize(FieldVisitor& v) {
  Collider::Serialize(v);
  Field(v, "radius", radius);
  Field(v, "height", height);
  Field(v, "direction", direction);
}

}  // namespace engine
