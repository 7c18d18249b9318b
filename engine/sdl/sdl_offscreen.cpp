/*
 * Draws one frame of a World through the shared offscreen GL context and gives it back as a
 * texture or writes it as a PNG. The order is fixed: bind at the screen's size, draw, then capture
 * what was drawn.
 */
#include "engine/sdl/sdl_offscreen.h"

#include "engine/core/log.h"
#include "engine/render/render_stats.h"
#include "engine/core/screen.h"
#include "engine/gl/gl_context.h"
#include "engine/gl/gl_renderer.h"

namespace engine::sdl {

std::shared_ptr<Texture> RenderToTexture(World& world) {
  Screen& screen = world.GetService<Screen>();
  GlOffscreen* gl = GlOffscreen::Shared();
  if (!gl || !gl->Bind(screen.width(), screen.height())) return nullptr;
  GlRenderer* renderer = gl->renderer();
  if (!renderer) return nullptr;
  RenderStats& stats = world.GetService<RenderStats>();
  // The earlier claim may already be true, so it is remembered and put back, not simply cleared.
  bool claimed = stats.claimedByBackend();
  stats.ClaimByBackend(true);
  renderer->Draw(world, gl->width(), gl->height());
  stats.ClaimByBackend(claimed);
  return gl->Capture();
}

bool RenderToPng(World& world, const std::filesystem::path& path) {
  auto tex = RenderToTexture(world);
  if (!tex) return false;
  if (!tex->SavePngFile(path)) {
    Log::Errorf("sdl: cannot write {}", path.string());
    return false;
  }
  return true;
}

}  // namespace engine::sdl
