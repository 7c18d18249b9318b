/*
 * Drives the tween service through a real World in fixed frames and checks object positions,
 * callback counts and log lines against hand-worked numbers. Easing is tested first as pure
 * functions, with no world. The fixture tests start tweens or sequences on a shared Transform,
 * step time with Advance, then read the Transform, the handle and a trace of callbacks. Results
 * depend on frame order: a tween begins and ends inside a step, so a value is read after the
 * Advance that covers it. Many callbacks capture test locals by reference, so the tweens must not
 * be stepped after those locals are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/easing.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tween_transform.h"

using namespace engine;

namespace {

// Binary-exact step so that times like 0.5 s land on a frame.
constexpr float kDt = 0.125f;

// GoogleTest builds a fresh fixture for each test, so the world, its tween service and the trace
// start empty every time.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    go = GameObject::Create("Mover");
    tr = &go->transform();
  }
  // Turns seconds into a whole number of frames. Adding 0.5 before the cast rounds to nearest, so
  // a quotient a hair under 6 still gives 6 frames: 0.75 s at 0.125 s is exactly 6. Times that are
  // not multiples of dt land on the nearest frame, not on the exact time.
  void Advance(float seconds, float dt = kDt) { world.Run(static_cast<int>(seconds / dt + 0.5f), dt); }
  float X() const { return tr->position().x; }

  World world;
  // Must stay below world: members are initialised in declaration order, and this reference comes
  // from it.
  Tweens& tweens = world.GetService<Tweens>();
  GameObject* go = nullptr;
  Transform* tr = nullptr;
  std::vector<std::string> trace;
};

// ---- easing ----

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it covers the curves from 0 up to and including OutElastic. A
  // curve added after OutElastic would be left out until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::OutElastic); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, -3), 0, 1e-5f) << EaseName(e) << " clamps below";
    EXPECT_NEAR(EaseValue(e, 7), 1, 1e-5f) << EaseName(e) << " clamps above";
  }
}

TEST(EasingTest, KnownValues) {
  struct Case {
    Ease ease;
    float t, want;
  };
  // Each value follows from the curve's formula. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. The
  // Back and Elastic curves leave the 0..1 range on purpose, as with InBack at -0.0877, and
  // OutBack mirrors it: 1 + 0.0877. InOutBounce at 0.25 is half of InBounce at 0.5, 0.234375 / 2.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},    {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

// ---- time ----

TEST_F(TweenTest, MoveFollowsScaledTime) {
  Tween t = DOMove(*tr, {10, 0, 0}, 1).SetEase(Ease::Linear);
  // A scale of zero freezes progress without pausing the tween: frames still run, yet the handle
  // goes on reporting that it plays.
  world.time().SetTimeScale(0);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 0) << "frozen at time scale 0";
  EXPECT_TRUE(t.IsPlaying());

  world.time().SetTimeScale(1);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 5);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 10);
  // Finishing ends the tween, so the handle turns inactive without a Kill.
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileFrozen) {
  // SetUpdate(true) puts the tween on unscaled time, which is why it covers half its way while the
  // time scale is zero.
  DOMove(*tr, {10, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
  world.time().SetTimeScale(0);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  DOMoveX(*tr, 10, 1);
  Advance(0.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 10 is 7.5. A linear default would
  // give 5.
  EXPECT_FLOAT_EQ(X(), 7.5f);
}

TEST_F(TweenTest, TweensRunOnInactiveObjects) {
  go->SetActive(false);
  DOLocalMoveY(*tr, 4, 1).SetEase(Ease::Linear);
  Advance(1);
  EXPECT_FLOAT_EQ(tr->localPosition().y, 4);
}

TEST_F(TweenTest, StartValueIsTakenAfterTheDelay) {
  DOMoveX(*tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(X(), 0) << "nothing moves during the delay";
  // Moves the object while the tween still waits. The start is read when the delay ends, so the
  // result is 4 + (10 - 4) * 0.5 = 7. A start read at creation would give 5.
  tr->SetPosition({4, 0, 0});
  Advance(0.25f + 0.5f);
  EXPECT_FLOAT_EQ(X(), 7) << "half way from 4, where it was when the delay ended";
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  tr->SetPosition({2, 0, 0});
  // With SetSpeedBased the last argument is units per second, not seconds. From 2 to 10 is 8
  // units, so at 4 per second it lasts 2 s, and after 1 s x is 2 + 4 = 6. The distance needs the
  // start value, hence a duration of 0 until the tween begins.
  Tween t = DOMove(*tr, {10, 0, 0}, 4).SetSpeedBased().SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(t.Duration(), 0) << "unknown before it begins";
  Advance(1);
  EXPECT_FLOAT_EQ(X(), 6);
  EXPECT_FLOAT_EQ(t.Duration(), 2);
  Advance(1);
  EXPECT_FALSE(t.IsActive());
}

// ---- loops ----

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    float at1_25, atEnd;
  };
  // At 1.25 s the second one-second loop is a quarter done. Restart begins again from 0 and shows
  // 0.25, Yoyo runs back from 1 and shows 0.75, and Incremental builds on the first loop's end and
  // shows 1.25. After two loops they rest at 1, 0 and 2.
  const Case cases[] = {
      {LoopType::Restart, 0.25f, 1},
      {LoopType::Yoyo, 0.75f, 0},
      {LoopType::Incremental, 1.25f, 2},
  };
  for (const Case& c : cases) {
    float v = 0;
    To(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetEase(Ease::Linear).SetLoops(2, c.type);
    Advance(1.25f);
    EXPECT_FLOAT_EQ(v, c.at1_25) << static_cast<int>(c.type);
    // Brings the total to 3 s, past the 2 s the tween lasts. It has to be over before this pass
    // ends, as its getter and setter hold a reference to v.
    Advance(1.75f);
    EXPECT_FLOAT_EQ(v, c.atEnd) << static_cast<int>(c.type);
  }
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilled) {
  int completes = 0;
  Tween t = DOMoveX(*tr, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  Advance(30);
  EXPECT_TRUE(t.IsPlaying());
  // 30 s hold 60 loops of 0.5 s. The bound is one lower, so the test does not depend on whether
  // the loop ending on the last frame is already counted.
  EXPECT_GE(t.CompletedLoops(), 59);
  t.Kill();
  float x = X();
  Advance(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(X(), x);
  // An endless tween has no natural end, and a plain Kill does not count as one, so OnComplete
  // stays silent.
  EXPECT_EQ(completes, 0);
}

// ---- kill, complete, owner ----

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  for (bool complete : {false, true}) {
    // The first pass leaves x at 5, and the start is read from the object, so it has to go back to
    // zero.
    tr->SetPosition({});
    int completes = 0;
    Tween t = DOMoveX(*tr, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Advance(0.5f);
    t.Kill(complete);
    Advance(1);
    // A plain Kill leaves the object where it was, at 5. Kill(true) first jumps to the end value
    // and fires OnComplete once.
    EXPECT_FLOAT_EQ(X(), complete ? 10 : 5) << complete;
    EXPECT_EQ(completes, complete ? 1 : 0) << complete;
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, CompleteBeforeBeginningTakesStartAndEnds) {
  int completes = 0;
  Tween t = DOMoveX(*tr, 10, 1).SetDelay(5).OnComplete([&] { ++completes; });
  // No frame has run and the 5 s delay is still pending, yet Complete reads the start, applies the
  // end and fires the callback at once. The second call finds a finished tween and does nothing,
  // so the count stays at 1.
  t.Complete();
  t.Complete();
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedOwnerKillsTweenWithoutCallbacks) {
  int updates = 0, completes = 0;
  Tween t = DOMoveX(*tr, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  float v = 0;
  GameObject* other = GameObject::Create("Other");
  // Here the owner is passed by hand, since a tween over a plain float has no Transform to take it
  // from.
  Tween u = To(other, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).OnComplete([&] { ++completes; });
  Advance(0.5f);
  Destroy(go);  // takes effect at the end of the next frame
  DestroyImmediate(other);
  float before = v;
  world.Step(kDt);
  // Sampled after this step and not before, because go lives until the end of that frame and its
  // tween may still update once.
  int seen = updates;
  Advance(2);
  EXPECT_EQ(updates, seen);
  EXPECT_EQ(completes, 0);
  EXPECT_FLOAT_EQ(v, before);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(u.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, OwnerDestroyedByAnotherCallbackInTheSameFrame) {
  GameObject* other = GameObject::Create("Other");
  // Both tweens are due in the same frame. This one began first, so its callback destroys the
  // second one's owner before the second can report, and the trace must stay empty.
  DOMoveX(*tr, 1, 1).OnComplete([&] { DestroyImmediate(other); });
  DOMoveX(other->transform(), 1, 1).OnComplete([&] { trace.push_back("other"); });
  Advance(1);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TweenTest, CompletionsInOneFrameRunInTheOrderTheTweensBegan) {
  // The returned callback copies s, as the parameter is gone by the time the tween completes.
  auto log = [&](std::string s) { return [this, s] { trace.push_back(s); }; };
  // Created first but begins last, after its 0.5 s delay. All three end at 1 s, so the expected
  // order shows that beginning counts, not creation.
  DOMoveX(*tr, 1, 0.5f).SetDelay(0.5f).OnComplete(log("late"));
  DOMoveY(*tr, 1, 1).OnComplete(log("first"));
  DOMoveZ(*tr, 1, 1).OnComplete(log("second"));
  Advance(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(TweenTest, TweenStartedFromOnCompleteBeginsNextFrame) {
  // Starts a tween from inside the service's own update. The new one reads its start, 1, in the
  // next frame and counts that frame in full: after two frames it is half way from 1 to 3, at 2.
  DOMoveX(*tr, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    DOMoveX(*tr, 3, 0.5f).SetEase(Ease::Linear);
  });
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 1);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(TweenTest, KillByOwnerIdAndAll) {
  GameObject* other = GameObject::Create("Other");
  int completes = 0;
  auto count = [&] { ++completes; };
  DOMoveX(*tr, 1, 1).OnComplete(count);
  DOScale(*tr, 2, 1).OnComplete(count);
  DOMoveX(other->transform(), 1, 1).SetId("walk").OnComplete(count);
  DOMoveY(other->transform(), 1, 1).SetId("hop").OnComplete(count);
  Advance(0.25f);

  EXPECT_TRUE(tweens.IsTweening(tr));
  // Each call takes tweens out of the four started. Two on tr go here, completed because of the
  // true; "walk" is killed without its callback; CompleteAll finishes "hop"; KillAll then finds
  // nothing. The counts therefore depend on this order.
  EXPECT_EQ(tweens.KillTweens(tr, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(X(), 1);
  EXPECT_FALSE(tweens.IsTweening(tr));

  EXPECT_EQ(tweens.KillById("walk"), 1);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(tweens.ActiveCount(), 1);
  EXPECT_EQ(tweens.CompleteAll(), 1);
  EXPECT_EQ(completes, 3);
  EXPECT_FLOAT_EQ(other->transform().position().y, 1);
  EXPECT_EQ(tweens.KillAll(), 0);
}

TEST_F(TweenTest, PauseAndPlay) {
  Tween t = DOMoveX(*tr, 10, 1).SetEase(Ease::Linear);
  Advance(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Advance(1);
  // The second spent paused adds nothing: 0.25 s of progress stays 2.5, and another 0.25 s after
  // Play makes 5.
  EXPECT_FLOAT_EQ(X(), 2.5f);
  t.Play();
  Advance(0.25f);
  EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(TweenTest, InertHandleIsSafe) {
  Tween t;
  // A default handle refers to no tween. Setters still return a handle, so the chain goes on and
  // has no effect.
  t.SetEase(Ease::InBack).SetLoops(3).Kill(true);
  t.Complete();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(t.Duration(), 0);
}

TEST_F(TweenTest, MissingGetterIsALogLineNotACrash) {
  // Must exist before the call that logs, so that it catches the warning.
  LogCapture log;
  Tween t = To(nullptr, std::function<float()>{}, [](float) {}, 1.0f, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Has(LogLevel::Warning, "tween: To needs a getter and a setter; nothing to animate"));
}

// ---- generic values ----

TEST_F(TweenTest, GenericToForColourAndVec2) {
  Color c = Color::White();
  Vec2 anchored{0, 0};
  To(nullptr, [&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 1).SetEase(Ease::Linear);
  // SetRelative adds the end to the start. The start is zero here, so the end is (0, 100) and half
  // time gives 50.
  To(nullptr, [&] { return anchored; }, [&](Vec2 v) { anchored = v; }, Vec2{0, 100}, 1)
      .SetEase(Ease::Linear)
      .SetRelative();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(anchored.y, 50);
}

TEST_F(TweenTest, JumpOverAVec2) {
  Vec2 p{0, 0};
  // Two hops in 1 s last 0.5 s each. The first peaks at 0.25 s with height 2 and lands at 0.5 s,
  // while x runs evenly to 10.
  DOJump(nullptr, [&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{10, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(p.x, 2.5f);
  EXPECT_FLOAT_EQ(p.y, 2) << "top of the first hop";
  Advance(0.25f);
  EXPECT_NEAR(p.y, 0, 1e-5f) << "landed between hops";
  Advance(0.5f);
  EXPECT_EQ(p, (Vec2{10, 0}));
}

// ---- rotation, punch, shake ----

TEST_F(TweenTest, RotateTakesTheShortestWay) {
  tr->SetEulerAngles({0, 350, 0});
  // From 350 to 10 the short way is +20 degrees through 360, so a quarter of the time gives 355.
  // Going the long way, -340, would give 265.
  DORotate(*tr, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Advance(0.25f);
  EXPECT_NEAR(tr->eulerAngles().y, 355, 1e-3f);
  Advance(0.25f);
  // At half time the angle sits on the seam and may read as 0 or just under 360; wrapping brings
  // both near 0.
  EXPECT_NEAR(WrapAngle(tr->eulerAngles().y), 0, 1e-3f);
  Advance(0.5f);
  EXPECT_NEAR(tr->eulerAngles().y, 10, 1e-3f);
}

TEST_F(TweenTest, RelativeSpinWithIncrementalLoops) {
  // FastBeyond360 keeps the full turn, which a shortest-way rotation would reduce to nothing.
  // After 2.25 loops the total is 810 degrees, or 90 past two full turns; after 2.5 loops it is
  // 180 past.
  Tween t = DOLocalRotate(*tr, {0, 360, 0}, 1, RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
  Advance(2.25f);
  EXPECT_NEAR(tr->localEulerAngles().y, 90, 1e-2f);
  Advance(0.25f);
  EXPECT_NEAR(tr->localEulerAngles().y, 180, 1e-2f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, PunchAndShakeSettleOnTheStart) {
  tr->SetLocalEulerAngles({9, 90, 0});
  DOPunchRotation(*tr, {9, 90, 0}, 0.5f);
  DOShakeScale(*tr, 0.5f, 0.5f, 10);
  bool moved = false, scaled = false;
  // Seven of the eight steps in 0.5 s. Both effects must be seen to move here, or the check that
  // they settle would pass for tweens that do nothing.
  for (int i = 0; i < 7; ++i) {
    world.Step(1.0f / 16);
    moved |= std::fabs(tr->localEulerAngles().y - 90) > 1;
    scaled |= std::fabs(tr->localScale().x - 1) > 0.01f;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(scaled);
  world.Step(1.0f / 16);
  EXPECT_NEAR(tr->localEulerAngles().x, 9, 1e-3f);
  EXPECT_NEAR(tr->localEulerAngles().y, 90, 1e-3f);
  // Compared exactly: the last step must restore the start scale itself, not a value close to it.
  EXPECT_EQ(tr->localScale(), Vec3::One());
}

// ---- path ----

TEST_F(TweenTest, PathAtConstantSpeedFacingAhead) {
  // From the origin the path is 10 along z, then 10 along x: 20 units in 2 s. At 0.5 s it has gone
  // 5, and at 1.5 s it has gone 15, which is 5 past the corner. The small look-ahead keeps the
  // facing along the current leg at both times.
  DOPath(*tr, {{0, 0, 10}, {10, 0, 10}}, 2).SetEase(Ease::Linear).SetLookAt(0.01f);
  Advance(0.5f);
  EXPECT_NEAR(tr->position().z, 5, 1e-4f);
  EXPECT_NEAR(tr->forward().z, 1, 1e-4f);
  Advance(1);
  EXPECT_NEAR(tr->position().x, 5, 1e-4f);
  EXPECT_NEAR(tr->position().z, 10, 1e-4f);
  EXPECT_NEAR(tr->forward().x, 1, 1e-4f);
  Advance(0.5f);
  EXPECT_EQ(tr->position(), (Vec3{10, 0, 10}));
}

TEST_F(TweenTest, SmoothPathPassesThroughWaypoints) {
  Tween t = DOPath(*tr, {{5, 0, 5}, {10, 0, 0}}, 1, PathType::CatmullRom, 10).SetEase(Ease::Linear);
  float maxZ = 0;
  for (int i = 0; i < 64; ++i) {
    world.Step(1.0f / 64);
    maxZ = std::max(maxZ, tr->position().z);
  }
  // The peak shows two things: the curve reaches the waypoint at z = 5, and it does not swing more
  // than 0.1 beyond it.
  EXPECT_NEAR(maxZ, 5, 0.1f);
  EXPECT_EQ(tr->position(), (Vec3{10, 0, 0}));
}

// ---- sequences ----

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbackOrder) {
  auto log = [&](std::string s) {
    // The frame number is read when the callback runs, so each entry records the moment it fired.
    return [this, s] { trace.push_back(s + "@" + std::to_string(world.time().frameCount())); };
  };
  GameObject* b = GameObject::Create("B");
  Sequence seq = MakeSequence();
  // Append places an item at the current end, and Join at the start of the last appended one. The
  // move takes 0 to 1 s with the scale beside it, the interval runs to 1.5 s, the callback sits
  // there, and the second move ends at 2 s. InsertCallback uses an absolute time, so "early" fires
  // at 0.25 s although it was added last.
  seq.Append(DOMoveX(*tr, 4, 1).SetEase(Ease::Linear).OnComplete(log("move")))
      .Join(DOScale(b->transform(), 2, 0.5f).OnComplete(log("scale")))
      .AppendInterval(0.5f)
      .AppendCallback(log("callback"))
      .Append(DOMoveX(*tr, 8, 0.5f).SetEase(Ease::Linear).OnComplete(log("move2")))
      .InsertCallback(0.25f, log("early"))
      .OnComplete(log("sequence"));
  EXPECT_FLOAT_EQ(seq.Duration(), 2);
  EXPECT_EQ(tweens.ActiveCount(), 1) << "children run inside the sequence";

  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 2);
  EXPECT_FLOAT_EQ(b->transform().localScale().x, 2);
  Advance(1.25f);
  EXPECT_FLOAT_EQ(X(), 6) << "second move starts from where the first ended";
  Advance(0.25f);
  // kDt = 1/8 s: 0.25 s is frame 2, 0.5 s frame 4, 1 s frame 8, 1.5 s frame 12, 2 s frame 16.
  EXPECT_EQ(trace, (std::vector<std::string>{"early@2", "scale@4", "move@8", "callback@12", "move2@16",
                                             "sequence@16"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceInsertAndLoops) {
  int calls = 0, done = 0;
  Sequence seq = MakeSequence(go);
  // The move fills the second half of a 1 s loop. At 1.25 s the sequence is 0.25 s into loop two,
  // before the move starts, so x is back at 0. The callback at time 0 runs once per loop, three
  // times in all, but OnComplete just once.
  seq.Insert(0.5f, DOMoveX(*tr, 2, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0, [&] { ++calls; })
      .SetLoops(3)
      .OnComplete([&] { ++done; });
  Advance(0.75f);
  EXPECT_FLOAT_EQ(X(), 1);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 0) << "second loop rewound the move";
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 1);
  Advance(1.5f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(TweenTest, YoyoSequencePlaysBack) {
  Sequence seq = MakeSequence();
  seq.Append(DOMoveX(*tr, 2, 1).SetEase(Ease::Linear)).Append(DOMoveY(*tr, 2, 1).SetEase(Ease::Linear));
  // Two passes of 2 s, the second backwards. At 2.5 s the playhead is back at 1.5 s, so y is 1 and
  // x still 2. At 3.5 s it is at 0.5 s: y is 0 and x is 1.
  seq.SetLoops(2, LoopType::Yoyo);
  Advance(2.5f);
  EXPECT_FLOAT_EQ(tr->position().y, 1);
  EXPECT_FLOAT_EQ(X(), 2);
  Advance(1);
  EXPECT_FLOAT_EQ(tr->position().y, 0);
  EXPECT_FLOAT_EQ(X(), 1);
  Advance(0.5f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(tr->position(), Vec3::Zero());
}

TEST_F(TweenTest, KillingASequenceKillsItsChildren) {
  int calls = 0;
  Tween child = DOMoveX(*tr, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
  Sequence seq = MakeSequence();
  seq.Append(child).AppendCallback([&] { ++calls; });
  Advance(0.5f);
  EXPECT_TRUE(child.IsActive());
  // The child's own handle goes inactive with the sequence. The object stays at 5, and neither the
  // child's nor the sequence's callback runs.
  seq.Kill();
  Advance(1);
  EXPECT_FALSE(child.IsActive());
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, SequenceOwnerDestroyedRunsNothingMore) {
  int calls = 0;
  Sequence seq = MakeSequence(go);
  seq.AppendInterval(1).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
  Advance(0.5f);
  DestroyImmediate(go);
  Advance(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceCallbackDestroyingTheOwnerStopsTheRest) {
  Sequence seq = MakeSequence(go);
  // The sequence has no length, so both callbacks and OnComplete fall due in the first frame.
  // Ownership has to be checked again after each callback, or "second" and "done" would follow.
  seq.AppendCallback([&] { trace.push_back("first"); DestroyImmediate(go); })
      .AppendCallback([&] { trace.push_back("second"); })
      .OnComplete([&] { trace.push_back("done"); });
  Advance(0.25f);
  EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
}

TEST_F(TweenTest, KillTweensReachesIntoSequences) {
  GameObject* other = GameObject::Create("Other");
  Sequence seq = MakeSequence();
  seq.Append(DOMoveX(*tr, 10, 1).SetEase(Ease::Linear)).Join(DOMoveX(other->transform(), 10, 1));
  Advance(0.5f);
  // Counts the single child that moves tr. The sequence itself carries on, and the joined tween
  // still reaches 10.
  EXPECT_EQ(KillTweens(tr), 1);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_FLOAT_EQ(other->transform().position().x, 10);
}

TEST_F(TweenTest, SequenceRefusesRunningTweens) {
  LogCapture log;
  Tween running = DOMoveX(*tr, 1, 1);
  Advance(0.25f);
  Sequence seq = MakeSequence();
  // The running tween is turned away with a warning and keeps playing on its own. The interval
  // gives the sequence 1 s of content, so it is still under way when it is changed below.
  seq.AppendInterval(1).Append(running);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "tween: cannot add a tween that is already running or in a sequence"));
  EXPECT_TRUE(running.IsPlaying());
  // One advance is enough for the sequence to begin, and from then on its contents are fixed.
  Advance(0.25f);
  seq.AppendInterval(1).Append(DOMoveY(*tr, 1, 1));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "tween: a sequence cannot change once it has begun"));
}

}  // namespace
