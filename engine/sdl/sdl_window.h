#pragma once
// The desktop window: it keeps the engine's Screen at its drawable size,
// pumps its events into Input at the start of each frame, draws the World in
// the Render phase and shows the frame when asked. Close it before its World goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/texture.h"

union SDL_Event;

namespace engine::sdl {

struct WindowOptions {
  int width = 540;  // portrait, like the phones the game is made for
  int height = 960;
  std::string title = "Colour Bus";
};

class SdlWindow {
 public:
  static constexpr int kRenderOrder = 2000;  // after the Render hooks of the engine

  // None and an error line when no window can be made.
  static std::unique_ptr<SdlWindow> Open(World& world, const WindowOptions& options = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The player closed the window.
  bool closed() const { return closed_; }
  // Shows the frame drawn in the last Render phase.
  void Present();
  // The frame drawn in the last Render phase, before it is shown.
  std::shared_ptr<Texture> Capture() const;
  // Sleeps what is left of this frame's share of a second at `fps` frames a second.
  void PaceFrame(int fps);
  int drawableWidth() const { return drawW_; }
  int drawableHeight() const { return drawH_; }

 private:
  explicit SdlWindow(World& world);
  void Pump();
  void Handle(const SDL_Event& e);
  void SyncSize();

  World& world_;
  Subsystem video_;
  WindowHandle window_;
  RendererHandle renderer_;
  std::unique_ptr<SdlRenderer> draw_;
  int pumpHook_ = 0, drawHook_ = 0;
  bool closed_ = false;
  int drawW_ = 0, drawH_ = 0;
  uint64_t frameStart_ = 0;
  // Input that came after a press and its release in one pump waits a frame,
  // so that a quick click still shows as held for a frame.
  std::vector<SDL_Event> deferred_;
};

}  // namespace engine::sdl
