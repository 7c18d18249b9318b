#pragma once
// OpenGL with no window: a context on Mesa's surfaceless EGL platform (no X
// server, no GPU needed) and a framebuffer of colour and depth to draw into.
#include <memory>

#include "engine/assets/texture.h"

namespace engine::sdl {

class GlRenderer;

class GlOffscreen {
 public:
  // The process's one surfaceless context, made current; none (and an error
  // line) when EGL or OpenGL 3.3 is missing. Made once, kept until exit.
  static GlOffscreen* Shared();
  ~GlOffscreen();

  // Makes the context current and binds a framebuffer of w x h pixels.
  bool Bind(int width, int height);
  // The bound framebuffer as an RGBA picture, top row first.
  std::shared_ptr<Texture> Capture() const;
  // The renderer of this context, made on first use; none when it cannot be built.
  GlRenderer* renderer();
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlOffscreen() = default;
  bool Open();
  void DropFramebuffer();

  std::unique_ptr<GlRenderer> renderer_;
  bool rendererFailed_ = false;
  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

// The framebuffer bound now, read as a picture of w x h pixels, top row first.
std::shared_ptr<Texture> ReadGlPixels(int width, int height);

}  // namespace engine::sdl
