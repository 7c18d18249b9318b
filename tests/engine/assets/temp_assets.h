/*
 * Creates a uniquely named folder under the system's temporary directory, lets tests fill it
 * through Write, and deletes it with its contents when the object goes. config() points a World at
 * the folder, so the object has to outlive that World.
 */
#pragma once
// A throw-away assets folder for tests that read stored files.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine::testing {

class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "colourbus_assets_XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    if (char* made = mkdtemp(pattern.data())) dir_ = made;
  }
  ~TempAssets() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes bytes to rel ("Prefabs/unit.json") under the folder.
  std::filesystem::path Write(std::string_view rel, std::string_view bytes) const {
    std::filesystem::path f = dir_ / rel;
    std::filesystem::create_directories(f.parent_path());
    std::ofstream out(f, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return f;
  }
  const std::filesystem::path& dir() const { return dir_; }
  EngineConfig config() const {
    EngineConfig c;
    c.assetsDir = dir_.string();
    return c;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace engine::testing
