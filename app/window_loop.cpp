#include "app/loops.h"
#include "engine/log.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_offscreen.h"
#include "engine/sdl/sdl_window.h"

namespace app {

int RunWindowed(engine::World& world, const Options& options) {
  auto window = engine::sdl::SdlWindow::Open(world);
  if (!window) {
    if (options.screenshot.empty()) return 1;
    engine::Log::Warning("window: none could open; the screenshot is drawn off-screen");
    return RunHeadless(world, options);
  }
  engine::sdl::InstallSdlAudio(world);
  int frame = 0;
  const bool screenshot = !options.screenshot.empty();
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
