#pragma once
// What the GL caches of pictures share: whether a picture can be drawn, and
// how a cache tells that what it keeps still stands for the picture asked
// for. Pictures are filled anew, never written over in place, so new
// pixels come with new storage.
#include <cstddef>
#include <memory>

#include "engine/assets/texture.h"

namespace engine::sdl {

// Whether a picture has pixels to draw.
inline bool Drawable(const std::shared_ptr<Texture>& picture) {
  return picture && picture->width > 0 && picture->height > 0 &&
         picture->rgba.size() >= size_t(picture->width) * size_t(picture->height) * 4;
}

// The picture a cache entry was made from: the picture itself (weakly, so
// that one freed and another made at its address are told apart), its
// pixels' storage and its size.
struct PictureStamp {
  std::weak_ptr<Texture> source;
  const void* pixels = nullptr;
  int width = 0, height = 0;

  PictureStamp() = default;
  explicit PictureStamp(const std::shared_ptr<Texture>& picture)
      : source(picture), pixels(picture->rgba.data()), width(picture->width), height(picture->height) {}
  bool Matches(const std::shared_ptr<Texture>& picture) const {
    return source.lock() == picture && pixels == picture->rgba.data() && width == picture->width &&
           height == picture->height;
  }
  bool gone() const { return source.expired(); }
};

}  // namespace engine::sdl
