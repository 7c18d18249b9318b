#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/effects_system.h"
#include "engine/serialize.h"

namespace engine {

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n && particleCount() < maxParticles; ++i) particles_.push_back(startLifetime);
}

void ParticleSystem::PlaySelf() {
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
}

void ParticleSystem::Play(bool withChildren) {
  PlaySelf();
  if (!withChildren) return;
  for (ParticleSystem* c : GetComponentsInChildren<ParticleSystem>())
    if (c != this) c->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  auto stopOne = [behavior](ParticleSystem& p) {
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
    for (float& life : particles_) life -= dt;
    // Every particle lives as long, so the oldest are always in front.
    while (!particles_.empty() && particles_.front() <= 0) particles_.pop_front();
  }
  if (playing_ && burstDue_) {
    burstDue_ = false;
    Emit(burstCount);
  }
  if (playing_ && dt > 0) {
    float end = time_ + dt;
    float emitting = (!loop && end > duration) ? std::max(0.0f, duration - time_) : dt;
    emitCarry_ += rateOverTime * emitting;
    int n = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    time_ = end;
    if (loop) {
      while (duration > 0 && time_ >= duration) {
        time_ -= duration;
        Emit(burstCount);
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
  World::Get().GetService<EffectsSystem>().Add(this);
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
