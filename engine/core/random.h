#pragma once
// The engine's random generator: xoshiro256** seeded through splitmix64, with
// every draw computed by our own arithmetic, so one seed gives the same
// sequence on every machine and standard library.
//
// As a World service (world.GetService<Random>()) it is seeded from
// EngineConfig::randomSeed, or from the clock when that is 0. Code that wants
// a source of its own (a shuffle bag, a test) makes a Random(seed).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Random : public Service {
 public:
  explicit Random(uint64_t seed) { Seed(seed); }
  explicit Random(World& w);

  static Random& Get() { return World::Get().GetService<Random>(); }
  // A seed taken from the clock, different from call to call.
  static uint64_t ClockSeed();

  void Seed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // The next raw 64 bits.
  uint64_t Next();
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the
  // range is empty or reversed.
  int Range(int minInclusive, int maxExclusive);
  // A uniform number in [min, max], both ends included (either order).
  float Range(float min, float max);
  // A uniform number in [0, 1).
  float Value();
  // True with probability p (never for p <= 0, always for p >= 1).
  bool Chance(float p);

  // Fisher-Yates: every order equally likely.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(Below(i));
      if (j != i - 1) std::swap(items[i - 1], items[j]);
    }
  }

 private:
  // A uniform integer in [0, bound), bound > 0, without modulo bias.
  uint64_t Below(uint64_t bound);

  uint64_t seed_ = 0;
  uint64_t s_[4] = {};
};

}  // namespace engine
