/*
 * Simulates a particle effect in world space: each step ages and moves the live particles, drops
 * the expired ones, then releases any burst due and the particles the emission rate has earned.
 * OnEnable registers the system with the EffectsSystem and OnDisable removes it; Simulate returns
 * at once while paused. Play, Stop and Pause change state that a later Simulate acts on. After a
 * stop, Simulate goes on moving the remaining particles, and carries out the stop action once the
 * last has died.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/effects_system.h"
#include "engine/assets/serialize.h"

namespace engine {

namespace {
// A jump longer than this in one step is a teleport (a pooled object put
// somewhere new), not motion to spread the step's particles along.
constexpr float kMaxSpreadStep = 2.0f;
}  // namespace

// n is cut to the room left under maxParticles, and the surplus is dropped, not queued: with 995
// of 1000 alive, a request for 20 adds 5.
void ParticleSystem::Emit(int n, Vec3 from) {
  n = std::min(n, maxParticles - particleCount());
  if (n <= 0) return;
  if (particles_.capacity() == 0) {
    // What the system holds at its fullest, with room for frames that do not
    // divide the lifetime evenly, so later steps do not allocate.
    float steady = float(burstCount) + rateOverTime * std::max(startLifetime, 0.0f);
    // With the default settings steady is 0 + 10 * 5 = 50, so room is 75 + 4 = 79. The clamp keeps
    // it at least n, so that this batch fits.
    int room = int(std::ceil(steady * 1.5f)) + 4;
    particles_.reserve(size_t(std::clamp(room, n, std::max(maxParticles, n))));
  }
  const Transform& t = transform();
  const Vec3 to = t.position();
  if ((to - from).Length() > kMaxSpreadStep) from = to;
  const Quat rotation = t.rotation();
  const float cosMax = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
  for (int i = 0; i < n; ++i) {
    // Uniform over the cone's cap: the height is uniform on [cos max, 1].
    float up = random_.Range(cosMax, 1.0f);
    // Holds the argument at zero or above, since a negative one from rounding would make sqrt
    // return NaN.
    float across = std::sqrt(std::max(0.0f, 1 - up * up));
    float turn = random_.Range(0.0f, 2 * kPi);
    Vec3 dir = rotation * Vec3{across * std::cos(turn), up, across * std::sin(turn)};
    Particle p;
    // With n = 4 the particles sit at 1/4, 1/2, 3/4 and the end of the path. None sits at from,
    // where the previous step's batch may have ended.
    p.position = Vec3::Lerp(from, to, float(i + 1) / float(n));
    p.velocity = dir * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color c = p.color;
  c.a *= Lerp(1.0f, endAlpha, std::clamp(p.life01(), 0.0f, 1.0f));
  return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * Lerp(1.0f, endSizeScale, std::clamp(p.life01(), 0.0f, 1.0f));
}

void ParticleSystem::PlaySelf() {
  // Resuming from a pause keeps the clock, the carry and a burst still due; only a start from
  // stopped resets them.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;  // playing already: Play does not restart
  playing_ = true;
  pendingStopAction_ = false;
  time_ = 0;
  emitCarry_ = 0;
  burstDue_ = true;
  lastPosition_ = transform().position();
}

void ParticleSystem::Play(bool withChildren) {
  PlaySelf();
  if (!withChildren) return;
  for (ParticleSystem* c : GetComponentsInChildren<ParticleSystem>())
    if (c != this) c->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  auto stopOne = [behavior](ParticleSystem& p) {
    // Arms the stop action only if the system was running, so calling Stop on one that never
    // played does not disable or destroy its object.
    if (p.playing_ || p.paused_) p.pendingStopAction_ = true;
    p.playing_ = false;
    p.paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
  };
  stopOne(*this);
  if (!withChildren) return;
  for (ParticleSystem* c : GetComponentsInChildren<ParticleSystem>())
    if (c != this) stopOne(*c);
}

void ParticleSystem::Pause(bool withChildren) {
  if (playing_) paused_ = true;
  if (!withChildren) return;
  for (ParticleSystem* c : GetComponentsInChildren<ParticleSystem>())
    if (c != this && c->playing_) c->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (!withChildren) return;
  for (ParticleSystem* c : GetComponentsInChildren<ParticleSystem>()) c->particles_.clear();
}

void ParticleSystem::Simulate(float dt) {
  if (paused_) return;
  dt *= simulationSpeed;
  if (dt > 0) {
    // Existing particles move before new ones are emitted, so a newborn keeps age 0 and its birth
    // position until the next step.
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity.y -= gravity * dt;
      p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  const Vec3 here = transform().position();
  const Vec3 from = lastPosition_;
  lastPosition_ = here;
  if (playing_ && burstDue_) {
    burstDue_ = false;
    Emit(burstCount, here);
  }
  if (playing_ && dt > 0) {
    float end = time_ + dt;
    // A one-shot system emits only for the part of the step inside its duration: at time 4.9 of 5,
    // a step of 0.25 emits for 0.1 seconds.
    float emitting = (!loop && end > duration) ? std::max(0.0f, duration - time_) : dt;
    // The carry keeps fractions of a particle between steps. At 10 a second and steps of 0.016
    // each adds 0.16, so the seventh reaches 1.12, emits one and leaves 0.12.
    emitCarry_ += rateOverTime * emitting;
    int n = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(n);
    Emit(n, from);
    time_ = end;
    if (loop) {
      // A step longer than the cycle wraps several times and gives a burst for each. The duration
      // > 0 test keeps a zero duration from looping forever.
      while (duration > 0 && time_ >= duration) {
        time_ -= duration;
        Emit(burstCount, here);
      }
    } else if (time_ >= duration) {
      time_ = duration;
      playing_ = false;
      pendingStopAction_ = true;
    }
  }
  if (pendingStopAction_ && !IsAlive()) {
    pendingStopAction_ = false;
    if (stopAction == ParticleStopAction::Disable) gameObject().SetActive(false);
    else if (stopAction == ParticleStopAction::Destroy) Destroy(&gameObject());
  }
}

void ParticleSystem::OnEnable() {
  EffectsSystem& fx = World::Get().GetService<EffectsSystem>();
  // Seeded once per component, so switching the object off and on continues the same random
  // sequence.
  if (!seeded_) {
    random_.Seed(fx.NextParticleSeed());
    seeded_ = true;
  }
  fx.Add(this);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Switching the object off ends the effect; it starts afresh when switched on.
  playing_ = paused_ = burstDue_ = pendingStopAction_ = false;
  particles_.clear();
  if (auto* fx = World::Get().FindService<EffectsSystem>()) fx->Remove(this);
}

void ParticleSystem::Serialize(FieldVisitor& v) {
  Renderer::Serialize(v);
  Field(v, "duration", duration);
  Field(v, "loop", loop);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "startColor", startColor);
  Field(v, "startLifetime", startLifetime);
  Field(v, "startSize", startSize);
  Field(v, "startSpeed", startSpeed);
  Field(v, "rateOverTime", rateOverTime);
  Field(v, "burstCount", burstCount);
  Field(v, "maxParticles", maxParticles);
  Field(v, "simulationSpeed", simulationSpeed);
  Field(v, "useUnscaledTime", useUnscaledTime);
  FieldEnum(v, "stopAction", stopAction);
  Field(v, "endAlpha", endAlpha);
  Field(v, "endSizeScale", endSizeScale);
  Field(v, "spreadAngle", spreadAngle);
  Field(v, "gravity", gravity);
}

void EffectAutoHide::LateUpdate() {
  bool alive = false;
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
    if (p->IsAlive()) alive = true;
  if (alive) {
    armed_ = true;
  } else if (armed_) {
    armed_ = false;
    gameObject().SetActive(false);
  }
}

}  // namespace engine
