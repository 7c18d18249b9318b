// A check of a challenge level's content, run by hand, not with the suite:
// for each seed it starts the level as the autoplay does, reads it as the
// autoplay's look ahead sees it at its first tap, and tries every order of
// taps on the look ahead's model (app/autoplay_solver.h, ProveLevel). From
// the top folder, with a dummy video and audio driver:
//
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy COLOURBUS_PROVE_MODE=BusFive COLOURBUS_PROVE_SEEDS=4,5,6 COLOURBUS_PROVE_LIMIT=50000000
//     build/app_tests --gtest_also_run_disabled_tests --gtest_filter='LevelProof.*'
//
// Prints per seed "<mode> seed <s>: winnable (line of N taps), P positions",
// "<mode> seed <s>: no order wins: P positions" or, when the limit came
// first, "<mode> seed <s>: undecided after P positions".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_solver.h"
#include "app/game_start.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {
namespace {

std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// The level of `mode` for `seed`, as the look ahead first sees it; none
// when it never does within a minute of play.
std::optional<SolverLevel> FirstSight(const std::string& mode, uint64_t seed, const std::filesystem::path& dir) {
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.mode = mode;
  options.seed = seed;
  options.dataDir = dir.string();
  engine::EngineConfig config;
  config.dataDir = options.dataDir;
  config.randomSeed = seed;
  engine::World world(config);
  PrepareAutoplay(options);
  if (!StartGame(world, options)) return std::nullopt;
  EnterGameScene(options);
  Autoplay player(world, seed, kFrameSeconds);
  std::optional<SolverLevel> level;
  for (int frame = 0; frame < kFramesPerSecond * 60 && !level; ++frame) {
    // Read before the frame's press: no passenger has been tapped yet.
    if ((level = player.Sight())) break;
    player.BeforeFrame();
    world.Step(kFrameSeconds);
    player.AfterFrame();
  }
  return level;
}

TEST(LevelProof, DISABLED_EveryOrderOfTapsForEachSeed) {
  engine::Log::SetConsole(false);
  const std::string mode = Env("COLOURBUS_PROVE_MODE", "BusFive");
  const int limit = std::atoi(Env("COLOURBUS_PROVE_LIMIT", "20000000").c_str());
  std::vector<uint64_t> seeds;
  std::stringstream list(Env("COLOURBUS_PROVE_SEEDS", "1,2,3,4,5,6,7,8,9,10"));
  for (std::string s; std::getline(list, s, ',');) seeds.push_back(std::strtoull(s.c_str(), nullptr, 10));
  for (uint64_t seed : seeds) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "level_proof_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::optional<SolverLevel> level = FirstSight(mode, seed, tmpl);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    ASSERT_TRUE(level) << "seed " << seed << ": the look ahead never saw the level";
    const SolverProof proof = ProveLevel(*level, limit);
    ASSERT_TRUE(proof.seen) << "seed " << seed << ": the model cannot hold the level";
    if (proof.wins)
      std::printf("%s seed %llu: winnable (line of %zu taps), %d positions\n", mode.c_str(),
                  static_cast<unsigned long long>(seed), proof.line.size(), proof.positions);
    else if (proof.whole)
      std::printf("%s seed %llu: no order wins: %d positions\n", mode.c_str(), static_cast<unsigned long long>(seed),
                  proof.positions);
    else
      std::printf("%s seed %llu: undecided after %d positions\n", mode.c_str(), static_cast<unsigned long long>(seed),
                  proof.positions);
    std::fflush(stdout);
  }
}

}  // namespace
}  // namespace app
