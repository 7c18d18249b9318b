#pragma once
// A per-World cache of loaded assets by path, so that every World (and every
// test) loads its own copies and two loads of one path share one instance.
// Failed loads are cached as none, so a broken asset logs its error once.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

template <class T>
class AssetCache : public Service {
 public:
  explicit AssetCache(World&) {}

  // The cached entry, or load(path) stored under path on the first request.
  template <class Loader>
  std::shared_ptr<T> GetOrLoad(std::string_view path, Loader&& load) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    std::shared_ptr<T> loaded = load(path);
    entries_.emplace(std::string(path), loaded);
    return loaded;
  }
  bool Contains(std::string_view path) const { return entries_.find(path) != entries_.end(); }
  void Clear() { entries_.clear(); }

  // Loads through the current World's cache, or uncached when no World is current.
  template <class Loader>
  static std::shared_ptr<T> Load(std::string_view path, Loader&& load) {
    World* w = World::TryGet();
    if (!w) return load(path);
    return w->GetService<AssetCache<T>>().GetOrLoad(path, std::forward<Loader>(load));
  }

 private:
  std::map<std::string, std::shared_ptr<T>, std::less<>> entries_;
};

}  // namespace engine
