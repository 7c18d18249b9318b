#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/web_settings.h"
#include "foundation/game_state.h"

namespace app {

// A press asked for on the command line: the object at `path` (from a root
// object of the loaded scenes) at `seconds` of play.
struct PressAt {
  std::string path;
  float seconds = 0;
};

// "<path>@<seconds>"; none when the text is not of that form.
std::optional<PressAt> ParsePressAt(std::string_view text);

struct Options {
  bool headless = false;
  int frames = 0;  // 0: run until the window closes (headless: a default count)
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;  // a PNG of the last frame goes here, then the game exits
  bool dev = false;        // developer keys and tools (--dev)
  std::vector<PressAt> presses;  // --press, in any order
  bool help = false;       // --help / -h: print the options and exit

  // ---- the autoplay (a tool: the game plays itself through its input) ----
  bool autoplay = false;
  std::string mode;        // a GameMode name ("BusFour"); empty: as the game starts
  // Saved as "LevelInfo" before the start; 0: as saved. Without the autoplay
  // the game then opens that level at once, past the menu (screenshots of a
  // designed level).
  int level = 0;
  int levels = 1;          // results to play before exiting
  uint64_t seed = 0;       // the engine's Random seed; 0: from the clock

  // ---- servers (empty: the network settings and the environment decide) ----
  std::string rankServer;  // --rank-server https://host:8443
  std::string backend;     // --backend https://host
  std::string dataServer;  // --data-server https://host
  std::string caFile;      // --ca-file PEM
  bool takeOffers = false;  // --offers take: every prop offer is taken for a video
  // --host: the platform the development SDK answers as (develop, tiktok,
  // tiktok-android, weixin); develop changes nothing.
  std::string host = "develop";
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The server options over the settings they override.
void ApplyNetworkOptions(const Options& options, engine::NetworkSettings& settings);
// The options, one line each, as --help prints them.
std::string HelpText();
// The game mode of a name as GameModeName writes it; none for any other text.
std::optional<GameMode> GameModeNamed(std::string_view name);

}  // namespace app
