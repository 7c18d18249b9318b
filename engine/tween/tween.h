#pragma once
// Value animation. A tween is a small value you build, that starts on its own
// at the next tween update, and that you can pause, complete or kill through
// its handle:
//
//   DOMove(tr, {0, 0, 5}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   To(this, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f);
//
// Every tween belongs to the Tweens service of its World, which steps it once
// per frame in FramePhase::Update with scaled time (time scale 0 freezes it;
// SetUpdate(true) opts into unscaled time). Tweens do not look at whether their
// object is active. A tween with an owner (SetTarget; the Transform for the
// transform shortcuts in tween_transform.h) is killed, without callbacks, once
// that owner is destroyed. Sequences (tween_sequence.h) compose tweens in time.
//
// Timing: a tween begins after its delay, and takes its start value then, not
// when it is built. Completion callbacks that fall in one frame run after every
// tween has been stepped, in the order the tweens began.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/easing.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards
  Incremental,  // each loop continues from where the last one ended
};

namespace detail {
class TweenCore;
}

// A weak, copyable handle to a tween. A default handle (or one whose tween has
// ended) is inert: setters and actions do nothing, queries read false / 0.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // ---- settings (chainable) ----
  Tween& SetEase(Ease ease);
  // n loops in all (1 = play once); -1 loops forever.
  Tween& SetLoops(int n, LoopType type = LoopType::Restart);
  // Seconds to wait before beginning; has no effect once the tween has begun.
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> fn);
  // Runs after every step that changed the value.
  Tween& OnUpdate(std::function<void()> fn);
  // The owner: its destruction kills the tween (no callbacks run).
  Tween& SetTarget(Object* owner);
  Tween& SetId(std::string id);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // The duration argument is a speed in units (or degrees) per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // true: unscaled time (keeps running while the time scale is 0).
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetIgnoreTimeScale(bool ignore = true) { return SetUpdate(ignore); }
  // Path tweens: face along the path, looking this far ahead (fraction of the
  // path, 0..1). Other tweens ignore it.
  Tween& SetLookAt(float lookAhead = 0.01f);

  // ---- queries ----
  bool IsActive() const;   // not yet completed or killed
  bool IsPlaying() const;  // active and not paused
  // One loop (or all loops; infinite loops count as one); for speed-based
  // tweens known only once the tween has begun.
  float Duration(bool includeLoops = false) const;
  float Elapsed() const;  // time since it began, loops included
  int CompletedLoops() const;
  bool valid() const { return !core_.expired(); }

  // ---- actions ----
  // complete: jump to the end and run OnComplete first.
  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();

  const std::weak_ptr<detail::TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }
  std::weak_ptr<detail::TweenCore> core_;
};

// The per-World tween runner: world.GetService<Tweens>(). Steps in the
// FramePhase::Update hooks at order 0.
class Tweens : public Service {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;

  // Starts a tween built by the helpers; it begins at the next update.
  Tween Add(std::shared_ptr<detail::TweenCore> core);

  // Each returns the number of tweens it ended. complete: jump to the end
  // and run OnComplete first, in the order the tweens were added. KillTweens
  // also kills (never completes) the owner's tweens inside sequences.
  int KillTweens(const Object* owner, bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  int KillAll(bool complete = false);
  int CompleteAll() { return KillAll(true); }
  int PauseTweens(const Object* owner);
  int PlayTweens(const Object* owner);

  bool IsTweening(const Object* owner) const;
  int ActiveCount() const;

  // Steps every tween: scaled and unscaled frame times (seconds).
  void Update(float dt, float unscaledDt);
  // Seeds for shakes: deterministic per World.
  uint32_t NextSeed() { return seed_ = seed_ * 1664525u + 1013904223u; }

 private:
  template <class Pred> int KillMatching(Pred pred, bool complete);

  World& world_;
  int hook_ = 0;
  bool updating_ = false;
  std::vector<std::shared_ptr<detail::TweenCore>> active_;
  std::vector<detail::TweenCore*> finished_;  // reused every frame
  uint64_t nextSerial_ = 1;
  uint32_t seed_ = 12345u;
};

// ---- generic tweens over a getter and a setter ----
// owner may be null (the tween then lives until it ends or is killed).
Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Hops to end: numJumps parabolic hops of height power along +y, while the
// value moves to end with the tween's ease. For any position-like value
// (anchored positions, world positions).
// The transform form is in tween_transform.h.
Tween DOJump(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float power,
             int numJumps, float duration);
Tween DOJump(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power,
             int numJumps, float duration);

// Convenience forms on the current World's service.
int KillTweens(const Object* owner, bool complete = false);

}  // namespace engine
