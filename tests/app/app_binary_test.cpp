// The colourbus executable writes screenshots, with and without a window.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <iterator>

#include "engine/prefs/prefs.h"
#include "engine/assets/texture.h"

namespace {

// One way of starting the game; name also becomes the picture's file name and the test's suffix,
// and empty flags mean the windowed game.
struct ScreenshotCase {
  const char* name;
  const char* flags;
};

class ScreenshotTest : public ::testing::TestWithParam<ScreenshotCase> {};

TEST_P(ScreenshotTest, WritesAPngOfTheFrameAndExitsCleanly) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  // The process id keeps test processes running side by side out of each other's folders.
  auto dir = std::filesystem::temp_directory_path() / ("colourbus_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto png = dir / (std::string(GetParam().name) + ".png");
  // A picture left from an earlier run would satisfy the exists check below even if this run wrote
  // nothing.
  std::filesystem::remove(png);
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) + "' " + GetParam().flags +
                    " --screenshot '" + png.string() + "' --frames 3 --data-dir '" + dir.string() + "' >/dev/null 2>&1";
  // std::system gives the raw wait status, which is 0 only for a normal exit with code 0, so it
  // needs no decoding here.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_TRUE(std::filesystem::exists(png));
  auto picture = engine::Texture::LoadPngFile(png);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->width, 0);
  EXPECT_GT(picture->height, picture->width) << "portrait";
  std::filesystem::remove_all(dir);
}

// The last argument names the cases, giving test names that end in /headless and /window instead
// of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Modes, ScreenshotTest,
                         ::testing::Values(ScreenshotCase{"headless", "--headless"}, ScreenshotCase{"window", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- start-up: help, refusals, folders and the display ----

struct GameRun {
  int status = -1;  // the exit code; -1 when the game did not exit by itself
  std::string out, err;
  int ErrorLines() const {
    int n = 0;
    std::istringstream in(err);
    // rfind with position 0 matches only at the start of a line, so "[error] " further along a
    // line is not counted.
    for (std::string line; std::getline(in, line);) n += line.rfind("[error] ", 0) == 0;
    return n;
  }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_start_XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so tmpl holds the real folder name only
    // after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed removal there instead of throwing out of the
    // clean-up.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The game with these flags (and environment words before it); its output kept.
  GameRun Start(const std::string& flags, const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
    const char* bin = std::getenv("COLOURBUS_TEST_BIN");
    EXPECT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
    const auto out = dir_ / "out.txt", err = dir_ / "err.txt";
    // env takes the words in front of timeout, which may be assignments or options such as -u
    // NAME. timeout ends a hung game after 60 s, and the empty input keeps it from waiting on a
    // terminal.
    std::string cmd = "env " + env + " timeout 60 '" + std::string(bin ? bin : "") + "' " + flags + " >'" +
                      out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(cmd.c_str());
    GameRun r;
    // 124 is what timeout itself returns when the time runs out, so it is turned into -1 and not
    // taken for the game's own code. An exit with 3 comes back as 3.
    r.status = WIFEXITED(raw) && WEXITSTATUS(raw) != 124 ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::filesystem::path& p) {
      std::ifstream in(p);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }
  // SetUp makes only dir_, so "data" does not exist at the first start and the game has to make
  // it.
  std::string Data() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }
  std::filesystem::path dir_;
};

TEST_F(StartupTest, HelpListsEveryOptionOneALineAndExitsZero) {
  for (const char* flag : {"--help", "-h"}) {
    SCOPED_TRACE(flag);
    const GameRun r = Start(flag);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.ErrorLines(), 0);
    // The space after "--level" matters: without it the line for "--levels" would match too and
    // the count would be 2.
    for (const char* option : {"--headless", "--frames", "--data-dir", "--assets", "--screenshot", "--dev", "--level ",
                               "--mode", "--seed", "--autoplay", "--levels", "--help"}) {
      std::istringstream in(r.out);
      int lines = 0;
      // An option counts where it opens a line after two spaces, or where it follows a comma, as
      // in "  -h, --help". Mentions elsewhere in a description are not counted.
      for (std::string line; std::getline(in, line);) lines += line.find(std::string("  ") + option) == 0 ||
                                                                line.find(std::string(", ") + option) != std::string::npos;
      EXPECT_EQ(lines, 1) << option << " in:\n" << r.out;
    }
  }
}

