// The game's executable: windowed play, or headless with a fixed time step.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/game_start.h"
#include "app/loops.h"
#include "app/options.h"
#include "app/press_script.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/web.h"
#include "engine/prefs/prefs.h"
#include "foundation/dev_switch.h"

int main(int argc, char** argv) {
  app::Options opts;
  std::string error;
  if (!app::ParseOptions(argc, argv, opts, error)) {
    engine::Log::Error(error);
    return 2;
  }
  if (opts.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  // Runs ahead of the folder lock and the World, so a folder that cannot be used ends the run with
  // code 2 before either is made.
  if (!app::CheckStartFolders(opts)) return 2;
  DevSwitch::enabled = opts.dev;
  try {
    engine::EngineConfig cfg;
    if (!opts.assetsDir.empty()) cfg.assetsDir = opts.assetsDir;
    cfg.dataDir = opts.dataDir;
    cfg.randomSeed = opts.seed;
    // One running game per data folder, held until the process ends.
    engine::DataFolderLock folderLock;
    std::string lockWhy;
    const std::string dataDir = cfg.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir() : cfg.dataDir;
    // Only HeldByAnother ends the run here, with its own exit code 3; after any other result the
    // start goes on.
    if (!dataDir.empty() && folderLock.Acquire(dataDir, lockWhy) == engine::DataFolderLock::Result::HeldByAnother) {
      engine::Log::Error(lockWhy);
      return 3;
    }
    // Declared after folderLock and so destroyed before it: the data folder stays locked until the
    // World is gone, also when an exception unwinds.
    engine::World world(cfg);
    app::ApplyNetworkOptions(opts, world.GetService<engine::WebRequests>().settings());
    if (opts.autoplay) app::PrepareAutoplay(opts);
    if (!app::StartGame(world, opts)) return 2;
    // Lives outside the `if` so that it lasts through the frame loop; being younger than the
    // World, it removes its hook while the World still exists.
    std::optional<app::PressScript> presses;
    if (!opts.presses.empty()) presses.emplace(world, opts.presses);
    return opts.headless ? app::RunHeadless(world, opts) : app::RunWindowed(world, opts);
  } catch (const std::exception& e) {
    engine::Log::Errorf("fatal: {}", e.what());
    return 1;
  }
}
