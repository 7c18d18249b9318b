#pragma once
// Particle effects: particles are born at the emission rate (and in a burst
// at the start of each cycle) at the object, fly off in world space and die
// after their lifetime. The engine simulates them (deterministically: each
// system draws from a generator seeded from the World's seed, without taking
// numbers from the game's own stream); a back end only draws what is here.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
// What the system does to its object once it has finished by itself.
enum class ParticleStopAction { None, Disable, Destroy };

class ParticleSystem : public Renderer {
 public:
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;  // plays whenever it is enabled
  Color startColor = Color::White();
  float startLifetime = 5.0f;
  float startSize = 1.0f;
  float startSpeed = 5.0f;
  float rateOverTime = 10.0f;  // particles a second while emitting
  int burstCount = 0;          // particles at the start of every cycle
  int maxParticles = 1000;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  // Over a particle's life its alpha and size go from the start values to
  // these multiples of them (fading out and growing a little by default).
  float endAlpha = 0.0f;
  float endSizeScale = 1.5f;
  // Half-angle (degrees) of the cone around the object's up axis that
  // particles leave in: 90 is the upper half, 180 every direction.
  float spreadAngle = 90.0f;
  // World units per second squared pulling particles down.
  float gravity = 0.0f;

  // One live particle, in world space.
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;  // at birth
    Color color;     // at birth
    // 0 at birth, 1 at death.
    float life01() const { return lifetime > 0 ? age / lifetime : 1; }
  };

  // Starts (or restarts after a stop) this system and, by default, those below it.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  // Playing: started and within its duration (always, when looping), not stopped.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Playing, or particles still on screen.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // The live particles (in no particular order).
  std::span<const Particle> particles() const { return particles_; }
  // What a particle looks like now: its colour (alpha fading towards
  // endAlpha) and its size (towards endSizeScale).
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  // Seconds into the current cycle.
  float time() const { return time_; }

  // One frame of dt seconds of game time (called by the effects system).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  int triangleCount() const override { return particleCount() * 2; }
  void Serialize(FieldVisitor& v) override;

 private:
  void PlaySelf();
  // n particles spread along the object's path over this step, from `from`.
  void Emit(int n, Vec3 from);
  void Seed();
  std::vector<Particle> particles_;  // reserved up to maxParticles: steps do not allocate
  Random random_{0};
  bool seeded_ = false;
  Vec3 lastPosition_;  // where the object was at the end of the last step
  float time_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool burstDue_ = false;  // the cycle's burst comes out in the next step
  bool pendingStopAction_ = false;  // stopped or ended; act once the last particle is gone
};

// Switches its object off once every particle system on it and below it has
// played and finished (pooled effects hand themselves back this way).
class EffectAutoHide : public Behaviour {
 public:
  void OnEnable() override { armed_ = false; }
  void LateUpdate() override;

 private:
  bool armed_ = false;  // some system has been alive since the object came on
};

}  // namespace engine
