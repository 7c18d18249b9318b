#include <SDL.h>

#include <string_view>

#include "app/loops.h"
#include "engine/log.h"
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
  int frame = 0;
  const int frames = screenshot && options.frames <= 0 ? 1 : options.frames;
  while (!window->closed() && (frames <= 0 || frame < frames)) {
    world.Step(kFrameSeconds);
    ++frame;
    if (screenshot && frame == frames) {
      auto picture = window->Capture();
      if (!picture || !picture->SavePngFile(options.screenshot)) return 1;
      engine::Log::Infof("screenshot: frame {} written to {}", frame, options.screenshot);
    }
    window->Present();
    window->PaceFrame(kFramesPerSecond);
  }
  return 0;
}

}  // namespace app
