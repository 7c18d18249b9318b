#include <SDL.h>

#include <chrono>
#include <string_view>

#include "app/loops.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_offscreen.h"
#include "engine/sdl/sdl_window.h"

namespace app {

namespace {

bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  return !name.empty() && name != "offscreen" && name != "dummy";
}

}  // namespace

int RunWindowed(engine::World& world, const Options& options) {
  const bool screenshot = !options.screenshot.empty();
  auto window = engine::sdl::SdlWindow::Open(world);
  // SDL falls back to drivers that show nothing; a game nobody can see
  // would run on forever. A screenshot is still drawn off-screen.
  if (window && !screenshot && !HasDisplay()) window.reset();
  if (!window) {
    if (!screenshot) {
      engine::Log::Error("no display could be opened; --headless runs the game without one");
      return 1;
    }
    engine::Log::Warning("window: none could open; the screenshot is drawn off-screen");
    return RunHeadless(world, options);
  }
  engine::sdl::InstallSdlAudio(world);
  // The game steps 1/60 s at a time on real time; each frame is drawn once.
  int steps = 0, drawn = 0;
  const auto start = std::chrono::steady_clock::now();
  const int frames = screenshot && options.frames <= 0 ? 1 : options.frames;
  while (!window->closed() && (frames <= 0 || steps < frames)) {
    steps += window->StepAndDraw(kFrameSeconds, frames > 0 ? frames - steps : engine::sdl::SdlWindow::kMaxStepsPerFrame);
    if (screenshot && steps == frames) {
      auto picture = window->Capture();
      if (!picture || !picture->SavePngFile(options.screenshot)) return 1;
      engine::Log::Infof("screenshot: frame {} written to {}", steps, options.screenshot);
    }
    window->Present();
    window->PaceFrame(kFramesPerSecond);
    ++drawn;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine::Log::Infof("window: {} frames drawn in {:.2f} s ({:.1f} a second), {} steps", drawn, seconds,
                     seconds > 0 ? drawn / seconds : 0.0, steps);
  return 0;
}

}  // namespace app
