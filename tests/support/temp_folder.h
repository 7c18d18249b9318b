#pragma once
// A fresh folder under the temporary folder, removed with everything in it
// when it goes: the data folder of a test's World.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace test_support {

class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "colourbus_test_XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // A World's settings with this folder as its data folder.
  engine::EngineConfig Config(uint64_t seed = 0) const {
    engine::EngineConfig c;
    c.dataDir = path_;
    c.randomSeed = seed;
    return c;
  }

 private:
  std::string path_;
};

}  // namespace test_support
