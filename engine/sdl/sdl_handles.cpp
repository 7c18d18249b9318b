/*
 * Starts and stops SDL's video, audio and font parts, and gives the owning handles the SDL call
 * that frees each kind of object. A Subsystem that could not start holds Kind::None, so Release
 * passes over it and each successful start is matched by one stop.
 */
#include "engine/sdl/sdl_handles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine::sdl {

void WindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void RendererDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void FontDeleter::operator()(_TTF_Font* f) const { TTF_CloseFont(f); }

Subsystem Subsystem::Start(Kind kind) {
  switch (kind) {
    case Kind::None: return {};
    case Kind::Video:
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return Subsystem(kind);
      Log::Warningf("sdl: no display ({}); using the dummy video driver", SDL_GetError());
      // SDL reads this hint while the video part starts, so it has to be set before the second
      // attempt.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return Subsystem(kind);
      Log::Errorf("sdl: video did not start: {}", SDL_GetError());
      return {};
    case Kind::Audio:
      // The caller falls back to another driver and says so.
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return Subsystem(kind);
      return {};
    case Kind::Fonts:
      if (TTF_Init() == 0) return Subsystem(kind);
      Log::Errorf("sdl: fonts did not start: {}", TTF_GetError());
      return {};
  }
  return {};
}

void Subsystem::Release() {
  switch (kind_) {
    case Kind::None: break;
    case Kind::Video: SDL_QuitSubSystem(SDL_INIT_VIDEO); break;
    case Kind::Audio: SDL_QuitSubSystem(SDL_INIT_AUDIO); break;
    case Kind::Fonts: TTF_Quit(); break;
  }
  // Back to None, so that a further Release on the same value does not stop the part twice.
  kind_ = Kind::None;
}

}  // namespace engine::sdl
