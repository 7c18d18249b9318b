// Per-frame cost of the routine scheduler and the timer service.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/core/timer.h"

using namespace engine;

namespace {

struct Host : Behaviour {};

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

Routine Sleeping() {
  for (;;) co_await WaitSeconds{1000};
}

// n routines that all resume every frame.
void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
  World world;
  Host& host = *GameObject::Create("Host")->AddComponent<Host>();
  for (int i = 0; i < state.range(0); ++i) StartRoutine(host, EveryFrame());
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Arg(100)->Arg(1000);

// n routines in a long wait: a frame should cost next to nothing.
void BM_RoutinesWaitingSeconds(benchmark::State& state) {
  World world;
  Host& host = *GameObject::Create("Host")->AddComponent<Host>();
  for (int i = 0; i < state.range(0); ++i) StartRoutine(host, Sleeping());
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_RoutinesWaitingSeconds)->Arg(100)->Arg(1000);

// n pending timers, one of which is restarted every frame.
void BM_PendingTimers(benchmark::State& state) {
  World world;
  Timers& timers = world.GetService<Timers>();
  for (int i = 0; i < state.range(0); ++i) timers.After(nullptr, 1000, [] {});
  for (auto _ : state) {
    timers.After(nullptr, 0, [] {});
    world.Step(1.0f / 60);
  }
}
BENCHMARK(BM_PendingTimers)->Arg(100)->Arg(1000);

}  // namespace
