#include "app/options.h"

#include <charconv>
#include <string_view>

namespace app {

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        error = std::string("missing value after ") + std::string(a);
        return false;
      }
      dst = argv[++i];
      return true;
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--dev") {
      out.dev = true;
    } else if (a == "--frames") {
      std::string v;
      if (!value(v)) return false;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out.frames);
      if (ec != std::errc() || p != v.data() + v.size() || out.frames < 0) {
        error = "--frames takes a whole number, got " + v;
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else {
      error = std::string("unknown option ") + std::string(a);
      return false;
    }
  }
  return true;
}

}  // namespace app
