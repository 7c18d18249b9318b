#pragma once
// A rigid body: moves its object under gravity, forces and impulses, and comes
// to rest on the physics service's ground plane. Bodies do not push each other
// (only the ground plane answers contacts); their overlaps still raise
// collision events. Stepped with the scaled frame time.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

enum class ForceMode {
  Force,           // mass-dependent, applied over the next step
  Acceleration,    // mass-independent, applied over the next step
  Impulse,         // mass-dependent, an instant change of momentum
  VelocityChange,  // mass-independent, an instant change of velocity
};

// Flags; templates write the sum as a number.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by its transform (tweens, code); forces and gravity do nothing.
  bool isKinematic = false;
  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // radians per second about world axes
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // In world axes.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void MovePosition(Vec3 p);
  void MoveRotation(Quat q);

  bool IsSleeping() const { return sleeping_; }
  void Sleep();
  void WakeUp();

  void Serialize(FieldVisitor& v) override;

 protected:
  void OnAwakeInternal() override;
  void OnDestroyInternal() override;

 private:
  friend class Physics;
  Vec3 accumulatedAcceleration_;  // from Force and Acceleration since the last step
  bool sleeping_ = false;
  float restTime_ = 0;
};

}  // namespace engine
