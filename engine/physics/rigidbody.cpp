/*
 * Turns forces into velocity or stored acceleration, tracks sleep, and enrolls the body with the
 * Physics service, which does the actual stepping.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/assets/serialize.h"

namespace engine {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  // The floor avoids dividing by zero or a negative mass set from code.
  float m = mass > 1e-6f ? mass : 1e-6f;
  switch (mode) {
    // With mass 2, a force of 10 stores an acceleration of 5, worth 0.1 of speed over a 0.02 s
    // frame; as an impulse it adds 5 at once.
    case ForceMode::Force: accumulatedAcceleration_ += force / m; break;
    case ForceMode::Acceleration: accumulatedAcceleration_ += force; break;
    case ForceMode::Impulse: velocity += force / m; break;
    case ForceMode::VelocityChange: velocity += force; break;
  }
  WakeUp();
}

void Rigidbody::MovePosition(Vec3 p) {
  transform().SetPosition(p);
  WakeUp();
}

void Rigidbody::MoveRotation(Quat q) {
  transform().SetRotation(q);
  WakeUp();
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  // Any leftover speed would make the next step wake the body again.
  velocity = {};
  angularVelocity = {};
  restTime_ = 0;
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  restTime_ = 0;
}

void Rigidbody::OnAwakeInternal() {
  if (World* w = World::TryGet()) w->GetService<Physics>().AddBody(this);
}

void Rigidbody::OnDestroyInternal() {
  if (World* w = World::TryGet())
    if (Physics* p = w->FindService<Physics>()) p->RemoveBody(this);
}

void Rigidbody::Serialize(FieldVisitor& v) {
  Field(v, "mass", mass);
  Field(v, "drag", drag);
  Field(v, "angularDrag", angularDrag);
  Field(v, "useGravity", useGravity);
  Field(v, "isKinematic", isKinematic);
  Field(v, "constraints", constraints);
  // Checked only on reading, so saving never alters the mass.
  if (v.reading() && mass <= 0) {
    Log::Warningf("physics: rigid body on \"{}\" has mass {}; using 1", owner_ ? name() : std::string("?"), mass);
    mass = 1;
  }
}

}  // namespace engine
