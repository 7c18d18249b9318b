/*
 * Loads JSON documents through the current World's cache, or straight from disk when no World is
 * current. ReadJsonAsset logs an error and gives null on failure, and GetOrLoad stores only
 * non-null results, so a failed path is read again next time.
 */
#include "engine/assets/assets.h"

#include "engine/assets/asset_path.h"

namespace engine {

Assets* Assets::Current() {
  World* w = World::TryGet();
  return w ? &w->GetService<Assets>() : nullptr;
}

void Assets::Unload(std::string_view path) {
  // Only the cache's reference goes: holders keep their asset alive, and the next load makes a
  // separate instance.
  std::erase_if(cache_, [path](const auto& kv) { return kv.first.second == path; });
}

namespace {

std::shared_ptr<JsonAsset> ReadJsonAsset(std::string_view path) {
  auto file = FindAssetFile(path, {".json"});
  if (!file) {
    Log::Errorf("asset not found: {}", path);
    return nullptr;
  }
  std::string text;
  if (!ReadFileText(*file, text)) {
    Log::Errorf("broken asset {}: cannot be read", file->string());
    return nullptr;
  }
  Json root;
  std::string error;
  if (!ParseJson(text, root, &error)) {
    Log::Errorf("broken asset {}: {}", file->string(), error);
    return nullptr;
  }
  return std::make_shared<JsonAsset>(std::string(path), file->string(), std::move(root));
}

}  // namespace

std::shared_ptr<JsonAsset> JsonAsset::Load(std::string_view path) {
  Assets* cache = Assets::Current();
  if (!cache) return ReadJsonAsset(path);
  return cache->GetOrLoad<JsonAsset>(path, ReadJsonAsset);
}

}  // namespace engine
