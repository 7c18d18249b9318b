/*
 * Timers live in reusable slots of timers_, while the queues hold small entries naming a slot and
 * its generation. Add fills a slot and queues one entry in nextFrame_, scaled_ or real_; Tick, run
 * by the Update hook, gathers the due entries of all three and fires them in start order.
 * Cancelling frees the slot but leaves its entry queued, to be dropped when it comes due or swept
 * out by Compact.
 */
#include "engine/core/timer.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

namespace {

// Hook order inside the Update phase: after routines, so that a routine
// resumed this frame sees the same timers as a behaviour's Update did.
constexpr int kTimersHookOrder = 10;

bool Later(const auto& a, const auto& b) {  // heap order: smallest (deadline, seq) on top
  return a.deadline != b.deadline ? a.deadline > b.deadline : a.seq > b.seq;
}

}  // namespace

Timers::Timers(World& world) : world_(world) {
  clock_.Sync(world_.time());
  hook_ = world_.AddHook(FramePhase::Update, kTimersHookOrder, [this] { Tick(); });
}

Timers::~Timers() { world_.RemoveHook(hook_); }

TimerHandle Timers::After(Object* owner, float seconds, std::function<void()> cb, bool realTime) {
  return Add(owner, seconds, std::move(cb), realTime, nullptr);
}

// name is non-null only for Invoke, and its string is moved from. A missing callback or a
// destroyed owner gives the empty handle and takes no slot.
TimerHandle Timers::Add(Object* owner, float seconds, std::function<void()> cb, bool realTime, std::string* name) {
  if (!cb) {
    Log::Warning("engine: timer without a callback ignored");
    return {};
  }
  if (owner && owner->destroyed()) return {};
  // The caller may run before this frame's Tick. Without the sync the deadline would start from
  // the previous frame's total and the current frame would wrongly count towards the delay.
  clock_.Sync(world_.time());

  uint32_t slot;
  if (freeList_ >= 0) {
    slot = static_cast<uint32_t>(freeList_);
    freeList_ = timers_[slot].nextFree;
  } else {
    slot = static_cast<uint32_t>(timers_.size());
    timers_.emplace_back();
  }
  Timer& t = timers_[slot];
  t.cb = std::move(cb);
  t.owner = owner;
  t.ownerId = owner;
  t.named = name != nullptr;
  if (name) t.name = std::move(*name);
  t.seq = nextSeq_++;
  t.live = true;
  t.nextFree = -1;
  ++live_;

  if (!(seconds > 0)) {  // also NaN
    // The starting frame stands in for a deadline: an entry made in frame 7 is kept while the
    // clock reads 7 and fires once it reads 8.
    nextFrame_.push_back({static_cast<double>(clock_.frame()), t.seq, slot, t.gen});
  } else {
    auto& heap = realTime ? real_ : scaled_;
    double now = realTime ? clock_.real() : clock_.scaled();
    heap.push_back({FrameClock::Deadline(now, seconds), t.seq, slot, t.gen});
    std::push_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
  }
  return {slot, t.gen};
}

bool Timers::Valid(const Entry& e) const {
  const Timer& t = timers_[e.slot];
  return t.live && t.gen == e.gen;
}

// ownerId stays set after the owner dies, so a set ownerId with an empty owner reference means a
// destroyed owner, while a null ownerId means there never was one.
bool Timers::Pending(const Timer& t) const {
  return t.live && (!t.ownerId || t.owner.get() != nullptr);
}

// Raising the generation makes old handles and queued entries stop matching once the slot is
// reused. It skips 0, which marks an empty handle. Queues are not touched, so a caller that leaves
// an entry behind counts it in stale_.
void Timers::Free(uint32_t slot) {
  Timer& t = timers_[slot];
  t.live = false;
  t.cb = nullptr;
  t.owner.reset();
  t.ownerId = nullptr;
  t.name.clear();
  if (++t.gen == 0) t.gen = 1;
  t.nextFree = freeList_;
  freeList_ = static_cast<int>(slot);
  --live_;
}

bool Timers::IsPending(TimerHandle h) const {
  if (!h.valid() || h.slot >= timers_.size()) return false;
  const Timer& t = timers_[h.slot];
  return t.gen == h.gen && Pending(t);
}

int Timers::pendingCount() const {
  int n = 0;
  for (const Timer& t : timers_) n += Pending(t) ? 1 : 0;
  return n;
}

bool Timers::Cancel(TimerHandle h) {
  if (!h.valid() || h.slot >= timers_.size()) return false;
  Timer& t = timers_[h.slot];
  if (t.gen != h.gen || !t.live) return false;
  // Read before Free clears the owner. A timer whose owner is already destroyed is freed too, but
  // reported as false.
  bool wasPending = Pending(t);
  Free(h.slot);
  ++stale_;
  return wasPending;
}

void Timers::CancelAll(const Object* owner) {
  // Timers without an owner also have a null ownerId, so going on with null would cancel all of
  // them.
  if (!owner) return;
  for (uint32_t i = 0; i < timers_.size(); ++i)
    if (timers_[i].live && timers_[i].ownerId == owner) {
      Free(i);
      ++stale_;
    }
}

// The handle is dropped, so these calls are later reached through their owner, by name or all
// together.
void Timers::Invoke(Behaviour& owner, std::string name, float delay, std::function<void()> fn) {
  Add(&owner, delay, std::move(fn), false, &name);
}

