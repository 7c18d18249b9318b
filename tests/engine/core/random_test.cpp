/*
 * Checks the seeded generator: pinned draws, the bounds of its ranges, chance, shuffling, and its
 * place as a world service. Seeds are fixed wherever draws are checked, so a statistical test
 * gives the same result on each run and its margins guard against a changed algorithm, not against
 * bad luck.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

using namespace engine;

namespace {

// The sequence is pinned: a save, a replay or a test written today must see
// the same draws on any machine tomorrow.
TEST(RandomTest, SeedGivesAPinnedSequence) {
  struct Case {
    uint64_t seed;
    std::vector<uint64_t> first;
  };
  const std::vector<Case> cases = {
      {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull, 0x6aa594f1262d2d2cull}},
      {42, {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull, 0xecb8ad4703b360a1ull}},
  };
  for (auto& c : cases) {
    Random r(c.seed);
    for (uint64_t want : c.first) EXPECT_EQ(r.Next(), want) << "seed " << c.seed;
  }
  // The ranged draws are pinned as well, so a new way of mapping raw draws to a range breaks this
  // even if Next is unchanged.
  Random r(42);
  std::vector<int> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(r.Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{42, 2, 9, 93, 76, 84, 54, 7}));
}

TEST(RandomTest, ReseedingRepeatsAndOtherSeedsDiffer) {
  Random a(7), b(8);
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(a.Range(-3.0f, 3.0f));
  a.Seed(7);
  EXPECT_EQ(a.seed(), 7u);
  int same = 0;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(a.Range(-3.0f, 3.0f), first[static_cast<size_t>(i)]);
    // Each equal pair adds one. Two different seeds may agree by chance on a draw or two, so fewer
    // than three matches are accepted.
    same += b.Range(-3.0f, 3.0f) == first[static_cast<size_t>(i)];
  }
  EXPECT_LT(same, 3);
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
  struct Case {
    int min, max;  // max exclusive
    int expectDistinct;  // 0: do not count
  };
  // The range from INT_MIN to INT_MAX holds 4294967295 values, more than an int can count, so a
  // width computed in int would overflow. The negative and one-value ranges cover the other ends.
  const std::vector<Case> cases = {
      {0, 1, 1}, {0, 2, 2}, {0, 10, 10}, {-5, 5, 10}, {2, 10, 8}, {0, 5, 5},
      {INT_MIN, INT_MAX, 0}, {INT_MAX - 1, INT_MAX, 1}, {INT_MIN, INT_MIN + 3, 3},
  };
  // One generator serves all cases in turn, so adding or moving a case changes the draws of those
  // after it. 5000 draws for at most 10 values leave practically no chance of missing one.
  Random r(123);
  for (auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    if (c.expectDistinct) {
      EXPECT_EQ(static_cast<int>(seen.size()), c.expectDistinct) << c.min << ".." << c.max;
    }
  }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesTheMinimum) {
  Random r(1);
  EXPECT_EQ(r.Range(5, 5), 5);
  // With the bounds reversed the first argument comes back, not the smaller one: 7, not 3.
  EXPECT_EQ(r.Range(7, 3), 7);
  EXPECT_EQ(r.Range(0, 0), 0);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  struct Case {
    float a, b;
  };
  // {3, -1} shows that float ends may come in either order, unlike the int version. Near 1e6
  // floats lie 0.0625 apart, so rounding there could easily step past an end.
  const std::vector<Case> cases = {{0, 1}, {-2, 3}, {5, 5}, {3, -1}, {1e6f, 1e6f + 1}};
  Random r(99);
  for (auto& c : cases) {
    float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 5000; ++i) {
      float v = r.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  EXPECT_EQ(r.Range(5.0f, 5.0f), 5.0f);
}

TEST(RandomTest, ValueIsBelowOneAndChanceFollowsP) {
  Random r(5);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  // About 20 of the 20000 draws should fall in each outer thousandth, so these checks show that
  // the values spread to both ends.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);

  int never = 0, always = 0, quarter = 0;
  for (int i = 0; i < 10000; ++i) {
    // Probabilities outside 0 to 1 act like the nearer end: -1 never hits, and 2 in the next line
    // hits every time.
    never += r.Chance(0.0f) + r.Chance(-1.0f);
    always += r.Chance(1.0f) && r.Chance(2.0f);
    quarter += r.Chance(0.25f);
  }
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, 10000);
  EXPECT_GT(quarter, 2300);  // fixed seed: the count is the same every run
  EXPECT_LT(quarter, 2700);
}

TEST(RandomTest, ShuffleKeepsTheItemsAndRepeatsForASeed) {
  std::vector<int> items(20);
  std::iota(items.begin(), items.end(), 0);
  auto a = items, b = items;
  Random ra(11), rb(11);
  ra.Shuffle(a);
  rb.Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, items);
  std::sort(a.begin(), a.end());
  // Sorting gives back 0 to 19, so the shuffle neither lost nor doubled an item.
  EXPECT_EQ(a, items);

  std::vector<int> none, one{4};
  ra.Shuffle(none);
  ra.Shuffle(one);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(one, std::vector<int>{4});

  // Every order of three shows up.
  std::set<std::vector<int>> orders;
  // Six orders over 600 shuffles is about 100 each, so a missing one means a biased shuffle.
  for (int i = 0; i < 600; ++i) {
    std::vector<int> three{1, 2, 3};
    ra.Shuffle(three);
    orders.insert(three);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(RandomTest, WorldServiceTakesTheConfiguredSeedOrTheClock) {
  EngineConfig config;
  config.randomSeed = 42;
  {
    World world(config);
    Random& r = world.GetService<Random>();
    // The static accessor and the world's service must be one object, or draws through one would
    // not advance the other.
    EXPECT_EQ(&r, &Random::Get());
    EXPECT_EQ(r.seed(), 42u);
    // The same first value as the pinned sequence for seed 42, so building the world must not use
    // up a draw.
    EXPECT_EQ(r.Next(), 0x15780b2e0c2ec716ull);
  }
  // Neither world is given a seed, and they are built back to back, where a coarse clock could
  // read the same twice.
  World a, b;
  uint64_t sa = a.GetService<Random>().seed();
  uint64_t sb = b.GetService<Random>().seed();
  EXPECT_NE(sa, sb);  // two clock seeds in a row still differ
}

}  // namespace
