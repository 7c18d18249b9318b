#pragma once
// The frame loops of the executable. Each returns the process exit code.
#include "app/options.h"
#include "engine/core/engine.h"

namespace app {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;
inline constexpr int kFramesPerSecond = 60;
inline constexpr int kDefaultHeadlessFrames = 600;

// A fixed number of frames with no window and no SDL; with a screenshot
// asked for, the last frame is drawn off-screen into it. With the autoplay
// asked for, the game plays itself for the levels asked for instead.
int RunHeadless(engine::World& world, const Options& options);
// The window at 60 frames a second until it is closed (or for the frames
// asked for); without a display the screenshot falls back to off-screen drawing.
int RunWindowed(engine::World& world, const Options& options);

}  // namespace app
