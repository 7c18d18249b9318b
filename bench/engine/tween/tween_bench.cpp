// The engine's tweens against libtweeny (Debian's header-only tween library,
// used here only), in the same run: 10,000 float tweens, out-quad over 60 s,
// each benchmark iteration stepping them all 1,000 times by 16 ms.
//
//   BM_TweenFloatEngine / BM_TweenFloatTweeny   a float each
//   BM_TweenMoveEngine  / BM_TweenMoveTweeny    a transform's position each
//
// Target: the engine's update per tween no slower than the library's.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"

using namespace engine;

namespace {

// One iteration plays 1,000 x 0.016 = 16 s of the 60 s duration, so no tween finishes and the
// number of live tweens stays at 10,000 throughout the timed loop.
constexpr int kTweens = 10000;
constexpr int kSteps = 1000;
constexpr float kStep = 0.016f;
constexpr float kDuration = 60;

void BM_TweenFloatEngine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    World world;
    // Sized once and never grown: the getter and setter of each tween keep a pointer to its
    // element, which a reallocation would leave dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[size_t(i)];
      To(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kDuration).SetEase(Ease::OutQuad);
    }
    Tweens& tweens = world.GetService<Tweens>();
    state.ResumeTiming();
    // Updates the tween service directly instead of stepping the World, so the rest of a frame
    // stays out of the figure.
    for (int s = 0; s < kSteps; ++s) tweens.Update(kStep, kStep);
    benchmark::DoNotOptimize(values.data());
  }
  // An item is one tween advanced by one step, 10 million an iteration. All four benchmarks count
  // this way, so their rates compare directly.
  state.SetItemsProcessed(state.iterations() * kTweens * kSteps);
}
BENCHMARK(BM_TweenFloatEngine)->Unit(benchmark::kMillisecond);

void BM_TweenFloatTweeny(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<float> values(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
      tweens.push_back(tweeny::from(0.0f).to(1.0f).during(int(kDuration * 1000)).via(tweeny::easing::quadraticOut));
    state.ResumeTiming();
    // Tweeny counts in whole milliseconds: 60 s becomes 60000 and a step 16. The cast to int also
    // matters for the overload, because step with a float moves by a fraction of the whole tween
    // instead of by time.
    for (int s = 0; s < kSteps; ++s)
      for (int i = 0; i < kTweens; ++i) values[size_t(i)] = tweens[size_t(i)].step(int(kStep * 1000));
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens * kSteps);
}
BENCHMARK(BM_TweenFloatTweeny)->Unit(benchmark::kMillisecond);

void BM_TweenMoveEngine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
      GameObject* g = GameObject::Create("Mover");
      // The same target, duration and easing as in BM_TweenMoveTweeny; a change to one must be
      // made in the other for the comparison to hold.
      DOMove(g->transform(), {1, 2, 3}, kDuration).SetEase(Ease::OutQuad);
      objects.push_back(g);
    }
    Tweens& tweens = world.GetService<Tweens>();
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s) tweens.Update(kStep, kStep);
    benchmark::DoNotOptimize(objects.back()->transform().position());
  }
  state.SetItemsProcessed(state.iterations() * kTweens * kSteps);
}
BENCHMARK(BM_TweenMoveEngine)->Unit(benchmark::kMillisecond);

void BM_TweenMoveTweeny(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Here the World only hosts the objects; the library's tweens are stepped by hand and the
    // engine's tween service is not called.
    World world;
    std::vector<GameObject*> objects;
    // One tween carries all three coordinates, to match the single DOMove per object on the
    // engine's side.
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      objects.push_back(GameObject::Create("Mover"));
      tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                           .to(1.0f, 2.0f, 3.0f)
                           .during(int(kDuration * 1000))
                           .via(tweeny::easing::quadraticOut));
    }
    state.ResumeTiming();
    for (int s = 0; s < kSteps; ++s)
      for (int i = 0; i < kTweens; ++i) {
        // The three values come back together and are written through SetPosition, so the cost of
        // moving a transform is part of this figure too.
        auto p = tweens[size_t(i)].step(int(kStep * 1000));
        objects[size_t(i)]->transform().SetPosition({std::get<0>(p), std::get<1>(p), std::get<2>(p)});
      }
    benchmark::DoNotOptimize(objects.back()->transform().position());
  }
  state.SetItemsProcessed(state.iterations() * kTweens * kSteps);
}
BENCHMARK(BM_TweenMoveTweeny)->Unit(benchmark::kMillisecond);

}  // namespace
