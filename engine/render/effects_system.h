#pragma once
// Steps the time-based renderers (particle systems, trails) once a frame in
// the Update phase; components join while enabled.
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class EffectsSystem : public Service {
 public:
  static constexpr int kHookOrder = 200;
  explicit EffectsSystem(World& w);
  ~EffectsSystem() override;

  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(TrailRenderer* t);
  void Remove(TrailRenderer* t);
  int particleSystemCount() const { return static_cast<int>(particles_.size()); }
  int trailCount() const { return static_cast<int>(trails_.size()); }
  // A seed for one more particle system: from the World's random seed and a
  // count of the seeds given, so that a run with a fixed seed repeats its
  // particles without drawing from the game's random stream.
  uint64_t NextParticleSeed();

 private:
  void Tick();
  World& world_;
  int hook_ = 0;
  uint64_t seedsGiven_ = 0;
  std::vector<Ref<ParticleSystem>> particles_;
  std::vector<Ref<TrailRenderer>> trails_;
  std::vector<Ref<ParticleSystem>> particleSnapshot_;
  std::vector<Ref<TrailRenderer>> trailSnapshot_;
};

}  // namespace engine
