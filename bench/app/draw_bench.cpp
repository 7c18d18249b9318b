// Drawing a designed level mid-play, off screen, at phone sizes:
//
//   BM_DrawLevelGl   OpenGL on Mesa's surfaceless EGL (llvmpipe on machines
//                    without a GPU); the frame is finished (glFinish) inside
//                    the timing. Target: 8 ms for level 10 at 1080 x 1920.
//                    Counters: submit_ms, the main thread handing the frame
//                    to GL (Mesa's software GL shades vertices and sorts
//                    triangles into tiles there); finish_ms, the wait for the
//                    pixels after it; triangles, the frame's count as the
//                    game's overlay reads it (each renderer's mesh once);
//                    gl_triangles, those handed to GL (each mesh at the
//                    detail it is drawn at, only the sides that can show,
//                    the streamed ones and the UI's).
//   BM_DrawLevelGlFloor  the floor under those figures at each size: the
//                    screen cleared and filled once by one opaque picture
//                    over it all, through the same renderer.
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
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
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

void Report(benchmark::State& state, engine::World& world, const engine::sdl::GlRenderer& gl) {
  auto& stats = world.GetService<engine::RenderStats>();
  state.counters["triangles"] = double(stats.triangles());
  state.counters["gl_triangles"] = double(gl.trianglesHanded());
}

// Draws frames of `world` at w x h until the state is done, timing the hand
// over to GL and the wait for the pixels apart.
void DrawFrames(benchmark::State& state, engine::World& world, int w, int h) {
  auto* gl = engine::sdl::GlOffscreen::Shared();
  if (!gl || !gl->Bind(w, h) || !gl->renderer()) {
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
  Report(state, world, *gl->renderer());
}

void BM_DrawLevelGl(benchmark::State& state) {
  LevelScene scene(int(state.range(0)), int(state.range(1)), int(state.range(2)));
  DrawFrames(state, scene.world(), int(state.range(1)), int(state.range(2)));
}

// The floor: a camera's clear and one opaque picture over the whole screen.
void BM_DrawLevelGlFloor(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  engine::Log::SetConsole(false);
  engine::EngineConfig config;
  config.screenWidth = w;
  config.screenHeight = h;
  engine::World world(config);
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
  canvas->Refresh();
  engine::GameObject* fill = engine::GameObject::Create("Fill", &canvas->gameObject());
  engine::RectTransform& rect = engine::EnsureRectTransform(*fill);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  fill->AddComponent<engine::Image>()->color = engine::Color::White();
  DrawFrames(state, world, w, h);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int level : {1, 3, 10})
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) b->Args({level, w, h});
  // Mesa draws on threads of its own: wall-clock time is the figure.
  b->ArgNames({"level", "w", "h"})->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
}
BENCHMARK(BM_DrawLevelGl)->Apply(Sizes);
BENCHMARK(BM_DrawLevelGlFloor)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->UseRealTime();

}  // namespace
