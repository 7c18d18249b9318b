#pragma once
// Drawing with no window: a software renderer over a memory surface. Needs no
// display and no video driver, so screenshots and renderer tests run anywhere.
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/texture.h"

namespace engine::sdl {

class OffscreenTarget {
 public:
  // A surface of w x h pixels; none and an error line when SDL cannot make one.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height);
  ~OffscreenTarget();

  SdlRenderer& renderer() { return *draw_; }
  // What has been drawn, as an RGBA picture.
  std::shared_ptr<Texture> Capture() const;
  int width() const;
  int height() const;

 private:
  OffscreenTarget() = default;
  SurfaceHandle surface_;
  RendererHandle renderer_;
  std::unique_ptr<SdlRenderer> draw_;
};

// What the World holds now, drawn at the screen's size. The World's render
// counters hold this frame afterwards; who counts later frames is unchanged.
std::shared_ptr<Texture> RenderToTexture(World& world);
// The same, written as a PNG file; false (and an error line) when it cannot be written.
bool RenderToPng(World& world, const std::filesystem::path& path);

}  // namespace engine::sdl
