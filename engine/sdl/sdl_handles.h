#pragma once
// Owning handles for SDL objects and the start-up of SDL's parts. SDL's own
// subsystem counts make starting a part twice harmless; each Start pairs with
// the handle's release.
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace engine::sdl {

struct WindowDeleter { void operator()(SDL_Window* w) const; };
struct RendererDeleter { void operator()(SDL_Renderer* r) const; };
struct TextureDeleter { void operator()(SDL_Texture* t) const; };
struct SurfaceDeleter { void operator()(SDL_Surface* s) const; };
struct FontDeleter { void operator()(_TTF_Font* f) const; };

using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontHandle = std::unique_ptr<_TTF_Font, FontDeleter>;

// A started SDL part, stopped when the value goes. Empty when it could not start.
class Subsystem {
 public:
  enum class Kind { None, Video, Audio, Fonts };
  Subsystem() = default;
  // Video falls back to the "dummy" driver when no display answers (one log line);
  // audio says nothing when it fails, its caller decides.
  static Subsystem Start(Kind kind);
  ~Subsystem() { Release(); }
  Subsystem(Subsystem&& o) noexcept : kind_(o.kind_) { o.kind_ = Kind::None; }
  Subsystem& operator=(Subsystem&& o) noexcept {
    if (this != &o) {
      Release();
      kind_ = o.kind_;
      o.kind_ = Kind::None;
    }
    return *this;
  }
  Subsystem(const Subsystem&) = delete;
  Subsystem& operator=(const Subsystem&) = delete;
  explicit operator bool() const { return kind_ != Kind::None; }

 private:
  explicit Subsystem(Kind k) : kind_(k) {}
  void Release();
  Kind kind_ = Kind::None;
};

}  // namespace engine::sdl
