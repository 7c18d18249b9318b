#include "foundation/wait_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Starts its routine in its first frame, so the first step sees a real frame duration.
struct Host : Behaviour {
  std::function<Routine()> make;
  void Start() override { StartRoutine(*this, make()); }
};

// Runs `wait` inside a routine started in frame 1 of a fresh world and
// returns how many frames it spent suspended, or -1 when it had not ended
// after `frames` frames.
int Suspends(std::function<Routine()> wait, float timeScale, float dt = 0.125f, int frames = 40) {
  World world;
  world.time().SetTimeScale(timeScale);
  int startFrame = -1, endFrame = -1;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  host->make = [&]() -> Routine {
    return [](std::function<Routine()> w, int& start, int& end) -> Routine {
      start = World::Get().time().frameCount();
      co_await w();
      end = World::Get().time().frameCount();
    }(wait, startFrame, endFrame);
  };
  world.Run(frames, dt);
  return endFrame < 0 ? -1 : endFrame - startFrame;
}

TEST(WaitUtilTest, SecondsWaitSumsFrameDurations) {
  struct Case {
    float seconds;
    bool ignoreTimeScale;
    float timeScale;
    int suspends;  // -1: never ends
  };
  for (Case c : {Case{0.5f, false, 1, 4}, Case{0.5f, false, 0, -1}, Case{0.5f, true, 1, 4}, Case{0.5f, true, 0, 4},
                 Case{0.5f, false, 2, 2}, Case{0.3f, false, 1, 3}, Case{0, false, 1, 0}, Case{-1, true, 0, 0}}) {
    EXPECT_EQ(Suspends([c] { return WaitUtil::WaitSeconds(c.seconds, c.ignoreTimeScale); }, c.timeScale), c.suspends)
        << c.seconds << " s, ignoreTimeScale " << c.ignoreTimeScale << ", scale " << c.timeScale;
  }
}

TEST(WaitUtilTest, FramesWaitSuspendsExactlyThatOften) {
  for (int i : {3, 1, 0, -2}) {
    // Frames count whatever the time scale.
    for (float scale : {1.0f, 0.0f}) EXPECT_EQ(Suspends([i] { return WaitUtil::WaitFrames(i); }, scale), i > 0 ? i : 0) << i;
  }
}

TEST(WaitUtilTest, SharedEndOfFrameWaitResumesInTheSameFrame) {
  World world;
  std::vector<int> frames;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  host->make = [&]() -> Routine {
    return [](std::vector<int>& out) -> Routine {
      for (int k = 0; k < 2; ++k) {
        co_await WaitUtil::WaitForEndOfFrame;
        out.push_back(World::Get().time().frameCount());
      }
    }(frames);
  };
  world.Run(3, 0.1f);
  EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

}  // namespace
