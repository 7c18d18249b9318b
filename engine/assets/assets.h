#pragma once
// Stored assets by path ("Prefabs/main1_blue", "Level/Lv1"), loaded once per
// World and shared. A missing or broken asset gives none and one error line;
// nothing here throws or crashes on bad files.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/engine.h"
#include "engine/assets/json_records.h"
#include "engine/core/log.h"

namespace engine {

// The World's cache of loaded assets, by asset type and path. Failures are
// not cached: a file written later is found by the next load.
class Assets : public Service {
 public:
  explicit Assets(World&) {}
  // The current World's cache; nullptr when no World is current (loads then
  // go uncached).
  static Assets* Current();

  template <class T>
  std::shared_ptr<T> Find(std::string_view path) const {
    auto it = cache_.find(Key{std::type_index(typeid(T)), std::string(path)});
    return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  template <class T>
  void Store(std::string_view path, std::shared_ptr<T> asset) {
    cache_[Key{std::type_index(typeid(T)), std::string(path)}] = std::move(asset);
  }
  // The cached T for path, or load(path) stored when it gives one.
  template <class T, class F>
  std::shared_ptr<T> GetOrLoad(std::string_view path, F&& load) {
    if (auto hit = Find<T>(path)) return hit;
    std::shared_ptr<T> loaded = load(path);
    if (loaded) Store<T>(path, loaded);
    return loaded;
  }
  // Forgets every asset stored under path (of any type).
  void Unload(std::string_view path);
  void Clear() { cache_.clear(); }
  size_t size() const { return cache_.size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  std::map<Key, std::shared_ptr<void>> cache_;
};

// A parsed JSON document: "<path>.json" under the assets folder.
class JsonAsset {
 public:
  JsonAsset(std::string path, std::string file, Json root)
      : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}

  // Cached. None with "asset not found: <path>" when there is no file, or
  // with "broken asset <file>: <parser message> (byte N)" when it is not JSON.
  static std::shared_ptr<JsonAsset> Load(std::string_view path);

  const std::string& path() const { return path_; }  // as asked for
  const std::string& file() const { return file_; }  // the file read
  const Json& root() const { return root_; }

 private:
  std::string path_;
  std::string file_;
  Json root_;
};

// A JSON asset whose root object is a record. A fresh record each call (the
// parsed document is what is cached), so callers may change it freely.
// None, with an error line naming the file, when the root is not an object.
template <SerializableRecord T>
std::shared_ptr<T> LoadRecord(std::string_view path) {
  auto doc = JsonAsset::Load(path);
  if (!doc) return nullptr;
  if (!doc->root().is_object()) {
    Log::Errorf("broken asset {}: expected an object at the root, found {}", doc->file(), doc->root().type_name());
    return nullptr;
  }
  auto record = std::make_shared<T>();
  std::vector<std::string> issues;
  ReadRecord(doc->root(), *record, &issues);
  for (auto& i : issues) Log::Warningf("asset {}: {}", doc->file(), i);
  return record;
}

}  // namespace engine
