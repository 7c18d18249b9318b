/*
 * Checks coroutine routines that belong to a component and are resumed by the world's frames.
 * StartRoutine runs a body at once up to its first wait; after that world.Step resumes it after
 * Update or at the end of the frame, according to what it awaits. Most tests push words stamped
 * with the frame number to a trace, so one comparison checks both the order and the frame. Probe
 * counters show that a routine's frame is freed when it ends, is stopped, fails, or loses its
 * owner.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

using Trace = std::vector<std::string>;

// Counts live frames: a Probe local lives exactly as long as its routine frame.
struct Probe {
  explicit Probe(int& n) : n_(n) { ++n_; }
  ~Probe() { --n_; }
  // A reference, so the counter must outlive each routine frame that holds a Probe.
  int& n_;
};

// The owner for most routines here. With a trace set, it marks Update and LateUpdate as U and L
// plus the frame number, so resumes can be placed between them; onStart lets a test start routines
// from inside the frame.
struct Host : Behaviour {
  Trace* trace = nullptr;
  std::function<void(Host&)> onStart;
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (trace) trace->push_back("U" + std::to_string(World::Get().time().frameCount()));
  }
  void LateUpdate() override {
    if (trace) trace->push_back("L" + std::to_string(World::Get().time().frameCount()));
  }
};

// Stamps a word with the frame of the current world, so At("next") in frame 2 gives "next2".
std::string At(const char* what) { return std::string(what) + std::to_string(World::Get().time().frameCount()); }

class RoutineTest : public ::testing::Test {
 protected:
  Host& MakeHost(const char* name = "Host") {
    GameObject* go = GameObject::Create(name);
    return *go->AddComponent<Host>();
  }
  Routines& routines() { return world.GetService<Routines>(); }

  World world;
  Trace trace;
  int alive = 0;
};

// ---- order within a frame ----

Routine Steps(Trace& t) {
  // The trace parameter is a reference and the coroutine frame keeps only that, so the trace must
  // live as long as the routine may still be resumed.
  t.push_back(At("start"));
  co_await NextFrame{};
  t.push_back(At("next"));
  co_await EndOfFrame{};
  t.push_back(At("end"));
  // Awaited at the end of frame 1, this must wait for the end of frame 2 and not resume again in
  // the same pass.
  co_await EndOfFrame{};
  t.push_back(At("end"));
  co_await NextFrame{};
  t.push_back(At("again"));
}

TEST_F(RoutineTest, ResumesAfterUpdateAndAtTheEndOfTheFrame) {
  Host& host = MakeHost();
  host.trace = &trace;
  StartRoutine(host, Steps(trace));
  EXPECT_EQ(trace, (Trace{"start0"}));  // the first step runs inside StartRoutine
  world.Run(3, 0.1f);
  EXPECT_EQ(trace, (Trace{"start0", "U1", "next1", "L1", "end1", "U2", "L2", "end2", "U3", "again3", "L3"}));
}

TEST_F(RoutineTest, NextFrameAwaitedDuringUpdateWaitsForTheNextFrame) {
  Host& host = MakeHost();
  host.trace = &trace;
  host.onStart = [this](Host& h) { StartRoutine(h, Steps(trace)); };
  world.Run(2, 0.1f);
  // The routine starts in frame 1 before that frame's Update. A resume after U1 would still be in
  // the frame where the wait began, so next2 is the first right moment.
  EXPECT_EQ(trace, (Trace{"start1", "U1", "L1", "U2", "next2", "L2", "end2"}));
}

// ---- seconds and frames ----

enum class WaitKind { Seconds, RealSeconds, Frames };

Routine WaitOnce(WaitKind kind, float amount, int& resumedAt) {
  switch (kind) {
    case WaitKind::Seconds: co_await WaitSeconds{amount}; break;
    case WaitKind::RealSeconds: co_await WaitRealSeconds{amount}; break;
    case WaitKind::Frames: co_await WaitFrames{static_cast<int>(amount)}; break;
  }
  // Written only after the wait is over, so the caller's -1 means still waiting. A wait that does
  // not suspend gets here inside StartRoutine.
  resumedAt = World::Get().time().frameCount();
}

TEST_F(RoutineTest, WaitsResumeAfterTheRightNumberOfFrames) {
  struct Case {
    const char* name;
    WaitKind kind;
    float amount;
    float timeScale;
    float dt;
    int framesAfterStart;  // -1: still waiting after 100 frames; 0: did not suspend
  };
  // Scaled time sets the count: at half speed each frame adds 0.0625 s, so 0.5 s takes 8 frames,
  // while real seconds ignore the scale. 0.125 is exact in binary; the 60 fps row is not, and must
  // still resume on frame 60 despite rounding in the sum.
  const Case cases[] = {
      {"0.5 s at 0.125 s frames", WaitKind::Seconds, 0.5f, 1, 0.125f, 4},
      {"0.5 s frozen at scale 0", WaitKind::Seconds, 0.5f, 0, 0.125f, -1},
      {"0.5 s at half speed", WaitKind::Seconds, 0.5f, 0.5f, 0.125f, 8},
      {"1 s at 60 fps", WaitKind::Seconds, 1.0f, 1, 1.0f / 60, 60},
      {"0 s", WaitKind::Seconds, 0, 1, 0.125f, 0},
      {"negative s", WaitKind::Seconds, -1, 1, 0.125f, 0},
      {"real 0.5 s at scale 0", WaitKind::RealSeconds, 0.5f, 0, 0.125f, 4},
      {"real 0.5 s at scale 2", WaitKind::RealSeconds, 0.5f, 2, 0.125f, 4},
      {"3 frames", WaitKind::Frames, 3, 1, 0.125f, 3},
      {"3 frames at scale 0", WaitKind::Frames, 3, 0, 0.125f, 3},
      {"1 frame", WaitKind::Frames, 1, 1, 0.125f, 1},
      {"0 frames", WaitKind::Frames, 0, 1, 0.125f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.time().SetTimeScale(c.timeScale);
    w.Run(2, c.dt);  // not at frame 0, so the start frame's own duration is there to miscount
    Host& host = *GameObject::Create("Host")->AddComponent<Host>();
    int start = w.time().frameCount();
    int resumedAt = -1;
    StartRoutine(host, WaitOnce(c.kind, c.amount, resumedAt));
    // Stops at the resume or after 100 steps. For a wait of zero resumedAt is already set, so no
    // step runs and the difference is 0.
    for (int i = 0; i < 100 && resumedAt < 0; ++i) w.Step(c.dt);
    EXPECT_EQ(resumedAt < 0 ? -1 : resumedAt - start, c.framesAfterStart);
  }
}

TEST_F(RoutineTest, WaitsStartedInABehaviourCountTheFramesAfter) {
  Host& host = MakeHost();
  int secondsAt = -1, framesAt = -1;
  host.onStart = [&](Host& h) {  // frame 1, before the Update phase's hooks
    StartRoutine(h, WaitOnce(WaitKind::Seconds, 0.5f, secondsAt));
    StartRoutine(h, WaitOnce(WaitKind::Frames, 2, framesAt));
  };
  world.Run(6, 0.125f);
  // Frame 1's own duration must not count: 0.5 / 0.125 = 4 frames after frame 1 gives 5, and two
  // frames after it gives 3.
  EXPECT_EQ(secondsAt, 5);
  EXPECT_EQ(framesAt, 3);
}

TEST_F(RoutineTest, FrozenSecondsWaitGoesOnWhenTimeRuns) {
  Host& host = MakeHost();
  int resumedAt = -1;
  StartRoutine(host, WaitOnce(WaitKind::Seconds, 0.5f, resumedAt));
  world.Run(2, 0.125f);  // 0.25 s counted
  world.time().SetTimeScale(0);
  world.Run(10, 0.125f);
  EXPECT_EQ(resumedAt, -1);
  world.time().SetTimeScale(1);
  world.Run(2, 0.125f);
  // 2 frames count 0.25 s, 10 frozen ones count nothing, and 2 more complete the 0.5 s: 2 + 10 + 2
  // = 14.
  EXPECT_EQ(resumedAt, 14);
}

TEST_F(RoutineTest, SecondsWaitStartedInsideAResumeCountsFromThatFrame) {
  Host& host = MakeHost();
  // This lambda captures nothing and takes the trace as a parameter, which the coroutine frame
  // stores itself.
  auto body = [](Trace& t) -> Routine {
    co_await NextFrame{};
    t.push_back(At("a"));
    co_await WaitSeconds{0.25f};
    t.push_back(At("b"));
    co_await WaitRealSeconds{0.001f};  // shorter than a frame: the next frame
    t.push_back(At("c"));
  };
  StartRoutine(host, body(trace));
  world.Run(4, 0.125f);
  // 0.25 s from frame 1 is two frames of 0.125 s, so b falls in frame 3; the tiny real wait still
  // costs one whole frame.
  EXPECT_EQ(trace, (Trace{"a1", "b3", "c4"}));
}

// ---- conditions ----

TEST_F(RoutineTest, WaitUntilAndWaitWhileAreCheckedOncePerFrame) {
  Host& host = MakeHost();
  bool open = false;
  int checks = 0;
  // The captures live in the lambda object, not in the coroutine frame, so body has to stay in
  // scope while the routine can still be resumed.
  auto body = [&](Trace& t) -> Routine {
    co_await WaitUntil{[&] { return open; }};  // false now: waits
    t.push_back(At("open"));
    co_await WaitWhile{[&] { return ++checks < 3; }};
    t.push_back(At("counted"));
    co_await WaitUntil{[&] { return open; }};  // already holds: no suspension
    t.push_back(At("again"));
  };
  StartRoutine(host, body(trace));
  world.Run(2, 0.1f);
  EXPECT_TRUE(trace.empty());
  open = true;
  world.Run(1, 0.1f);
  EXPECT_EQ(trace, (Trace{"open3"}));
  EXPECT_EQ(checks, 1);  // the first check runs at once
  world.Run(2, 0.1f);
  // The counting condition ran once in frame 3, again in frame 4, and in frame 5 for the third
  // time, where 3 < 3 is false. The last wait holds already, so its word carries the same frame.
  EXPECT_EQ(trace, (Trace{"open3", "counted5", "again5"}));
}

TEST_F(RoutineTest, ThrowingConditionIsLoggedAndStopsTheRoutine) {
  Host& host = MakeHost();
  LogCapture log;
  int frames = 0;
  auto body = [&]() -> Routine {
    Probe p(alive);
    co_await WaitUntil{[&] {
      // The first check happens at the co_await inside StartRoutine and returns false; the second,
      // in frame 1, throws from the world's resume pass and not from the body.
      if (++frames == 2) throw std::runtime_error("bad state");
      return false;
    }};
  };
  StartRoutine(host, body());
  world.Run(3, 0.1f);
  EXPECT_TRUE(log.Has(LogLevel::Error, "engine: routine wait condition failed: bad state"));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(routines().runningCount(), 0);
}

// ---- nesting ----

Routine Inner(Trace& t, int& alive, bool suspend) {
  Probe p(alive);
  t.push_back(At("inner"));
  // Without this wait the whole body runs in one go, which lets the same pair of routines test
  // both ways of nesting.
  if (suspend) co_await NextFrame{};
  t.push_back(At("inner done"));
}

Routine Outer(Trace& t, int& alive, bool suspend) {
  Probe p(alive);
  t.push_back(At("outer"));
  // Awaiting a routine runs it as part of this one: the outer goes on in the same step in which
  // the inner ends, and the pair counts as a single running routine.
  co_await Inner(t, alive, suspend);
  t.push_back(At("outer after"));
  co_await Inner(t, alive, suspend);
  t.push_back(At("outer done"));
}

TEST_F(RoutineTest, NestedRoutineStartsAtOnceAndTheOuterResumesWhenItEnds) {
  Host& host = MakeHost();
  host.trace = &trace;
  StartRoutine(host, Outer(trace, alive, true));
  EXPECT_EQ(trace, (Trace{"outer0", "inner0"}));
  EXPECT_EQ(alive, 2);
  world.Run(2, 0.1f);
  // In frame 1 a single resume finishes the first inner, continues the outer and starts the second
  // inner. That one's wait begins in frame 1 and so ends in frame 2.
  EXPECT_EQ(trace, (Trace{"outer0", "inner0", "U1", "inner done1", "outer after1", "inner1", "L1", "U2",
                          "inner done2", "outer done2", "L2"}));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(routines().runningCount(), 0);
}

TEST_F(RoutineTest, NestedRoutineThatDoesNotSuspendRunsWithinTheSameStep) {
  Host& host = MakeHost();
  RoutineHandle h = StartRoutine(host, Outer(trace, alive, false));
  EXPECT_EQ(trace, (Trace{"outer0", "inner0", "inner done0", "outer after0", "inner0", "inner done0", "outer done0"}));
  // The routine ended before StartRoutine returned, so the handle is already out of date.
  EXPECT_FALSE(routines().IsRunning(h));
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, StoppingTheOuterFreesTheWholeChain) {
  Host& host = MakeHost();
  RoutineHandle h = StartRoutine(host, Outer(trace, alive, true));
  EXPECT_EQ(alive, 2);
  // One handle stands for the whole chain: both Probes go with this call. A second stop finds
  // nothing and returns false without harm.
  EXPECT_TRUE(StopRoutine(h));
  EXPECT_FALSE(StopRoutine(h));
  EXPECT_EQ(alive, 0);
  world.Run(2, 0.1f);
  EXPECT_EQ(trace, (Trace{"outer0", "inner0"}));
}

// ---- owners ----

Routine Forever(Trace& t, int& alive, const char* tag) {
  // Never ends by itself, so the Probe count drops only when something stops the routine or
  // removes its owner.
  Probe p(alive);
  for (;;) {
    co_await NextFrame{};
    t.push_back(At(tag));
  }
}

TEST_F(RoutineTest, OwnerStateDecidesWhetherTheRoutineGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Host&)> act;  // between frames 1 and 2
    Trace want;
  };
  const Trace goesOn{"tick1", "tick2", "tick3"}, stopsNow{"tick1"};
  const Trace endOfFrame2{"tick1", "tick2"};  // Destroy waits for the end of the frame
  // Disabling the behaviour alone leaves its routines running; an inactive object, itself or
  // through its parent, stops them. Switching the object back on does not bring them back.
  const Case cases[] = {
      {"behaviour disabled", [](Host& h) { h.SetEnabled(false); }, goesOn},
      {"object deactivated", [](Host& h) { h.gameObject().SetActive(false); }, stopsNow},
      {"object deactivated and reactivated",
       [](Host& h) {
         h.gameObject().SetActive(false);
         h.gameObject().SetActive(true);
       },
       stopsNow},
      {"parent deactivated", [](Host& h) { h.gameObject().parent()->SetActive(false); }, stopsNow},
      {"behaviour destroyed now", [](Host& h) { DestroyImmediate(&h); }, stopsNow},
      {"object destroyed now", [](Host& h) { DestroyImmediate(&h.gameObject()); }, stopsNow},
      {"behaviour destroyed", [](Host& h) { Destroy(&h); }, endOfFrame2},
      {"parent destroyed", [](Host& h) { Destroy(h.gameObject().parent()); }, endOfFrame2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Trace t;
    int live = 0;
    GameObject* parent = GameObject::Create("Parent");
    Host& host = *GameObject::Create("Host", parent)->AddComponent<Host>();
    StartRoutine(host, Forever(t, live, "tick"));
    w.Step(0.1f);
    c.act(host);
    w.Run(2, 0.1f);
    // The expected trace also tells whether the routine should still live after frame 3, so a new
    // case needs no further field.
    bool on = c.want == goesOn;
    EXPECT_EQ(t, c.want);
    EXPECT_EQ(live, on ? 1 : 0);  // the frame is freed with its owner
    EXPECT_EQ(w.GetService<Routines>().runningCount(), on ? 1 : 0);
  }
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  Host& host = MakeHost("Sleeper");
  host.gameObject().SetActive(false);
  LogCapture log;
  bool ran = false;
  auto body = [&]() -> Routine {
    ran = true;
    co_return;
  };
  // Calling body() only creates the coroutine. Its first line waits for StartRoutine, which
  // refuses an inactive owner, so ran stays false.
  RoutineHandle h = StartRoutine(host, body());
  EXPECT_FALSE(h.valid());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "engine: routine not started: 'Sleeper' is inactive"));
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatOwner) {
  Host& a = MakeHost("A");
  Host& b = MakeHost("B");
  StartRoutine(a, Forever(trace, alive, "a1"));
  StartRoutine(a, Forever(trace, alive, "a2"));
  StartRoutine(b, Forever(trace, alive, "b"));
  EXPECT_EQ(routines().RunningCountOf(a), 2);
  StopAllRoutines(a);
  EXPECT_EQ(routines().RunningCountOf(a), 0);
  // Just the routine of b is left; both frames owned by a are freed at once, with no step needed.
  EXPECT_EQ(alive, 1);
  world.Step(0.1f);
  EXPECT_EQ(trace, (Trace{"b1"}));
}

TEST_F(RoutineTest, EarlierResumeCanStopALaterOneOfTheSameFrame) {
  Host& host = MakeHost();
  RoutineHandle victim;
  auto killer = [&]() -> Routine {
    co_await NextFrame{};
    trace.push_back(At("killer"));
    StopRoutine(victim);
    StartRoutine(host, Forever(trace, alive, "fresh"));  // may reuse the victim's slot
  };
  // Started before the victim, so it waits first and resumes first in frame 1. The victim's handle
  // is filled in by the next line, before any resume reads it.
  StartRoutine(host, killer());
  victim = StartRoutine(host, Forever(trace, alive, "victim"));
  world.Run(2, 0.1f);
  // The victim was due in the same pass and must be skipped. The fresh routine began its wait
  // during that pass, so it waits for frame 2 even if it sits in the victim's old slot.
  EXPECT_EQ(trace, (Trace{"killer1", "fresh2"}));
  EXPECT_EQ(alive, 1);
}

// ---- re-entrancy: routines that start, stop or destroy from their body ----

TEST_F(RoutineTest, RoutineStartsAnotherFromItsBody) {
  Host& host = MakeHost();
  auto parent = [&]() -> Routine {
    trace.push_back(At("parent"));
    StartRoutine(host, Forever(trace, alive, "child"));  // runs its first step now
    co_await NextFrame{};
    trace.push_back(At("parent again"));
    for (int i = 0; i < 50; ++i) StartRoutine(host, Forever(trace, alive, "more"));  // grows the task table
    trace.push_back(At("parent done"));
  };
  StartRoutine(host, parent());
  world.Run(2, 0.1f);
  // The child began waiting first (inside the parent's first step), so it resumes first.
  ASSERT_GE(trace.size(), 5u);
  // Only the first five entries are compared, as the 50 added routines fill the rest of frame 2.
  // The word "parent done1" shows that the parent kept running while the table grew beneath it.
  EXPECT_EQ(Trace(trace.begin(), trace.begin() + 5), (Trace{"parent0", "child1", "parent again1", "parent done1", "child2"}));
  // The child and the 50 others; the parent has ended.
  EXPECT_EQ(routines().runningCount(), 51);
  DestroyImmediate(&host.gameObject());
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, RoutineStopsItsOwnersRoutinesIncludingItself) {
  Host& host = MakeHost();
  StartRoutine(host, Forever(trace, alive, "other"));
  auto body = [&]() -> Routine {
    Probe p(alive);
    co_await NextFrame{};
    // The running body is one of those stopped. It cannot be freed in the middle of its own code,
    // so it goes on to its next wait and is freed there instead of being resumed.
    StopAllRoutines(host);
    trace.push_back(At("goes on to its next wait"));
    co_await NextFrame{};
    trace.push_back("never");
  };
  StartRoutine(host, body());
  world.Run(3, 0.1f);
  EXPECT_EQ(trace, (Trace{"other1", "goes on to its next wait1"}));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(routines().runningCount(), 0);
}

TEST_F(RoutineTest, RoutineDestroysItsOwnerFromInside) {
  for (bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    World w;
    Trace t;
    int live = 0;
    Host& host = *GameObject::Create("Host")->AddComponent<Host>();
    auto body = [&]() -> Routine {
      Probe p(live);
      co_await NextFrame{};
      if (immediate)
        DestroyImmediate(&host.gameObject());
      else
        Destroy(&host.gameObject());
      // With the immediate form host is a dangling reference from here on, so the rest of the body
      // touches only t. With the deferred form the owner goes at the end of this same frame, so
      // the next wait never resumes either.
      t.push_back("after destroy");
      co_await NextFrame{};
      t.push_back("never");
    };
    StartRoutine(host, body());
    w.Run(3, 0.1f);
    EXPECT_EQ(t, (Trace{"after destroy"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(w.GetService<Routines>().runningCount(), 0);
  }
}

TEST_F(RoutineTest, NestedRoutineDestroysTheOwnerFromInside) {
  Host& host = MakeHost();
  auto inner = [&]() -> Routine {
    Probe p(alive);
    co_await NextFrame{};
    // The inner body still runs to its end with the owner gone, but the outer one waiting for it
    // must be freed and not resumed.
    DestroyImmediate(&host.gameObject());
    trace.push_back("inner ends");
  };
  auto outer = [&]() -> Routine {
    Probe p(alive);
    co_await inner();
    trace.push_back("outer never resumes");
  };
  StartRoutine(host, outer());
  world.Run(2, 0.1f);
  EXPECT_EQ(trace, (Trace{"inner ends"}));
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, ExceptionIsLoggedAndStopsTheWholeChain) {
  Host& host = MakeHost();
  LogCapture log;
  auto inner = [&]() -> Routine {
    Probe p(alive);
    co_await NextFrame{};
    // Thrown in a resume during frame 1, so the world has to catch it: the step goes on, one error
    // is logged, and the outer frame is freed along with the inner.
    throw std::runtime_error("broken");
  };
  auto outer = [&]() -> Routine {
    Probe p(alive);
    co_await inner();
    trace.push_back("never");
  };
  StartRoutine(host, outer());
  world.Run(2, 0.1f);
  EXPECT_TRUE(log.Has(LogLevel::Error, "engine: routine failed: broken"));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, WorldTeardownFreesWaitingRoutines) {
  // Declared outside the world's scope, because the Probes count down while the world is being
  // destroyed.
  int live = 0;
  {
    World w;
    Trace t;
    Host& host = *GameObject::Create("Host")->AddComponent<Host>();
    DontDestroyOnLoad(&host.gameObject());
    int never = -1;
    StartRoutine(host, Forever(t, live, "x"));
    // A wait far longer than the single step below, so this routine is still suspended when the
    // world goes.
    StartRoutine(host, WaitOnce(WaitKind::Seconds, 100, never));
    w.ReplaceActiveScene("Next");  // persistent objects keep their routines
    w.Step(0.1f);
    EXPECT_EQ(t, (Trace{"x1"}));
  }
  EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, WaitsSurviveTheCleanUpOfManyStoppedOnes) {
  Host& host = MakeHost();
  Host& other = MakeHost("Other");
  int survivorAt = -1, unused = -1;
  StartRoutine(host, WaitOnce(WaitKind::Seconds, 3.0f, survivorAt));
  for (int round = 0; round < 20; ++round) {
    // 20 rounds leave 1000 stopped waits behind, and the step in each round lets the clean-up run
    // among them while the 3 s wait is still pending.
    for (int i = 0; i < 50; ++i) StartRoutine(other, WaitOnce(WaitKind::Seconds, 1000, unused));
    StopAllRoutines(other);
    world.Step(0.1f);
  }
  EXPECT_EQ(routines().runningCount(), 1);
  world.Run(10, 0.1f);
  // 20 steps in the rounds and 10 after them make 30 frames of 0.1 s, the 3 s asked for. A wait
  // lost or moved in the clean-up would miss that frame.
  EXPECT_EQ(survivorAt, 30);
}

}  // namespace
