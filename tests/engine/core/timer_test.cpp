/*
 * Steps a World by chosen frame lengths and checks in which frame, and where in that frame,
 * delayed callbacks run. Mark makes callbacks that append a label and the frame number to trace,
 * and Host can append U and L from Update and LateUpdate to the same vector, so one comparison
 * shows the interleaving. After starts plain timers and Invoke named ones; both are held by the
 * Timers service, where a cancel or the owner's destruction drops them.
 */
#include "engine/core/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

struct Host : Behaviour {
  Trace* trace = nullptr;
  std::function<void()> onUpdate;
  void Update() override {
    if (trace) trace->push_back("U" + std::to_string(World::Get().time().frameCount()));
    // Empties onUpdate before calling it, so the action runs in one frame only and may itself set
    // a new one.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (trace) trace->push_back("L" + std::to_string(World::Get().time().frameCount()));
  }
};

class TimerTest : public ::testing::Test {
 protected:
  Host& MakeHost(const char* name = "Host") { return *GameObject::Create(name)->AddComponent<Host>(); }
  Timers& timers() { return world.GetService<Timers>(); }
  // The frame number is read when the callback fires, not here. what is kept as a bare pointer, so
  // pass string literals.
  std::function<void()> Mark(const char* what) {
    return [this, what] { trace.push_back(what + std::to_string(world.time().frameCount())); };
  }

  World world;
  Trace trace;
};

