// Drawing a designed level mid-play, off screen, at phone sizes:
//
//   BM_DrawLevelGl   OpenGL on Mesa's surfaceless EGL (llvmpipe on machines
//                    without a GPU); the frame is finished (glFinish) inside
//                    the timing. Target: 8 ms for level 10 at 1080 x 1920.
//                    Counters: submit_ms, the main thread handing the frame
//                    to GL (Mesa's software GL shades vertices and sorts
//                    triangles into tiles there); finish_ms, the wait for the
//                    pixels after it.
//
// Arguments: level, width, height. The level is loaded through the real
// scenes and stepped 5 s with no taps, so its board, vehicles and UI stand.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_stats.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/gl/gl_context.h"
#include "engine/gl/gl_renderer.h"
#include "foundation/game_types.h"
#include "foundation/tromble_scene_loader.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSettleFrames = 300;

class LevelScene {
 public:
  LevelScene(int level, int width, int height) {
    engine::Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_draw_XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    engine::EngineConfig config;
    config.dataDir = dir_;
    config.randomSeed = 11;
    config.screenWidth = width;
    config.screenHeight = height;
    world_ = std::make_unique<engine::World>(config);
    RegisterGameTypes();
    world_->GetService<engine::PreferenceStore>().SetInt("LevelInfo", level);
    world_->GetService<engine::SceneManager>().LoadScene("LoadScene");
    if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance()) loader->TrombleMainScene({});
    world_->Run(kSettleFrames, kDt);
  }
  ~LevelScene() {
    world_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  engine::World& world() { return *world_; }

 private:
  std::string dir_;
  std::unique_ptr<engine::World> world_;
};

void Report(benchmark::State& state, engine::World& world) {
  auto& stats = world.GetService<engine::RenderStats>();
  state.counters["triangles"] = double(stats.triangles());
}

void BM_DrawLevelGl(benchmark::State& state) {
  LevelScene scene(int(state.range(0)), int(state.range(1)), int(state.range(2)));
  engine::World& world = scene.world();
  auto* gl = engine::sdl::GlOffscreen::Shared();
  if (!gl || !gl->Bind(int(state.range(1)), int(state.range(2))) || !gl->renderer()) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration submit{}, finish{};
  for (auto _ : state) {
    const auto start = Clock::now();
    gl->renderer()->Draw(world, gl->width(), gl->height());
    const auto submitted = Clock::now();
    glFinish();
    submit += submitted - start;
    finish += Clock::now() - submitted;
  }
  const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["submit_ms"] = std::chrono::duration<double, std::milli>(submit).count() / frames;
  state.counters["finish_ms"] = std::chrono::duration<double, std::milli>(finish).count() / frames;
  Report(state, world);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int level : {1, 3, 10})
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) b->Args({level, w, h});
  // Mesa draws on threads of its own: wall-clock time is the figure.
  b->ArgNames({"level", "w", "h"})->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
}
BENCHMARK(BM_DrawLevelGl)->Apply(Sizes);

}  // namespace
