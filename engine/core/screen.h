#pragma once
// The screen (the window's drawable size, or the configured headless size).
// Screen coordinates are pixels with the origin at the bottom-left corner and
// y pointing up; every part of the engine (camera, UI, input) uses them.
#include "engine/core/engine.h"

namespace engine {

class Screen : public Service {
 public:
  explicit Screen(World& w) : width_(w.config().screenWidth), height_(w.config().screenHeight) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // The window front end calls this when the window changes size.
  void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static Screen& Get() { return World::Get().GetService<Screen>(); }

 private:
  int width_, height_;
};

}  // namespace engine
