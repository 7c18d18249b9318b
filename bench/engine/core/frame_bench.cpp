// One frame of a busy scene: 1,000 behaviours with a trivial Update and 500
// looping move tweens. The budget is 100 us per frame on one core.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"

using namespace engine;

namespace {

struct Ticker : Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void BM_FrameWithBehavioursAndTweens(benchmark::State& state) {
  Log::SetConsole(false);
  World world;
  const int behaviours = static_cast<int>(state.range(0));
  const int moving = static_cast<int>(state.range(1));
  for (int i = 0; i < behaviours; ++i) GameObject::Create("B")->AddComponent<Ticker>();
  for (int i = 0; i < moving; ++i) {
    Transform& t = GameObject::Create("M")->transform();
    t.SetPosition({static_cast<float>(i), 0, 0});
    DOMove(t, {static_cast<float>(i), 5, 3}, 1.0f + static_cast<float>(i % 7) * 0.1f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  world.Run(10, 1.0f / 60);  // Start hooks and first tween steps out of the way
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["tweens"] = world.GetService<Tweens>().ActiveCount();
  Log::SetConsole(true);
}
// The first is the budgeted frame; the others split it into its two halves.
BENCHMARK(BM_FrameWithBehavioursAndTweens)
    ->Args({1000, 500})
    ->Args({1000, 0})
    ->Args({0, 500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
