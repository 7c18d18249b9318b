// The game as it runs headless: the real scenes from the assets, every
// manager of the game scene, taps through the input path.
//
//   BM_DesignedLevelFrame   one frame of designed level 3 mid-play (target: 100 us)
//   BM_DesignedLevelPlay    level 3 played whole by the headless autoplay
//                           (app/autoplay.h) at a fixed step of 1/20 s, from its
//                           start to its verdict (target: 50 ms); counters:
//                           frames, taps, win (1) or lose (0), the autoplay's
//                           costliest decision (target: 5 ms)
//   BM_HeadlessRunPeakMemory  ten seconds of level 3 in a fresh World; the
//                           process's peak resident size (target: 64 MB)
//   BM_AutoplaySessionPeakMemory  a fresh save autoplayed for 48 levels at
//                           1/20 s; the peak resident size after 12 and after
//                           48 results (target: at most 2 MB apart)
//
// The single-frame and memory figures use a scripted player: every kTapGap
// frames it taps an outlined passenger that the waiting vehicle takes at once,
// else any while a waiting seat is free; a steady load, not a player.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/options.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"
#include "foundation/tromble_scene_loader.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 3;     // the first designed level with five colours
constexpr int kTapGap = 6;    // frames from one press to the next
constexpr int kPlayFrames = 3600;

