#pragma once
// Steps the time-based renderers (particle systems, trails) once a frame in
// the Update phase; components join while enabled.
#include <vector>

#include "engine/engine.h"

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

 private:
  void Tick();
  World& world_;
  int hook_ = 0;
  std::vector<Ref<ParticleSystem>> particles_;
  std::vector<Ref<TrailRenderer>> trails_;
  std::vector<Ref<ParticleSystem>> particleSnapshot_;
  std::vector<Ref<TrailRenderer>> trailSnapshot_;
};

}  // namespace engine
