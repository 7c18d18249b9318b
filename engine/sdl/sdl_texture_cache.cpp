/*
 * Get uploads a picture on first use and hands back the same SDL texture until the picture
 * changes. EndFrame advances the frame count that Get stamps on each entry it returns. It then
 * drops entries whose picture has died or has gone undrawn for more than kKeepFrames frames.
 */
#include "engine/sdl/sdl_texture_cache.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine::sdl {
namespace {
constexpr long long kKeepFrames = 300;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->rgba.size() < size_t(texture->width) * size_t(texture->height) * 4)
    return nullptr;
  Entry& e = entries_[texture.get()];
  e.lastUsed = frame_;
  // The key is a raw address, which a new picture may reuse after the old one dies; comparing the
  // locked source tells them apart.
  bool stale = e.source.lock() != texture || e.pixels != texture->rgba.data() || e.width != texture->width ||
               e.height != texture->height;
  if (e.texture && !stale) return e.texture.get();
  e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width,
                                    texture->height));
  if (!e.texture) {
    Log::Errorf("sdl: cannot upload picture {}: {}", texture->name, SDL_GetError());
    entries_.erase(texture.get());
    return nullptr;
  }
  SDL_UpdateTexture(e.texture.get(), nullptr, texture->rgba.data(), texture->width * 4);
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  e.source = texture;
  e.pixels = texture->rgba.data();
  e.width = texture->width;
  e.height = texture->height;
  return e.texture.get();
}

void TextureCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](const auto& kv) {
    return kv.second.source.expired() || frame_ - kv.second.lastUsed > kKeepFrames;
  });
}

}  // namespace engine::sdl
