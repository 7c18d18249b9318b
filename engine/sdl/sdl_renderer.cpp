/*
 * Paints one frame into an SDL_Renderer: a clear, then the scenes through the main camera, then
 * the canvases. Draw gathers the output size, the screen size and both caches in one DrawTarget
 * that the two passes share. The stats are opened before the passes and closed after them, and the
 * caches hear of the frame's end last.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/render/render_stats.h"
#include "engine/screen.h"
#include "engine/sdl/sdl_draw_passes.h"
#include "engine/ui/canvas.h"

namespace engine::sdl {
namespace {
// What shows where no camera draws.
constexpr Color kNoCameraBackground{0.12f, 0.14f, 0.2f, 1};
}  // namespace

SDL_Color ToSdl(Color c) {
  // Adding 0.5 rounds to the nearest step: 0.5 gives 128, and 1 gives 255.5, which is cut to 255.
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool SubmitGeometry(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
  if (vertices.empty()) return false;
  // Without indices every three vertices in a row make a triangle.
  return SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0) == 0;
}

SdlRenderer::SdlRenderer(SDL_Renderer* target)
    : target_(target), textures_(target), text_(target), scene_(std::make_unique<ScenePass>()) {
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(World& world) {
  RenderStats& stats = world.GetService<RenderStats>();
  Screen& screen = world.GetService<Screen>();
  DrawTarget target;
  target.renderer = target_;
  SDL_GetRendererOutputSize(target_, &target.width, &target.height);
  target.screenW = screen.width();
  target.screenH = screen.height();
  target.textures = &textures_;
  target.text = &text_;

  stats.BeginFrame();
  Camera* cam = Camera::main();
  SDL_Color bg = ToSdl(cam ? cam->backgroundColor : kNoCameraBackground);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(target_);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  // With no output area the passes are skipped, but the end-of-frame calls still run.
  if (target.width > 0 && target.height > 0) {
    if (cam) scene_->Draw(world, *cam, target, stats);
    // Canvases follow the screen the frame is drawn at.
    Canvas::ForceUpdateCanvases(world);
    DrawCanvases(world, target, stats);
  }
  stats.EndFrame();
  textures_.EndFrame();
  text_.EndFrame();
}

}  // namespace engine::sdl
