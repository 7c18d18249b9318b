/*
 * Suspends a routine frame by frame until a time sum or a frame count is reached.
 */
#include "foundation/wait_util.h"

#include "engine/core/engine.h"

engine::Routine WaitUtil::WaitSeconds(float totalTime, bool ignoreTimeScale) {
  float time = 0;
  while (time < totalTime) {
    const engine::Time& clock = engine::World::Get().time();
    // Frames of 0.2 s against a total of 0.5 suspend three times.
    time += ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    co_await engine::NextFrame{};
  }
}

engine::Routine WaitUtil::WaitFrames(int i) {
  for (int count = 0; count < i; ++count) co_await engine::NextFrame{};
}