class GameRun {
 public:
  GameRun() {
    engine::Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_bench_XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    engine::EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = 11;
    world_ = std::make_unique<engine::World>(config);
    RegisterGameTypes();
    world_->GetService<engine::PreferenceStore>().SetInt("LevelInfo", kLevel);
    world_->GetService<engine::SceneManager>().LoadScene("LoadScene");
    if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({});
    WaitForPlay();
  }
  ~GameRun() {
    world_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  engine::World& world() { return *world_; }
  bool playing() const { return GameState::IsStarted(); }
  int taps() const { return taps_; }

  // Steps until taps are taken; false when they never are.
  bool WaitForPlay() {
    for (int i = 0; i < 600 && !playing(); ++i) world_->Step(kDt);
    return playing();
  }
  // The same level again, once its rebuilt board takes taps.
  void Restart() {
    GameManager* flow = GameManager::Instance();
    if (!flow) return;
    flow->Restart();
    for (int i = 0; i < 600 && (flow->IsReloading() || !playing()); ++i) world_->Step(kDt);
  }
  // One frame of the scripted player: a release a frame after each press,
  // a new press every kTapGap frames.
  void Frame() {
    engine::Input& input = world_->GetService<engine::Input>();
    if (held_) {
      input.InjectPointerUp(at_);
      held_ = false;
    } else if (++sinceTap_ >= kTapGap && playing() && PickTap(at_)) {
      input.InjectPointerDown(at_);
      held_ = true;
      sinceTap_ = 0;
      ++taps_;
    }
    world_->Step(kDt);
  }

 private:
  bool PickTap(engine::Vec2& at) const {
    engine::Camera* camera = engine::Camera::main();
    TrombleBusManager* buses = TrombleBusManager::Instance();
    TrombleGridManager* seats = TrombleGridManager::Instance();
    if (!camera) return false;
    const bool seatFree = seats && seats->MaxGridCount > static_cast<int>(seats->_moveComponents.size());
    MoveComponent* pick = nullptr;
    for (MoveComponent* p : world_->FindObjectsOfType<MoveComponent>()) {
      if (!p->CanMove || !p->IsCanOperable || p->HasGoAway || !p->interPoint()) continue;
      if (buses && buses->TrombleIsCanAboardCurrentBus(p)) {
        pick = p;
        break;
      }
      if (!pick && seatFree) pick = p;
    }
    engine::Collider* collider = pick ? pick->GetCollider() : nullptr;
    if (!collider) return false;
    engine::Vec3 s = camera->WorldToScreenPoint(collider->bounds().center());
    at = {s.x, s.y};
    return s.z > 0;
  }

  std::string dir_;
  std::unique_ptr<engine::World> world_;
  bool held_ = false;
  engine::Vec2 at_{};
  int sinceTap_ = 0;
  int taps_ = 0;
};

void BM_DesignedLevelFrame(benchmark::State& state) {
  GameRun run;
  // Into the level a little: passengers walking, vehicles filling.
  for (int i = 0; i < 120; ++i) run.Frame();
  for (auto _ : state) {
    if (!run.playing()) {
      state.PauseTiming();
      run.Restart();
      state.ResumeTiming();
    }
    run.Frame();
  }
  state.counters["taps"] = run.taps();
}
BENCHMARK(BM_DesignedLevelFrame)->Unit(benchmark::kMicrosecond);

// One frame of the autoplay's play; apart, so that a profile can pick it out.
[[gnu::noinline]] std::optional<app::AutoplayResult> PlayFrame(app::Autoplay& player, engine::World& world, float dt) {
  player.BeforeFrame();
  world.Step(dt);
  player.AfterFrame();
  return player.TakeResult();
}

// A whole level as the autoplay plays it, in a fresh World each run so that
// every run is the same game. The step is coarser than the game's 1/60 s: a
// level lasts minutes of game time, thousands of frames even so.
void BM_DesignedLevelPlay(benchmark::State& state) {
  const float dt = 1.0f / static_cast<float>(state.range(0));
  int frames = 0, taps = 0, wins = 0, verdicts = 0;
  double worstDecision = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<GameRun>();
    app::Autoplay player(run->world(), /*seed=*/11, dt);
    state.ResumeTiming();
    std::optional<app::AutoplayResult> result;
    while (!result && !player.stuck()) result = PlayFrame(player, run->world(), dt);
    state.PauseTiming();
    worstDecision = std::max(worstDecision, player.worstDecisionMs());
    if (result) {
      frames += result->frames;
      taps += result->taps;
      wins += result->outcome == app::Outcome::Win ? 1 : 0;
      ++verdicts;
    }
    run.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames"] = frames / n;
  state.counters["taps"] = taps / n;
  state.counters["win"] = wins / n;
  state.counters["ended"] = verdicts / n;  // 1: every run reached its verdict
  state.counters["worst_decision_ms"] = worstDecision;  // processor time of the autoplay's costliest decision
}
// Steps a second: 20 (50 ms). Physics cuts each into steps of at most 1/50 s,
// tweens and timers run on game time, and at this step the level plays out
// as at 60 (the same departures, arrivals and boardings, the door's trigger
// met by every walk in). The autoplay's waits are in seconds of play, so it
// plays the same way in a third of the frames.
BENCHMARK(BM_DesignedLevelPlay)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HeadlessRunPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run;
    for (int i = 0; i < 600; ++i) run.Frame();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux: kilobytes
}
BENCHMARK(BM_HeadlessRunPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux: kilobytes
}

// A long session as a player has it: one World, level after level through
// the result dialogs. What a level leaves behind shows as growth between the
// two peaks; the first levels' own peak (the scenes, the caches) does not.
void BM_AutoplaySessionPeakMemory(benchmark::State& state) {
  constexpr float kStep = 1.0f / 20.0f;
  double at12 = 0, at48 = 0;
  int results = 0;
  engine::Log::SetConsole(false);
  for (auto _ : state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_bench_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) continue;
    {
      engine::EngineConfig config;
      config.dataDir = tmpl;
      config.randomSeed = 1;
      engine::World world(config);
      RegisterGameTypes();
      world.GetService<engine::SceneManager>().LoadScene("LoadScene");
      app::Autoplay player(world, /*seed=*/1, kStep);
      while (results < 48 && !player.stuck()) {
        player.BeforeFrame();
        world.Step(kStep);
        player.AfterFrame();
        if (player.TakeResult() && ++results == 12) at12 = PeakMegabytes();
      }
      at48 = PeakMegabytes();
    }
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
  }
  state.counters["results"] = results;
  state.counters["peak12_MB"] = at12;
  state.counters["peak48_MB"] = at48;
  state.counters["growth_MB"] = at48 - at12;
}
BENCHMARK(BM_AutoplaySessionPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
