#pragma once
// Small UI pictures packed into one GL texture, so that a frame's UI is one
// draw: software GL pays far more for every change of texture between draws
// than for the drawing of a button. Each picture keeps a one-pixel border
// copied from its own edge, so that filtering at its edges reads what a
// picture of its own, clamped to its edge, would. A picture that does not
// fit is drawn from a texture of its own that frame; the atlas starts over
// at the end of a frame in which one did not fit (the slots of pictures
// gone are only freed so). The caller keeps a GL
// context current.
#include <map>
#include <memory>

#include "engine/assets/texture.h"
#include "engine/gl/gl_picture.h"

namespace engine::sdl {

class GlUiAtlas {
 public:
  static constexpr int kSize = 1024;
  // Pictures taller than this go their own way: a shelf that high would waste the atlas.
  static constexpr int kMaxHeight = 256;

  GlUiAtlas() = default;
  ~GlUiAtlas();
  GlUiAtlas(const GlUiAtlas&) = delete;
  GlUiAtlas& operator=(const GlUiAtlas&) = delete;

  // Where a picture lies in the atlas: its texture coordinates (0..1 over
  // the picture) scaled by `scale` and moved by `offset`. Packed and
  // uploaded the first time it is asked for.
  struct Place {
    float offsetU, offsetV, scaleU, scaleV;
  };
  // False when the picture is empty, too big, or finds no room this frame.
  bool Find(const std::shared_ptr<Texture>& picture, Place& out);
  // The GL texture (made on first use; 0 if GL gave none).
  unsigned texture();
  void EndFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    PictureStamp stamp;
    int x = 0, y = 0;  // the inside's top-left texel
    long long lastUsed = -1;
  };
  struct Shelf {
    int y, height, used;
  };
  bool Pack(int w, int h, int& x, int& y);
  void Reset();

  unsigned texture_ = 0;
  std::map<const Texture*, Entry> entries_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  long long frame_ = 0;
  long long lastReset_ = 0;
  bool overflowed_ = false;
  double missedArea_ = 0;  // of the pictures that found no room this frame
};

}  // namespace engine::sdl
