#pragma once
// Reading off-screen frames in engine screen coordinates (origin bottom-left).
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/sdl/sdl_offscreen.h"
#include "engine/sdl/sdl_window.h"
#include "engine/assets/texture.h"

inline engine::Color PixelAt(const engine::Texture& t, engine::Vec2 screen) {
  return t.GetPixel(int(screen.x), t.height - 1 - int(screen.y));
}

// One channel clearly over the other two: what shading leaves of a pure colour.
inline bool Reddish(engine::Color c) { return c.r > 0.3f && c.r > 2 * c.g && c.r > 2 * c.b; }
inline bool Greenish(engine::Color c) { return c.g > 0.3f && c.g > 2 * c.r && c.g > 2 * c.b; }
inline bool Bluish(engine::Color c) { return c.b > 0.3f && c.b > 2 * c.r && c.b > 2 * c.g; }
inline bool Whitish(engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }
inline bool Same(engine::Color a, engine::Color b, float eps = 0.02f) {
  return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}

// Pixels of the rectangle [x0, x1) x [y0, y1) (screen coordinates) that pass.
template <class Pred>
int CountPixels(const engine::Texture& t, int x0, int y0, int x1, int y1, Pred pred) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (pred(PixelAt(t, {float(x), float(y)}))) ++n;
  return n;
}

inline void UseDummySdlDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct ScreenSize {
  int width, height;
};

// A world of that screen size saving into dataDir, on the dummy SDL drivers
// and with the log kept off the console: what a picture test starts from.
inline std::unique_ptr<engine::World> MakePictureWorld(const std::string& dataDir, uint64_t seed, ScreenSize size) {
  UseDummySdlDrivers();
  engine::Log::SetConsole(false);
  engine::EngineConfig config;
  config.dataDir = dataDir;
  config.randomSeed = seed;
  config.screenWidth = size.width;
  config.screenHeight = size.height;
  return std::make_unique<engine::World>(config);
}

// Windows need a display: the tests that open one run under xvfb-run (see CMakeLists.txt).
inline bool UseWindowDrivers() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}

// The World drawn off screen; with COLOURBUS_TEST_WINDOW set, drawn in a
// window of the screen's size instead (the same pictures through SDL's GL context).
inline std::shared_ptr<engine::Texture> RenderFrame(engine::World& world) {
  if (!std::getenv("COLOURBUS_TEST_WINDOW")) return engine::sdl::RenderToTexture(world);
  if (!UseWindowDrivers()) return nullptr;
  engine::Screen& screen = world.GetService<engine::Screen>();
  auto window = engine::sdl::SdlWindow::Open(world, {.width = screen.width(), .height = screen.height(), .title = "picture"});
  if (!window) return nullptr;
  window->Draw();
  return window->Capture();
}
