/*
 * Steps the world a fixed number of frames without a window, then draws the picture, if one is
 * asked for, from the state the last frame left; a failed drawing gives exit code 1.
 */
#include "app/autoplay.h"
#include "app/loops.h"
#include "engine/core/log.h"
#include "engine/sdl/sdl_offscreen.h"

namespace app {

int RunHeadless(engine::World& world, const Options& options) {
  if (options.autoplay) return RunAutoplay(world, options);
  int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
  world.Run(frames, kFrameSeconds);
  engine::Log::Infof("headless: ran {} frames", frames);
  if (options.screenshot.empty()) return 0;
  if (!engine::sdl::RenderToPng(world, options.screenshot)) return 1;
  engine::Log::Infof("screenshot: frame {} written to {}", frames, options.screenshot);
  return 0;
}

}  // namespace app
