#pragma once
// Particle effects, simulated by count: particles are born at the emission
// rate (and in a burst at the start of each cycle) and die after their
// lifetime. Enough to know when an effect is playing, alive and finished;
// how particles look is a back end's business.
#include <deque>

#include "engine/object.h"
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
  void Emit(int n);
  std::deque<float> particles_;  // remaining life of each particle, oldest first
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
