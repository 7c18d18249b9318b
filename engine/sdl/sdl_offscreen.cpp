#include "engine/sdl/sdl_offscreen.h"

#include <SDL.h>

#include <cstring>

#include "engine/log.h"
#include "engine/render/render_stats.h"
#include "engine/screen.h"
#include "engine/sdl/gl_context.h"
#include "engine/sdl/gl_renderer.h"

namespace engine::sdl {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  t->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!t->surface_) {
    Log::Errorf("sdl: cannot make a {} x {} surface: {}", width, height, SDL_GetError());
    return nullptr;
  }
  t->renderer_.reset(SDL_CreateSoftwareRenderer(t->surface_.get()));
  if (!t->renderer_) {
    Log::Errorf("sdl: no software renderer: {}", SDL_GetError());
    return nullptr;
  }
  t->draw_ = std::make_unique<SdlRenderer>(t->renderer_.get());
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  // The drawing caches hold textures of the renderer; they go first.
  draw_.reset();
  renderer_.reset();
}

int OffscreenTarget::width() const { return surface_->w; }
int OffscreenTarget::height() const { return surface_->h; }

std::shared_ptr<Texture> OffscreenTarget::Capture() const {
  auto tex = std::make_shared<Texture>();
  tex->width = surface_->w;
  tex->height = surface_->h;
  tex->name = "screenshot";
  tex->rgba.resize(size_t(tex->width) * size_t(tex->height) * 4);
  SDL_LockSurface(surface_.get());
  for (int y = 0; y < tex->height; ++y)
    std::memcpy(tex->rgba.data() + size_t(y) * size_t(tex->width) * 4,
                static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch),
                size_t(tex->width) * 4);
  SDL_UnlockSurface(surface_.get());
  return tex;
}

std::shared_ptr<Texture> RenderToTexture(World& world) {
  Screen& screen = world.GetService<Screen>();
  GlOffscreen* gl = GlOffscreen::Shared();
  if (!gl || !gl->Bind(screen.width(), screen.height())) return nullptr;
  GlRenderer* renderer = gl->renderer();
  if (!renderer) return nullptr;
  RenderStats& stats = world.GetService<RenderStats>();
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