void Timers::CancelInvoke(const Behaviour& owner, std::string_view name) {
  const Object* id = &owner;
  for (uint32_t i = 0; i < timers_.size(); ++i) {
    const Timer& t = timers_[i];
    // The named test keeps timers started with After out of reach of CancelInvoke.
    if (t.live && t.named && t.ownerId == id && t.name == name) {
      Free(i);
      ++stale_;
    }
  }
}

void Timers::CancelInvoke(const Behaviour& owner) {
  const Object* id = &owner;
  for (uint32_t i = 0; i < timers_.size(); ++i)
    if (timers_[i].live && timers_[i].named && timers_[i].ownerId == id) {
      Free(i);
      ++stale_;
    }
}

bool Timers::IsInvoking(const Behaviour& owner, std::string_view name) const {
  const Object* id = &owner;
  for (const Timer& t : timers_)
    if (t.named && t.ownerId == id && t.name == name && Pending(t)) return true;
  return false;
}

bool Timers::IsInvoking(const Behaviour& owner) const {
  const Object* id = &owner;
  for (const Timer& t : timers_)
    if (t.named && t.ownerId == id && Pending(t)) return true;
  return false;
}

void Timers::PopDue(std::vector<Entry>& heap, double now) {
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  // The earliest deadline is in front, so the loop ends at the first entry not yet due. Due allows
  // a small slack: a deadline of 1.5 is taken at 1.499995.
  while (!heap.empty() && FrameClock::Due(heap.front().deadline, now)) {
    std::pop_heap(heap.begin(), heap.end(), later);
    Entry e = heap.back();
    heap.pop_back();
    if (Valid(e))
      due_.push_back(e);
    else if (stale_ > 0)
      --stale_;
  }
}

// Erasing entries breaks the heap order, so both heaps are rebuilt. nextFrame_ needs no such step
// because erasing keeps its start order.
void Timers::Compact() {
  auto stale = [this](const Entry& e) { return !Valid(e); };
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  std::erase_if(scaled_, stale);
  std::make_heap(scaled_.begin(), scaled_.end(), later);
  std::erase_if(real_, stale);
  std::make_heap(real_.begin(), real_.end(), later);
  std::erase_if(nextFrame_, stale);
  stale_ = 0;
}

void Timers::Tick() {
  clock_.Sync(world_.time());
  // A sweep walks every queue, so it waits until stale entries pass both limits: 100 stale against
  // 80 live compacts, 100 against 200 does not.
  if (stale_ > 64 && stale_ > live_) Compact();

  due_.clear();
  PopDue(scaled_, clock_.scaled());
  PopDue(real_, clock_.real());
  size_t keep = 0;
  for (const Entry& e : nextFrame_) {
    if (!Valid(e)) {
      if (stale_ > 0) --stale_;
    } else if (e.deadline < clock_.frame()) {
      due_.push_back(e);
    } else {
      // Filters in place: keep never passes the entry being read, and entries started this frame
      // stay in order.
      nextFrame_[keep++] = e;
    }
  }
  nextFrame_.resize(keep);
  // The queues were emptied one after another, so this restores start order across them. A 2 s
  // timer started before a 1 s one fires first when both come due in the same frame.
  std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });

  // A callback may start or cancel timers (even those due now); due_ is only
  // read by index and every entry is checked again just before it fires.
  for (size_t i = 0; i < due_.size(); ++i) {
    Entry e = due_[i];
    if (!Valid(e)) continue;
    Timer& t = timers_[e.slot];
    // Must be read before Free, which clears both fields.
    bool ownerAlive = !t.ownerId || t.owner.get() != nullptr;
    // The callback is moved out and its slot freed before the call, because the callback may start
    // timers and make timers_ reallocate, leaving t dangling. Its own handle therefore already
    // reads as not pending while it runs.
    std::function<void()> cb = std::move(t.cb);
    Free(e.slot);
    if (!ownerAlive) continue;
    // Catching here lets the remaining due timers fire after one callback throws.
    try {
      cb();
    } catch (const std::exception& ex) {
      Log::Errorf("engine: timer callback failed: {}", ex.what());
    } catch (...) {
      Log::Error("engine: timer callback failed");
    }
  }
  due_.clear();
}

// ---- the current World's timers ----

TimerHandle After(Object* owner, float seconds, std::function<void()> cb, bool realTime) {
  return World::Get().GetService<Timers>().After(owner, seconds, std::move(cb), realTime);
}
// A handle holds only a slot and a generation, so it has meaning only while the World that issued
// it is current.
bool Cancel(TimerHandle h) { return World::Get().GetService<Timers>().Cancel(h); }
void CancelAll(const Object* owner) { World::Get().GetService<Timers>().CancelAll(owner); }
void Invoke(Behaviour& owner, std::string name, float delay, std::function<void()> fn) {
  World::Get().GetService<Timers>().Invoke(owner, std::move(name), delay, std::move(fn));
}
void CancelInvoke(const Behaviour& owner, std::string_view name) {
  World::Get().GetService<Timers>().CancelInvoke(owner, name);
}
void CancelInvoke(const Behaviour& owner) { World::Get().GetService<Timers>().CancelInvoke(owner); }
bool IsInvoking(const Behaviour& owner, std::string_view name) {
  return World::Get().GetService<Timers>().IsInvoking(owner, name);
}

}  // namespace engine
