/*
 * Expands one seed into four state words, which Next advances and the other draws shape into
 * ranges, floats and chances. The draws share that state, so adding, dropping or reordering one
 * changes what later draws return for the same seed.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(World& w) { Seed(w.config().randomSeed != 0 ? w.config().randomSeed : ClockSeed()); }

uint64_t Random::ClockSeed() {
  // Two generators made within one clock tick still differ: mix in a counter.
  static std::atomic<uint64_t> counter{0};
  uint64_t now = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  uint64_t mix = now ^ (counter.fetch_add(1) * 0xD1B54A32D192ED03ull);
  uint64_t s = SplitMix64(mix);
  return s != 0 ? s : 1;
}

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t sm = seed;
  // SplitMix64 advances sm on each pass and maps distinct states to distinct outputs, so the four
  // words can't all be zero, a state Next could never leave.
  for (uint64_t& word : s_) word = SplitMix64(sm);
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// A bound of 0 would divide by zero. For bound 10, limit is the largest multiple of 10 in range,
// and draws at or above it are retried.
uint64_t Random::Below(uint64_t bound) {
  // Reject the top partial block so every residue is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return r % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span may not fit an int: INT_MIN to INT_MAX is 4294967295. Range(3,
  // 7) has span 4 and gives 3 to 6.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float Random::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps reach both ends exactly.
  const double u = static_cast<double>(Next() >> 40) / 16777215.0;
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * u;
  return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

// The largest draw, 16777215 / 16777216, is exact in a float, so the result never rounds up to 1.
float Random::Value() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

// The two early returns consume no draw, so p decides whether the sequence advances.
bool Random::Chance(float p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  return Value() < p;
}

}  // namespace engine
