/*
 * Turns the command line into an Options value in one pass over the arguments. ParseOptions takes
 * values through two local helpers, one for text and one for whole numbers within a range, and
 * leaves press texts and mode names to ParsePressAt and GameModeNamed. The first fault ends the
 * pass with a message in `error`; rules that join several options wait until the loop is over.
 * ApplyNetworkOptions works later, on the finished Options.
 */
#include "app/options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>


namespace app {

namespace {

// The number must fill the whole text: for "12x" from_chars stops at the x, so the pointer is
// short of the end and the result is false. Empty text, a leading space and a leading plus fail
// too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// The default upper bound of `count`, which keeps its cast to int free of loss.
constexpr int kMost = std::numeric_limits<int>::max();

}  // namespace

std::optional<PressAt> ParsePressAt(std::string_view text) {
  const size_t at = text.rfind('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return std::nullopt;
  PressAt p;
  p.path = std::string(text.substr(0, at));
  const std::string_view number = text.substr(at + 1);
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), p.seconds);
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // Written as a negated comparison because from_chars also reads "nan", which compares false with
  // everything and would pass a plain `< 0` test. The upper bound, 86400 seconds, refuses infinity
  // as well.
  if (!(p.seconds >= 0) || p.seconds > 24 * 3600) return std::nullopt;
  return p;
}

std::string HelpText() {
  return "usage: colourbus [options]\n"
         "  --headless            run without a window at a fixed 60 frames a second\n"
         "  --frames N            run N frames, then exit (0: until the window closes)\n"
         "  --data-dir DIR        keep saved progress in DIR instead of the per-user data folder\n"
         "  --assets DIR          read the game's content from DIR instead of assets/\n"
         "  --screenshot FILE     write a PNG of the last frame to FILE and exit\n"
         "  --dev                 turn on the developer keys and tools\n"
         "  --level N             store N as the saved level and play it at once, past the menu\n"
         "  --mode NAME           play in that game mode (Normal, BusFour, Black, Special, BossComing, BusFive)\n"
         "  --seed S              seed the game's random draws with S\n"
         "  --autoplay            with --headless: the game plays itself and prints one line per result\n"
         "  --levels K            with --autoplay: results to play before exiting\n"
         "  --offers take         with --autoplay: take every offer for its video and use the props\n"
         "  --press PATH@SECONDS  press the object at PATH at that many seconds of play (repeatable)\n"
         "  --rank-server URL     the rank server's base address\n"
         "  --backend URL         the publisher back end's base address\n"
         "  --data-server URL     the data server's base address (item pictures)\n"
         "  --ca-file PEM         the CA bundle that verifies the servers\n"
         "  --host NAME           answer as that host: develop, tiktok, tiktok-android or weixin\n"
         "  -h, --help            print these options and exit\n";
}

// Tries the enum's values from Normal to BusFive in turn, so they must stay contiguous; a mode
// added after BusFive is not found until the bound moves. The match is exact, capitals included.
std::optional<GameMode> GameModeNamed(std::string_view name) {
  for (int m = static_cast<int>(GameMode::Normal); m <= static_cast<int>(GameMode::BusFive); ++m)
    if (GameModeName(static_cast<GameMode>(m)) == name) return static_cast<GameMode>(m);
  return std::nullopt;
}

// On false, `out` keeps whatever was read before the fault, so the caller should drop it. An
// option given twice keeps its last value, while each --press adds one more entry.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  bool levelsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves `i` on to the value, so the loop resumes behind it. The next argument is taken
    // whatever it looks like: in "--level --dev" the value is "--dev", which `count` then refuses.
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) {
        error = std::string("missing value after ") + std::string(a);
        return false;
      }
      dst = argv[++i];
      return true;
    };
    // A whole number from `least` to `most`.
    auto count = [&](int& dst, int least, int most = kMost) {
      std::string v;
      if (!value(v)) return false;
      // Parsed wider than int: 3000000000 is read in full, then refused by the range test before
      // the cast could cut it.
      int64_t n = 0;
      if (!ParseNumber(v, n) || n < least || n > most) {
        error = std::string(a) + " takes a whole number from " + std::to_string(least) + " to " +
                std::to_string(most) + ", got " + v;
        return false;
      }
      dst = static_cast<int>(n);
      return true;
    };
    // Returns at once, so arguments after it are not looked at and the checks below the loop are
    // skipped.
    if (a == "--help" || a == "-h") {
      out.help = true;
      return true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--dev") {
      out.dev = true;
    } else if (a == "--frames") {
      if (!count(out.frames, 0)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(out.assetsDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--press") {
      std::string v;
      if (!value(v)) return false;
      std::optional<PressAt> p = ParsePressAt(v);
      if (!p) {
        error = "--press takes <object path>@<seconds>, got " + v;
        return false;
      }
      out.presses.push_back(std::move(*p));
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--mode") {
      if (!value(out.mode)) return false;
      // Refused here because StartGame treats a name it cannot resolve as no mode asked for, and a
      // misspelling would go by without a word.
      if (!GameModeNamed(out.mode)) {
        error = "--mode takes a game mode (Normal, BusFour, Black, Special, BossComing, BusFive), got " + out.mode;
        return false;
      }
    } else if (a == "--level") {
      if (!count(out.level, 1)) return false;
    } else if (a == "--levels") {
      if (!count(out.levels, 1)) return false;
      levelsGiven = true;
    } else if (a == "--rank-server") {
      if (!value(out.rankServer)) return false;
    } else if (a == "--backend") {
      if (!value(out.backend)) return false;
    } else if (a == "--data-server") {
      if (!value(out.dataServer)) return false;
    } else if (a == "--ca-file") {
      if (!value(out.caFile)) return false;
    } else if (a == "--seed") {
      std::string v;
      if (!value(v)) return false;
      // The seed is unsigned, so from_chars refuses a minus sign instead of wrapping the number
      // round.
      if (!ParseNumber(v, out.seed)) {
        error = "--seed takes a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) + ", got " + v;
        return false;
      }
    } else if (a == "--offers") {
      std::string v;
      if (!value(v)) return false;
      if (v != "take" && v != "decline") {
        error = "--offers takes take or decline, got " + v;
        return false;
      }
      out.takeOffers = v == "take";
    } else if (a == "--host") {
      std::string v;
      if (!value(v)) return false;
      if (v != "develop" && v != "tiktok" && v != "tiktok-android" && v != "weixin") {
        error = "--host takes develop, tiktok, tiktok-android or weixin, got " + v;
        return false;
      }
      out.host = v;
    } else {
      error = std::string("unknown option ") + std::string(a);
      return false;
    }
  }
  // Checked after the loop so that the options may come in any order. The flag is needed because
  // `levels` starts at 1, which looks the same as "--levels 1".
  if (levelsGiven && !out.autoplay) {
    error = "--levels counts the results of --autoplay: add --headless --autoplay";
    return false;
  }
  if (out.autoplay && !out.headless) {
    error = "--autoplay runs headless: add --headless";
    return false;
  }
  return true;
}

// An empty option leaves the setting as it stood, so passing an empty text has the same effect as
// leaving the option out.
void ApplyNetworkOptions(const Options& options, engine::NetworkSettings& settings) {
  if (!options.rankServer.empty()) settings.rankServer = options.rankServer;
  if (!options.backend.empty()) settings.backend = options.backend;
  if (!options.dataServer.empty()) settings.dataServer = options.dataServer;
  if (!options.caFile.empty()) settings.caFile = options.caFile;
}

}  // namespace app