TEST_F(TimerTest, FiresAfterTheFramesThatMakeUpItsDelay) {
  struct Case {
    const char* name;
    float seconds;
    bool realTime;
    float timeScale;
    int framesAfterStart;  // -1: not fired within 50 frames
  };
  // Frames are 0.125 s, which is exact in binary, so four of them make 0.5 without rounding; at
  // scale 2 each counts 0.25 and two suffice. Zero, negative and very short delays take one frame,
  // and a zero delay needs no scaled time to pass.
  const Case cases[] = {
      {"0.5 s", 0.5f, false, 1, 4},
      {"0.5 s frozen at scale 0", 0.5f, false, 0, -1},
      {"0.5 s at double speed", 0.5f, false, 2, 2},
      {"real 0.5 s at scale 0", 0.5f, true, 0, 4},
      {"0 s", 0, false, 1, 1},
      {"0 s at scale 0", 0, false, 0, 1},
      {"negative", -3, false, 1, 1},
      {"shorter than a frame", 0.01f, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // After takes no World; it reaches the one made last, which is w here rather than the
    // fixture's.
    World w;
    w.time().SetTimeScale(c.timeScale);
    w.Run(3, 0.125f);
    int start = w.time().frameCount();
    int firedAt = -1;
    After(nullptr, c.seconds, [&] { firedAt = w.time().frameCount(); }, c.realTime);
    EXPECT_EQ(firedAt, -1);  // never inside After
    for (int i = 0; i < 50 && firedAt < 0; ++i) w.Step(0.125f);
    EXPECT_EQ(firedAt < 0 ? -1 : firedAt - start, c.framesAfterStart);
  }
}

TEST_F(TimerTest, ZeroSecondTimerFiresInTheNextUpdatePhase) {
  Host& host = MakeHost();
  host.trace = &trace;
  world.Step(0.1f);
  trace.clear();
  After(&host, 0, Mark("t"));
  world.Step(0.1f);
  EXPECT_EQ(trace, (Trace{"U2", "t2", "L2"}));
}

TEST_F(TimerTest, TimerStartedInUpdateCountsTheFramesAfter) {
  Host& host = MakeHost();
  host.trace = &trace;
  host.onUpdate = [&] {
    After(&host, 0, Mark("zero"));
    After(&host, 0.5f, Mark("half"));
  };
  // Both timers start during frame 1, whose own time does not count: half needs frames 2 to 5, as
  // 4 x 0.125 = 0.5.
  world.Run(5, 0.125f);
  EXPECT_EQ(trace, (Trace{"U1", "L1", "U2", "zero2", "L2", "U3", "L3", "U4", "L4", "U5", "half5", "L5"}));
}

TEST_F(TimerTest, TimersDueInTheSameFrameFireInStartOrder) {
  After(nullptr, 0.3f, Mark("a"));
  After(nullptr, 0.1f, Mark("b"));
  After(nullptr, 0, Mark("c"));
  After(nullptr, 0.2f, Mark("d"), true);
  After(nullptr, 0.05f, Mark("e"));
  // One long frame passes all five deadlines, so the callbacks follow start order and not delay,
  // with the real-time timer in the same sequence.
  world.Step(0.5f);
  EXPECT_EQ(trace, (Trace{"a1", "b1", "c1", "d1", "e1"}));
}

TEST_F(TimerTest, CallbacksMayStartAndCancelTimers) {
  TimerHandle later;
  After(nullptr, 0.1f, [&] {
    trace.push_back("first");
    Cancel(later);                   // due in this same frame: must not fire
    After(nullptr, 0, Mark("chained"));  // next frame, not this one
  });
  later = After(nullptr, 0.1f, Mark("later"));
  world.Step(0.1f);
  EXPECT_EQ(trace, (Trace{"first"}));
  world.Step(0.1f);
  EXPECT_EQ(trace, (Trace{"first", "chained2"}));
}

TEST_F(TimerTest, CancelAndPending) {
  TimerHandle h = After(nullptr, 0.2f, Mark("x"));
  EXPECT_TRUE(timers().IsPending(h));
  EXPECT_TRUE(Cancel(h));
  // Cancel reports whether it stopped something: a second call, or one after firing, returns
  // false.
  EXPECT_FALSE(Cancel(h));
  EXPECT_FALSE(timers().IsPending(h));
  TimerHandle fired = After(nullptr, 0.1f, Mark("y"));
  world.Run(3, 0.1f);
  EXPECT_EQ(trace, (Trace{"y1"}));
  EXPECT_FALSE(timers().IsPending(fired));
  EXPECT_FALSE(Cancel(fired));
  EXPECT_EQ(timers().pendingCount(), 0);
}

TEST_F(TimerTest, OwnerDecidesWhetherATimerFires) {
  struct Case {
    const char* name;
    std::function<void(Host&)> act;  // between frames 1 and 2
    bool behaviourTimerFires;
    bool objectTimerFires;
  };
  const Case cases[] = {
      {"owner alive", [](Host&) {}, true, true},
      {"owner disabled", [](Host& h) { h.SetEnabled(false); }, true, true},
      {"owner's object inactive", [](Host& h) { h.gameObject().SetActive(false); }, true, true},
      {"behaviour destroyed", [](Host& h) { Destroy(&h); }, false, true},
      {"object destroyed now", [](Host& h) { DestroyImmediate(&h.gameObject()); }, false, false},
      {"behaviour's timers cancelled", [](Host& h) { CancelAll(&h); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Host& host = *GameObject::Create("Host")->AddComponent<Host>();
    bool byBehaviour = false, byObject = false;
    // Both timers are due in frame 3 and differ only in owner, so destroying the component drops
    // the first and leaves the object's.
    TimerHandle h = After(&host, 0.3f, [&] { byBehaviour = true; });
    After(&host.gameObject(), 0.3f, [&] { byObject = true; });
    w.Step(0.1f);
    c.act(host);
    // Gives a deferred Destroy a frame to take effect while both timers are still short of 0.3 s.
    w.Step(0.1f);
    EXPECT_EQ(w.GetService<Timers>().IsPending(h), c.behaviourTimerFires);
    w.Run(3, 0.1f);
    EXPECT_EQ(byBehaviour, c.behaviourTimerFires);
    EXPECT_EQ(byObject, c.objectTimerFires);
  }
}

TEST_F(TimerTest, CallbackFailureIsLoggedAndTheOthersStillFire) {
  LogCapture log;
  // Started first, so ok1 shows that the exception did not end the pass over due timers.
  After(nullptr, 0.1f, [] { throw std::runtime_error("oops"); });
  After(nullptr, 0.1f, Mark("ok"));
  world.Step(0.1f);
  EXPECT_TRUE(log.Has(LogLevel::Error, "engine: timer callback failed: oops"));
  EXPECT_EQ(trace, (Trace{"ok1"}));
}

TEST_F(TimerTest, TimerOnADestroyedOwnerIsNotStarted) {
  Host& host = MakeHost();
  DestroyImmediate(&host);
  TimerHandle h = After(&host, 0, Mark("x"));
  // A refused start gives back an invalid handle; a zero delay would otherwise fire in the next
  // step.
  EXPECT_FALSE(h.valid());
  world.Step(0.1f);
  EXPECT_TRUE(trace.empty());
}

// ---- delayed calls by name ----

TEST_F(TimerTest, InvokeRunsOnceOnScaledTime) {
  Host& host = MakeHost();
  Invoke(host, "Spawn", 0.2f, Mark("spawn"));
  EXPECT_TRUE(IsInvoking(host, "Spawn"));
  EXPECT_FALSE(IsInvoking(host, "Other"));
  world.Step(0.1f);
  world.time().SetTimeScale(0);
  // Frame 1 counted 0.1 s and frames 2 to 6 add nothing at scale 0, so the remaining 0.1 s is
  // reached in frame 7.
  world.Run(5, 0.1f);
  EXPECT_TRUE(trace.empty());
  world.time().SetTimeScale(1);
  world.Run(2, 0.1f);
  EXPECT_EQ(trace, (Trace{"spawn7"}));
  EXPECT_FALSE(IsInvoking(host, "Spawn"));
}

TEST_F(TimerTest, CancelInvokeByNameCancelsEveryCallOfThatName) {
  Host& host = MakeHost();
  Host& other = MakeHost("Other");
  Invoke(host, "Spawn", 0.1f, Mark("spawn a"));
  Invoke(host, "Spawn", 0.2f, Mark("spawn b"));
  Invoke(host, "Blink", 0.1f, Mark("blink"));
  Invoke(other, "Spawn", 0.1f, Mark("other spawn"));
  TimerHandle plain = After(&host, 0.1f, Mark("plain"));
  // Matches owner and name together: both Spawn calls on host go, including the one due in frame
  // 2, while the same name on other stays.
  CancelInvoke(host, "Spawn");
  EXPECT_FALSE(IsInvoking(host, "Spawn"));
  EXPECT_TRUE(IsInvoking(host, "Blink"));
  EXPECT_TRUE(IsInvoking(other, "Spawn"));
  world.Run(3, 0.1f);
  EXPECT_EQ(trace, (Trace{"blink1", "other spawn1", "plain1"}));

  Invoke(host, "Spawn", 0.1f, Mark("spawn"));
  Invoke(host, "Blink", 0.1f, Mark("blink"));
  plain = After(&host, 0.1f, Mark("plain"));
  CancelInvoke(host);  // every named call, but not plain timers
  EXPECT_FALSE(timers().IsInvoking(host));
  world.Step(0.1f);
  EXPECT_EQ(trace.back(), "plain4");
}

TEST_F(TimerTest, InvokeOfADestroyedOwnerNeverRuns) {
  Host& host = MakeHost();
  Invoke(host, "Spawn", 0.1f, Mark("spawn"));
  Destroy(&host.gameObject());
  EXPECT_TRUE(IsInvoking(host, "Spawn"));  // Destroy takes effect at the end of the frame
  // Shorter than the 0.1 s delay, so the object is gone before the call falls due.
  world.Step(0.05f);
  world.Run(3, 0.1f);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(timers().pendingCount(), 0);
}

TEST_F(TimerTest, ManyCancelledTimersDoNotDisturbThePendingOnes) {
  int firedAt = -1;
  After(nullptr, 3.0f, [&] { firedAt = world.time().frameCount(); });
  for (int round = 0; round < 20; ++round) {
    std::vector<TimerHandle> hs;
    // Twenty rounds cancel 1000 timers around one live timer, which must still fire in frame 3.0 /
    // 0.1 = 30.
    for (int i = 0; i < 50; ++i) hs.push_back(After(nullptr, 1000, [] {}));
    for (TimerHandle h : hs) Cancel(h);
    world.Step(0.1f);
  }
  EXPECT_EQ(timers().pendingCount(), 1);
  world.Run(10, 0.1f);
  EXPECT_EQ(firedAt, 30);
}

}  // namespace
