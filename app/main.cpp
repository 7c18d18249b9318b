// The game's executable: windowed play, or headless with a fixed time step.
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "foundation/dev_switch.h"

int main(int argc, char** argv) {
  app::Options opts;
  std::string error;
  if (!app::ParseOptions(argc, argv, opts, error)) {
    engine::Log::Error(error);
    return 2;
  }
  DevSwitch::enabled = opts.dev;
  try {
    engine::EngineConfig cfg;
    if (!opts.assetsDir.empty()) cfg.assetsDir = opts.assetsDir;
    cfg.dataDir = opts.dataDir;
    engine::World world(cfg);
    const float dt = 1.0f / 60.0f;
    int frames = opts.frames > 0 ? opts.frames : 600;
    world.Run(frames, dt);
    engine::Log::Infof("headless: ran {} frames", frames);
  } catch (const std::exception& e) {
    engine::Log::Errorf("fatal: {}", e.what());
    return 1;
  }
  return 0;
}
