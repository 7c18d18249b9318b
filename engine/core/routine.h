#pragma once
// Routines: C++20 coroutines that the engine resumes between frames, each
// owned by a behaviour.
//
//   Routine Blink(Lamp& lamp) {
//     for (int i = 0; i < 3; ++i) {
//       lamp.Toggle();
//       co_await WaitSeconds{0.5f};
//     }
//   }
//   StartRoutine(lamp, Blink(lamp));
//
// Rules:
// - The first step runs inside StartRoutine, up to the first suspension.
// - A routine belongs to its owner behaviour: when the owner is destroyed or
//   its object leaves the active hierarchy, the routine is stopped for good
//   (its frame is destroyed, it never resumes, reactivating does not bring it
//   back). Disabling the behaviour alone does not stop it. A routine cannot
//   be started on an inactive object.
// - Stopping a routine while its body runs (it stopped itself, or destroyed
//   its owner) lets the body go on to its next suspension, where it ends.
// - NextFrame, WaitFrames, the seconds waits and WaitUntil/WaitWhile resume
//   in the Update phase, after every behaviour's Update; EndOfFrame resumes
//   in the EndOfFrame phase of the same frame. Waits that come due in the
//   same phase resume in the order they began.
// - A seconds wait counts the durations of the frames after the one it began
//   in: 0.5 s at 0.125 s frames resumes in the 4th frame after. WaitSeconds
//   uses scaled game time (frozen at time scale 0), WaitRealSeconds real time.
//   Waits of 0 or less, WaitFrames of 0 or less, and predicates that already
//   hold do not suspend.
// - Awaiting a Routine starts it at once; the outer one resumes as soon as the
//   inner one ends (within the same step when the inner does not suspend).
// - An exception escaping a routine is logged and stops the whole routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/timer.h"

namespace engine {

class Routines;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routines* routines = nullptr;
    uint32_t task = 0;
    std::coroutine_handle<> parent;  // the routine awaiting this one

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;
  };

  struct Awaiter;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(h_); }
  Awaiter operator co_await() && noexcept;

 private:
  friend class Routines;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }
  Handle h_;
};

// Awaiting a Routine runs it as part of the awaiting one.
struct Routine::Awaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.h_; }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0: no routine
  bool valid() const { return gen != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// ---- what a routine can wait on ----

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitFrames {
  int frames;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return !(seconds > 0); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return !(seconds > 0); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame in the Update phase.
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return !pred || pred(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> pred;
  bool await_ready() const { return !pred || !pred(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// ---- the scheduler: one per World ----

class Routines : public Service {
 public:
  explicit Routines(World& world);
  ~Routines() override;
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // Runs the first step now. Returns no handle when the owner is inactive or
  // destroyed (logged); the handle of a routine that already ended reads as
  // not running.
  RoutineHandle StartRoutine(Behaviour& owner, Routine r);
  // False when it had already ended.
  bool StopRoutine(RoutineHandle h);
  void StopAllRoutines(const Behaviour& owner);
  bool IsRunning(RoutineHandle h) const;
  int runningCount() const { return live_; }
  int RunningCountOf(const Behaviour& owner) const;

  // ---- used by the awaitables ----
  void SuspendFrames(Routine::Handle h, int frames);
  void SuspendEndOfFrame(Routine::Handle h);
  void SuspendSeconds(Routine::Handle h, float seconds, bool realTime);
  void SuspendWhile(Routine::Handle h, const std::function<bool()>* pred, bool until);
  bool Stopped(uint32_t task) const { return tasks_[task].killed; }
  void Fail(uint32_t task);

 private:
  struct Task {
    Routine::Handle root;
    std::coroutine_handle<> current;  // the innermost routine, where it waits
    Ref<Behaviour> owner;
    const Behaviour* ownerId = nullptr;
    uint64_t waitSeq = 0;  // the wait it is in; 0 while running
    uint32_t gen = 1;
    bool live = false;
    bool running = false;
    bool killed = false;
    bool dying = false;
    int nextFree = -1;
  };
  struct Wait {
    double key;  // deadline in seconds, target frame, or start frame
    uint64_t seq;
    uint32_t task;
    const std::function<bool()>* pred = nullptr;
    bool until = true;
  };

  uint64_t Suspend(Routine::Handle h);  // 0 when the routine was stopped
  bool Valid(const Wait& w) const;
  void Drop(const Wait& w);  // a stale entry left its queue
  void Push(std::vector<Wait>& heap, Wait w);
  void PopDue(std::vector<Wait>& heap, double now);
  void Resume(uint32_t task);
  void Run(uint32_t task);
  void Kill(uint32_t task);
  void DestroyTask(uint32_t task);
  void Compact();
  void TickUpdate();
  void TickEndOfFrame();

  World& world_;
  int updateHook_ = 0, endHook_ = 0, observer_ = 0;
  bool shuttingDown_ = false;
  FrameClock clock_;
  std::vector<Task> tasks_;
  int freeList_ = -1;
  int live_ = 0;
  int stale_ = 0;  // queue entries of routines that stopped while waiting
  uint64_t nextSeq_ = 1;
  std::unordered_map<const Behaviour*, int> perOwner_;  // live routines per owner
  std::vector<Wait> nextFrame_;                // the common case, in start order
  std::vector<Wait> frames_, scaled_, real_;  // min-heaps by (key, seq)
  std::vector<Wait> preds_;
  std::vector<Wait> endOfFrame_, endBatch_;
  std::vector<Wait> due_;
};

// The current World's routines.
RoutineHandle StartRoutine(Behaviour& owner, Routine r);
bool StopRoutine(RoutineHandle h);
void StopAllRoutines(const Behaviour& owner);

}  // namespace engine
