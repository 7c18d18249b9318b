#pragma once
#include <string>

namespace app {

struct Options {
  bool headless = false;
  int frames = 0;  // 0: run until the window closes (headless: a default count)
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;  // a PNG of the last frame goes here, then the game exits
  bool dev = false;        // developer keys and tools (--dev)
};

bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

}  // namespace app
