#pragma once
// Ready-made waits for routines: co_await WaitUtil::WaitSeconds(0.5f, false).
#include "engine/core/routine.h"

class WaitUtil {
 public:
  // Shared by every routine that waits for the end of the frame.
  static inline const engine::EndOfFrame WaitForEndOfFrame{};

  // Sums the duration of each frame it runs in (real time when
  // ignoreTimeScale, else scaled game time) and suspends until the sum
  // reaches totalTime; 0 or less ends at once.
  static engine::Routine WaitSeconds(float totalTime, bool ignoreTimeScale);
  // Suspends exactly i times, one frame each.
  static engine::Routine WaitFrames(int i);
};
