// The colourbus executable writes screenshots, with and without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/prefs.h"
#include "engine/texture.h"

namespace {

struct ScreenshotCase {
  const char* name;
  const char* flags;
};

class ScreenshotTest : public ::testing::TestWithParam<ScreenshotCase> {};

TEST_P(ScreenshotTest, WritesAPngOfTheFrameAndExitsCleanly) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  auto dir = std::filesystem::temp_directory_path() / ("colourbus_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto png = dir / (std::string(GetParam().name) + ".png");
  std::filesystem::remove(png);
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) + "' " + GetParam().flags +
                    " --screenshot '" + png.string() + "' --frames 3 --data-dir '" + dir.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  ASSERT_TRUE(std::filesystem::exists(png));
  auto picture = engine::Texture::LoadPngFile(png);
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->width, 0);
  EXPECT_GT(picture->height, picture->width) << "portrait";
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenshotTest,
                         ::testing::Values(ScreenshotCase{"headless", "--headless"}, ScreenshotCase{"window", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second copy on a data folder in use exits at once with one line; the
// first copy's lock is held here, as a running game holds it.
TEST(SecondCopyTest, ExitsWithOneLineWhileTheDataFolderIsInUse) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  auto dir = std::filesystem::temp_directory_path() / ("colourbus_lock_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto err = dir.string() + ".err";
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) +
                    "' --headless --frames 2 --data-dir '" + dir.string() + "' >/dev/null 2>'" + err + "'";
  {
    engine::DataFolderLock running;
    std::string why;
    ASSERT_EQ(running.Acquire(dir.string(), why), engine::DataFolderLock::Result::Held) << why;
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    std::ifstream in(err);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[error] another copy of the game is running on the data folder \"" + dir.string() + "\"\n");
    EXPECT_FALSE(std::filesystem::exists(dir / engine::PreferenceStore::kFileName)) << "the store was not touched";
  }
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the folder is free again";
  std::filesystem::remove_all(dir);
  std::filesystem::remove(err);
}

}  // namespace
