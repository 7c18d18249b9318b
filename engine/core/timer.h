#pragma once
// The timer service: callbacks after a delay, bound to an owner object, and
// delayed calls by name on a behaviour.
//
// Timing: a delay counts the durations of the frames after the one it was
// started in, on scaled game time (frozen while the time scale is 0) or on
// real time. Timers fire in the Update phase (after every behaviour's
// Update); those due in the same frame fire in the order they were started.
// A delay of 0 or less fires in the next frame's Update phase, never inside
// the call that started it. A timer whose owner is destroyed never fires.
//
// Delayed calls (Invoke) are named timers on scaled time. They are bound to
// the owner's life, not to its active state: like plain timers they go on
// while the owner is disabled or its object inactive.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

// Sums frame durations in double precision. The value for a frame includes
// that frame's duration as soon as the frame has begun, so that a wait
// started anywhere in frame k counts the frames k+1, k+2, ...
class FrameClock {
 public:
  // Slack for float frame steps that should add up exactly (60 x 1/60 s).
  static constexpr double kEpsilon = 1e-5;

  void Sync(const Time& t) {
    if (t.frameCount() == frame_) return;
    frame_ = t.frameCount();
    scaled_ += t.deltaTime();
    real_ += t.unscaledDeltaTime();
  }
  double scaled() const { return scaled_; }
  double real() const { return real_; }
  int frame() const { return frame_; }

  // The deadline for a wait of `seconds` (> 0) starting now; never due in
  // the frame it starts in.
  static double Deadline(double now, float seconds) {
    return now + (seconds < 2 * kEpsilon ? 2 * kEpsilon : static_cast<double>(seconds));
  }
  static bool Due(double deadline, double now) { return deadline <= now + kEpsilon; }

 private:
  double scaled_ = 0, real_ = 0;
  int frame_ = 0;
};

struct TimerHandle {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no timer
  bool valid() const { return gen != 0; }
  bool operator==(const TimerHandle&) const = default;
};

class Timers : public Service {
 public:
  explicit Timers(World& world);
  ~Timers() override;
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // owner may be null: the timer then lives until it fires or is cancelled.
  TimerHandle After(Object* owner, float seconds, std::function<void()> cb, bool realTime = false);
  // False when the timer already fired or was cancelled.
  bool Cancel(TimerHandle h);
  // Every pending timer of owner, named delayed calls included.
  void CancelAll(const Object* owner);
  bool IsPending(TimerHandle h) const;
  int pendingCount() const;  // not fired, not cancelled, owner alive

  void Invoke(Behaviour& owner, std::string name, float delay, std::function<void()> fn);
  // Cancels every pending call of that name on owner.
  void CancelInvoke(const Behaviour& owner, std::string_view name);
  void CancelInvoke(const Behaviour& owner);
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;
  bool IsInvoking(const Behaviour& owner) const;

 private:
  struct Timer {
    std::function<void()> cb;
    Ref<Object> owner;
    const Object* ownerId = nullptr;
    std::string name;
    uint64_t seq = 0;
    uint32_t gen = 1;
    bool live = false;
    bool named = false;
    int nextFree = -1;
  };
  struct Entry {
    double deadline;  // seconds on its clock, or the frame it was started in
    uint64_t seq;
    uint32_t slot;
    uint32_t gen;
  };

  TimerHandle Add(Object* owner, float seconds, std::function<void()> cb, bool realTime, std::string* name);
  bool Valid(const Entry& e) const;
  bool Pending(const Timer& t) const;  // live, and its owner (if any) is alive
  void Free(uint32_t slot);
  void Tick();
  void PopDue(std::vector<Entry>& heap, double now);
  void Compact();

  World& world_;
  int hook_ = 0;
  FrameClock clock_;
  std::vector<Timer> timers_;
  int freeList_ = -1;
  int live_ = 0;
  int stale_ = 0;  // queue entries of cancelled timers
  uint64_t nextSeq_ = 1;
  std::vector<Entry> scaled_, real_;  // min-heaps by (deadline, seq)
  std::vector<Entry> nextFrame_;      // delays of 0 or less, in start order
  std::vector<Entry> due_;
};

// The current World's timers.
TimerHandle After(Object* owner, float seconds, std::function<void()> cb, bool realTime = false);
bool Cancel(TimerHandle h);
void CancelAll(const Object* owner);
void Invoke(Behaviour& owner, std::string name, float delay, std::function<void()> fn);
void CancelInvoke(const Behaviour& owner, std::string_view name);
void CancelInvoke(const Behaviour& owner);
bool IsInvoking(const Behaviour& owner, std::string_view name);

}  // namespace engine
