// Particles as the engine simulates them: born at the emitter, flying off,
// fading, dying at their lifetime, the same again from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

constexpr float kDt = 0.1f;

// A one-shot burst of `count` particles at `at`, flying up at 2 units a
// second for 0.95 s (not a whole number of steps, so no rounding decides).
ParticleSystem* Burst(Vec3 at, int count) {
  GameObject* go = GameObject::Create("Sparks");
  go->transform().SetPosition(at);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0;
  ps->burstCount = count;
  ps->startLifetime = 0.95f;
  ps->startSpeed = 2.0f;
  ps->startSize = 0.4f;
  return ps;
}

std::vector<Vec3> Positions(const ParticleSystem& ps) {
  std::vector<Vec3> out;
  for (const auto& p : ps.particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleTest, ABurstIsBornAtTheEmitterFliesOffUpwardsAndDiesAtItsLifetime) {
  World world{EngineConfig{.randomSeed = 7}};
  const Vec3 origin{3, 1, -2};
  ParticleSystem* ps = Burst(origin, 12);

  world.Step(kDt);
  ASSERT_EQ(ps->particleCount(), 12);
  for (const auto& p : ps->particles()) {
    EXPECT_EQ(p.position, origin) << "born this step, not moved yet";
    EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-4f);
    EXPECT_GE(p.velocity.y, 0.0f) << "the default cone is the upper half";
  }

  world.Run(4, kDt);  // 0.4 s old
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR((p.position - origin).Length(), 0.8f, 1e-3f);
    const float t = 0.4f / 0.95f;
    EXPECT_NEAR(ps->ColorOf(p).a, 1 - t, 1e-3f) << "fading out over its life";
    EXPECT_NEAR(ps->SizeOf(p), 0.4f * (1 + 0.5f * t), 1e-3f) << "growing to 1.5 times over its life";
  }

  world.Run(5, kDt);  // 0.9 s
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->IsAlive());
  world.Step(kDt);  // 1.0 s: past the lifetime
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleTest, GravityBendsTheFlightAndAFullConeGoesEveryWay) {
  World world{EngineConfig{.randomSeed = 7}};
  ParticleSystem* ps = Burst({0, 0, 0}, 200);
  ps->spreadAngle = 180;
  ps->startSpeed = 0;
  ps->gravity = 10;
  world.Step(kDt);
  world.Run(5, kDt);  // 0.5 s of falling from rest (0.1 s steps: 0.1+0.2+...+0.5 s of speed)
  for (const auto& p : ps->particles()) EXPECT_NEAR(p.position.y, -1.5f, 1e-3f);

  ParticleSystem* all = Burst({0, 0, 0}, 200);
  all->spreadAngle = 180;
  world.Step(kDt);
  int below = 0;
  for (const auto& p : all->particles()) below += p.velocity.y < 0;
  EXPECT_GT(below, 60);
  EXPECT_LT(below, 140);
}

TEST(ParticleTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  auto run = [](uint64_t seed) {
    World world{EngineConfig{.randomSeed = seed}};
    Burst({0, 0, 0}, 5);
    ParticleSystem* second = Burst({1, 0, 0}, 5);
    world.Run(3, kDt);
    return Positions(*second);
  };
  std::vector<Vec3> a = run(11), b = run(11), c = run(12);
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleTest, AMovingEmitterLeavesItsParticlesAlongItsPathWithoutReallocating) {
  World world{EngineConfig{.randomSeed = 3}};
  GameObject* go = GameObject::Create("Smoke");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = 1.0f;
  ps->rateOverTime = 40;
  ps->startLifetime = 0.45f;
  ps->startSpeed = 0;
  world.Step(kDt);  // warmed up: the first particles reserve the room
  const auto* storage = ps->particles().data();
  for (int i = 1; i <= 20; ++i) {
    go->transform().SetPosition({0.5f * float(i), 0, 0});
    world.Step(kDt);
  }
  EXPECT_EQ(ps->particles().data(), storage) << "no step allocated";
  // 4 a step, spread over the step's half unit: none bunched at the emitter.
  int atEmitter = 0;
  for (const auto& p : ps->particles()) {
    EXPECT_GE(p.position.x, 10.0f - 0.5f * 5) << "older than the lifetime";
    atEmitter += p.position == go->transform().position();
  }
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_EQ(atEmitter, 1);
}

}  // namespace
