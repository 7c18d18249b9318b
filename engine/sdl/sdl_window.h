#pragma once
// The desktop window: it keeps the engine's Screen at its drawable size,
// pumps its events into Input at the start of each frame, draws the World
// with OpenGL (SDL's GL context, vsync) and shows the frame when asked.
// Close it before its World goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/gl/gl_renderer.h"
#include "engine/assets/texture.h"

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
  // The most simulation steps one drawn frame catches up on: after a stall
  // the game slows down for a moment rather than spiral.
  static constexpr int kMaxStepsPerFrame = 4;

  // None and an error line when no window or no OpenGL 3.3 context can be made.
  static std::unique_ptr<SdlWindow> Open(World& world, const WindowOptions& options = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The player closed the window.
  bool closed() const { return closed_; }
  // Draws the World as it is now (the frame's Render phase draws too).
  void Draw();
  // Shows the frame drawn last.
  void Present();
  // One frame on real time: as many fixed steps of `step` seconds as the
  // real time since the last call holds (at most kMaxStepsPerFrame, and at
  // most `limit`), then the World drawn once. The steps taken. Present shows it.
  int StepAndDraw(float step, int limit = kMaxStepsPerFrame);
  // The frame drawn in the last Render phase, before it is shown.
  std::shared_ptr<Texture> Capture() const;
  // Sleeps what is left of this frame's share of a second at `fps` frames a
  // second (for when vsync does not hold the frame).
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
  void* gl_ = nullptr;  // SDL_GLContext
  std::unique_ptr<GlRenderer> draw_;
  bool drawing_ = true;  // the Render phase draws; off while RunFrame steps
  double pending_ = 0;  // real seconds not yet stepped
  uint64_t lastFrame_ = 0;
  int pumpHook_ = 0, drawHook_ = 0;
  bool closed_ = false;
  int drawW_ = 0, drawH_ = 0;
  uint64_t frameStart_ = 0;
  // Input that came after a press and its release in one pump waits a frame,
  // so that a quick click still shows as held for a frame.
  std::vector<SDL_Event> deferred_;
};

}  // namespace engine::sdl
