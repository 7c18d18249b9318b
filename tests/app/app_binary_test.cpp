// The colourbus executable writes screenshots, with and without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
