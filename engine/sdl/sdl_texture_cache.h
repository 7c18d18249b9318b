#pragma once
// The engine's RGBA pictures uploaded as SDL textures, one per picture,
// dropped when the picture is gone or has not been drawn for a while.
#include <map>
#include <memory>

#include "engine/sdl/sdl_handles.h"
#include "engine/texture.h"

namespace engine::sdl {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  // The SDL texture of a picture; none for an empty picture or when upload fails.
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  // Forgets pictures not drawn in the last few seconds.
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    TextureHandle texture;
    const void* pixels = nullptr;  // to notice a picture refilled in place
    int width = 0, height = 0;
    long long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::map<const Texture*, Entry> entries_;
  long long frame_ = 0;
};

}  // namespace engine::sdl
