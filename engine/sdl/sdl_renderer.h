#pragma once
// Draws what a World holds with SDL2's 2D renderer: the loaded scenes through
// the main camera's projection (primitive meshes tessellated on the CPU and
// painted back to front with simple directional shading; 3D texts, lines and
// trails), then the UI canvases on top. It draws into any SDL_Renderer: a
// window's, or a software one over a surface (see sdl_offscreen.h).
#include <memory>

#include "engine/engine.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/sdl_texture_cache.h"

namespace engine::sdl {

class ScenePass;

class SdlRenderer {
 public:
  // The target is not owned; it must outlive this renderer.
  explicit SdlRenderer(SDL_Renderer* target);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears to the main camera's background (a dark blue without a camera),
  // draws the scenes and the canvases, and publishes the frame's counts in
  // the World's RenderStats.
  void Draw(World& world);

  SDL_Renderer* target() const { return target_; }
  TextCache& text() { return text_; }
  TextureCache& textures() { return textures_; }

 private:
  SDL_Renderer* target_;
  TextureCache textures_;
  TextCache text_;
  std::unique_ptr<ScenePass> scene_;
};

}  // namespace engine::sdl
