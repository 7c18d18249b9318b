/*
 * Advances particle systems and trails from one Update hook, registered in the constructor and
 * removed in the destructor. Tick works on copies of the two lists, skipping entries that have
 * died or been disabled meanwhile, so components may join or leave during a step.
 */
#include "engine/render/effects_system.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace engine {
namespace {

// The scan makes a repeated Add harmless; a duplicate entry would be stepped twice a frame.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

}  // namespace

EffectsSystem::EffectsSystem(World& w) : world_(w) {
  hook_ = w.AddHook(FramePhase::Update, kHookOrder, [this] { Tick(); });
}

EffectsSystem::~EffectsSystem() { world_.RemoveHook(hook_); }

void EffectsSystem::Add(ParticleSystem* p) { AddUnique(particles_, p); }
void EffectsSystem::Remove(ParticleSystem* p) { RemoveItem(particles_, p); }
void EffectsSystem::Add(TrailRenderer* t) { AddUnique(trails_, t); }
void EffectsSystem::Remove(TrailRenderer* t) { RemoveItem(trails_, t); }

uint64_t EffectsSystem::NextParticleSeed() {
  // Counting first keeps the initial seed from equalling the World's own. The multiplier is odd,
  // so different counts give different products modulo 2^64.
  ++seedsGiven_;
  return world_.GetService<Random>().seed() ^ (seedsGiven_ * 0x9E3779B97F4A7C15ull);
}

void EffectsSystem::Tick() {
  const Time& time = world_.time();
  // Stepping may switch objects off (and so leave the lists): walk copies.
  particleSnapshot_ = particles_;
  for (auto& r : particleSnapshot_)
    if (ParticleSystem* p = r.get(); p && p->isActiveAndEnabled())
      p->Simulate(p->useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
  // Copied after the particles have stepped, so trails they switched on or off are already
  // accounted for.
  trailSnapshot_ = trails_;
  for (auto& r : trailSnapshot_)
    if (TrailRenderer* t = r.get(); t && t->isActiveAndEnabled()) t->Tick(time.time());
  particleSnapshot_.clear();
  trailSnapshot_.clear();
}

}  // namespace engine
