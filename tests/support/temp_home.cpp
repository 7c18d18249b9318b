// Every test executable runs with a home and a data folder of its own, made
// fresh in the temporary folder and removed at the end, so that no test (nor
// a game it starts) can reach the user's own saved state, even one that
// forgets to give its World a data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class TempHome : public ::testing::Environment {
 public:
  TempHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_home_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ / "data");
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

// Before main, so before any test and any static World.
::testing::Environment* const kTempHome = ::testing::AddGlobalTestEnvironment(new TempHome);

}  // namespace
