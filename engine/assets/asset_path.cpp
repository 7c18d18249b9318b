/*
 * Maps asset paths to files under the current World's assets folder, or under the compiled-in
 * default when no World is current, and reads their contents. ReadJsonAssetText chains
 * FindAssetFile and ReadFileText and logs which of the two failed.
 */
#include "engine/assets/asset_path.h"

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

std::string DefaultAssetsDir() { return PROJECT_ASSETS_DIR; }

std::optional<std::filesystem::path> FindAssetFile(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions) {
  // Asset paths come from data files: keep them inside the assets folder.
  std::filesystem::path rel(path);
  if (rel.is_absolute()) return std::nullopt;
  for (auto& part : rel)
    if (part == "..") return std::nullopt;
  World* w = World::TryGet();
  std::filesystem::path base = w ? w->config().assetsDir : DefaultAssetsDir();
  for (std::string_view ext : extensions) {
    std::filesystem::path f = base / rel;
    // Appends rather than replaces, so a dot in the name survives: "Level/v1.2" with ".json"
    // becomes "Level/v1.2.json".
    if (!ext.empty()) f += std::string(ext);
    std::error_code ec;
    // With an error_code the check returns false instead of throwing, and the next extension is
    // tried.
    if (std::filesystem::is_regular_file(f, ec)) return f;
  }
  return std::nullopt;
}

bool ReadJsonAssetText(std::string_view path, std::string_view kind, std::string& out) {
  auto file = FindAssetFile(path, {".json"});
  if (!file) {
    Log::Errorf("asset not found: {}", path);
    return false;
  }
  if (!ReadFileText(*file, out)) {
    Log::Errorf("{} {}: cannot read {}", kind, path, file->string());
    return false;
  }
  return true;
}

bool ReadFileText(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace engine
