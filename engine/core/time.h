/*
 * Each Advance call counts as one frame and moves the durations, totals and frame number on
 * together; FrameClock in timer.h relies on frameCount changing to add a frame's duration just
 * once.
 */
#pragma once
// Frame time. Scaled time stands still while timeScale is 0; unscaled time goes on.

namespace engine {

class Time {
 public:
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  void Advance(float realDt) {
    unscaledDeltaTime_ = realDt;
    // Stored, so a scale set mid-frame first shows in the next Advance: 0.02 s at scale 0.5 gives
    // 0.01.
    deltaTime_ = realDt * timeScale_;
    unscaledTime_ += realDt;
    time_ += deltaTime_;
    ++frameCount_;
  }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1;
  int frameCount_ = 0;
  int targetFrameRate_ = 60;
};

}  // namespace engine
