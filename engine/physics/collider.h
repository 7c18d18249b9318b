#pragma once
// Colliders: shapes on scene objects for ray casts, triggers and collisions.
// Each is evaluated in world space through its object's transform (position,
// rotation and lossy scale). Only enabled colliders on objects active in the
// hierarchy take part.
#include <optional>

#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  // A trigger reports overlaps (OnTriggerEnter/Exit) and is never a collision.
  bool isTrigger = false;
  Vec3 center{};  // in the object's local space

  virtual Shape worldShape() const = 0;
  Bounds bounds() const { return BoundsOf(worldShape()); }
  // The rigid body this collider moves with: on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  Vec3 ClosestPoint(Vec3 p) const { return engine::ClosestPoint(worldShape(), p); }
  // Casts against this collider alone (ignores layers, enabled state and isTrigger).
  bool Raycast(const Ray& ray, RaycastHit& out, float maxDistance) const;

  void Serialize(FieldVisitor& v) override;

 protected:
  void OnAwakeInternal() override;
  void OnDestroyInternal() override;
  Vec3 WorldCenter() const;

 private:
  // The body found last, kept while the scene's tree is unchanged (physics
  // asks for it for every collider every frame).
  mutable Rigidbody* body_ = nullptr;
  mutable const Scene* bodyScene_ = nullptr;
  mutable uint64_t bodyVersion_ = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  Shape worldShape() const override;
  void Serialize(FieldVisitor& v) override;
};

// The radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape worldShape() const override;
  void Serialize(FieldVisitor& v) override;
};

// Height is the full length, caps included, along the local axis `direction`
// (0 x, 1 y, 2 z); the radius scales with the larger of the other two axes.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  Shape worldShape() const override;
  void Serialize(FieldVisitor& v) override;
};

}  // namespace engine