TEST_F(StartupTest, BadStartsSayWhyOnceAndExitNonZero) {
  namespace fs = std::filesystem;
  // Three bad places: a folder with nothing in it, one with an empty Scenes folder, and a plain
  // file where a folder is needed.
  fs::create_directories(dir_ / "empty");
  fs::create_directories(dir_ / "noscene/Scenes");
  std::ofstream(dir_ / "afile") << "x";
  const std::string d = dir_.string();
  struct Case {
    std::string flags;
    int status;
    std::string says;
  } cases[] = {
      {"--headless --frames 3 --assets '" + d + "/missing' " + Data(), 2, "no such folder"},
      {"--frames 3 --assets '" + d + "/missing' " + Data(), 2, "no such folder"},
      {"--headless --frames 3 --assets '" + d + "/empty' " + Data(), 2, "LoadScene"},
      {"--frames 3 --assets '" + d + "/noscene' " + Data(), 2, "LoadScene"},
      {"--headless --frames 3 --data-dir '" + d + "/afile'", 2, "--data-dir"},
      {"--headless --frames 3 --data-dir '" + d + "/afile/below'", 2, "--data-dir"},
      {"--headless --levels 3 " + Data(), 2, "--autoplay"},
      {"--headless --frames -1 " + Data(), 2, "--frames takes a whole number from 0 to 2147483647"},
      {"--headless --frames 99999999999 " + Data(), 2, "--frames takes a whole number from 0 to 2147483647"},
      // The dummy video driver shows nothing: the windowed game has no display.
      {"--frames 100000 " + Data(), 1, "no display could be opened; --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    const GameRun r = Start(c.flags);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Exactly one error line: a failure reported again further up the call chain would fail here
    // even with the right exit code.
    EXPECT_EQ(r.ErrorLines(), 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(StartupTest, AModeAndASeedPlayWithoutTheAutoplayAndTheDefaultFolderStaysUnmade) {
  const std::string home = (dir_ / "home").string();
  // The second argument replaces the default environment. With XDG_DATA_HOME unset and HOME set to
  // a folder nobody has made, anything the game creates under its home would bring that folder
  // into being, which the last check looks for.
  const GameRun r = Start("--headless --frames 30 --mode Black --seed 7 " + Data(),
                      "-u XDG_DATA_HOME HOME='" + home + "' SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.ErrorLines(), 0) << r.err;
  // A fresh save goes straight into the game scene; it still plays the mode asked for.
  EXPECT_NE(r.err.find("levelType:Black"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "data"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "home")) << "nothing of the user's own folders is made";
}

// A second copy on a data folder in use exits at once with one line; the
// first copy's lock is held here, as a running game holds it.
TEST(SecondCopyTest, ExitsWithOneLineWhileTheDataFolderIsInUse) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  auto dir = std::filesystem::temp_directory_path() / ("colourbus_lock_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The error text goes beside the data folder, not into it, so the folder holds nothing of the
  // test's own.
  auto err = dir.string() + ".err";
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) +
                    "' --headless --frames 2 --data-dir '" + dir.string() + "' >/dev/null 2>'" + err + "'";
  {
    // The lock lives until the end of this block, and its release there is what lets the last run
    // succeed. The game is a separate process, so it meets the lock as a real second copy would.
    engine::DataFolderLock running;
    std::string why;
    ASSERT_EQ(running.Acquire(dir.string(), why), engine::DataFolderLock::Result::Held) << why;
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // 3 is kept apart from the 1 and 2 of the bad starts above, so a caller can tell a busy folder
    // from a wrong option.
    EXPECT_EQ(WEXITSTATUS(status), 3);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text is compared, so any further line on the error stream fails the test as well.
    EXPECT_EQ(text, "[error] another copy of the game is running on the data folder \"" + dir.string() + "\"\n");
    EXPECT_FALSE(std::filesystem::exists(dir / engine::PreferenceStore::kFileName)) << "the store was not touched";
  }
  // The same command as before, now with the lock gone: only the lock stood in the way, and the
  // refused start left nothing behind that blocks a later one.
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the folder is free again";
  std::filesystem::remove_all(dir);
  std::filesystem::remove(err);
}

}  // namespace
