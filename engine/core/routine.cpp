/*
 * Runs coroutines as tasks in reusable slots, each tied to an owning behaviour. StartRoutine runs
 * a body up to its first wait; the awaitables then file an entry in a queue for frames, scaled or
 * real time, predicates or the end of the frame, and the two tick hooks resume what is due.
 * Stopping a task leaves its queue entry behind, to be recognised later by a sequence number that
 * no longer matches. Coroutine bodies, predicates and destructors of locals can all call back in
 * here, so references into tasks_ must not be held across them.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace engine {

namespace {

// Routines resume before timers fire in the Update phase.
constexpr int kRoutinesHookOrder = 0;

bool Later(const auto& a, const auto& b) {  // heap order: smallest (key, seq) on top
  return a.key != b.key ? a.key > b.key : a.seq > b.seq;
}

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this check a self-move would destroy the frame it is meant to keep.
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A nested routine hands control straight back to the one awaiting it; the
  // awaiting one's Awaiter then frees this frame.
  if (p.parent && p.routines && !p.routines->Stopped(p.task)) return p.parent;
  // Control returns to the resume call in Run, which destroys the task if its root is done or it
  // was killed.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Errorf("engine: routine failed: {}", e.what());
  } catch (...) {
    Log::Error("engine: routine failed");
  }
  // The task is still executing, so this only marks it killed and Run frees it afterwards. A
  // failure in a nested routine thus ends the whole chain; the awaiting routine can't catch it.
  if (routines) routines->Fail(task);
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
  promise_type& pp = parent.promise();
  if (!pp.routines || pp.routines->Stopped(pp.task)) return std::noop_coroutine();
  promise_type& cp = child.h_.promise();
  // A nested routine shares its parent's task slot, so stopping the task stops both. Returning the
  // child's handle starts it at once, without waiting for a tick.
  cp.routines = pp.routines;
  cp.task = pp.task;
  cp.parent = parent;
  return child.h_;
}

// ---- awaitables ----

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().routines->SuspendFrames(h, 1); }
void WaitFrames::await_suspend(Routine::Handle h) const { h.promise().routines->SuspendFrames(h, frames); }
void EndOfFrame::await_suspend(Routine::Handle h) const { h.promise().routines->SuspendEndOfFrame(h); }
void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().routines->SuspendSeconds(h, seconds, false);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  h.promise().routines->SuspendSeconds(h, seconds, true);
}
// The queue keeps a pointer to the awaiter's pred, not a copy. It dangles once the frame is
// destroyed, so an entry must pass Valid before its predicate is called.
void WaitUntil::await_suspend(Routine::Handle h) const { h.promise().routines->SuspendWhile(h, &pred, true); }
void WaitWhile::await_suspend(Routine::Handle h) const { h.promise().routines->SuspendWhile(h, &pred, false); }

// ---- Routines ----

Routines::Routines(World& world) : world_(world) {
  clock_.Sync(world_.time());
  updateHook_ = world_.AddHook(FramePhase::Update, kRoutinesHookOrder, [this] { TickUpdate(); });
  endHook_ = world_.AddHook(FramePhase::EndOfFrame, kRoutinesHookOrder, [this] { TickEndOfFrame(); });
  // The kind of event is ignored: whichever one the world reports, the behaviour's routines are
  // stopped, not paused.
  observer_ = world_.AddBehaviourObserver([this](Behaviour& b, BehaviourEvent) { StopAllRoutines(b); });
}

Routines::~Routines() {
  // Set before any frame is destroyed, so that a destructor of a routine's local can't start a new
  // routine during teardown.
  shuttingDown_ = true;
  world_.RemoveHook(updateHook_);
  world_.RemoveHook(endHook_);
  world_.RemoveBehaviourObserver(observer_);
  for (uint32_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i].live) DestroyTask(i);
}

// The body runs inside this call up to its first wait, so a short routine may be over before the
// handle is returned. A refused routine is freed along with r.
RoutineHandle Routines::StartRoutine(Behaviour& owner, Routine r) {
  if (!r || shuttingDown_) return {};
  if (owner.destroyed()) {
    Log::Warning("engine: routine not started: its owner is destroyed");
    return {};
  }
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warningf("engine: routine not started: '{}' is inactive", owner.name());
    return {};
  }
  clock_.Sync(world_.time());

  uint32_t slot;
  if (freeList_ >= 0) {
    slot = static_cast<uint32_t>(freeList_);
    freeList_ = tasks_[slot].nextFree;
  } else {
    slot = static_cast<uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  Task& t = tasks_[slot];
  t.root = r.Release();
  t.current = t.root;
  t.owner = &owner;
  // Serves only as a key for comparing and counting, so it still works after the weak owner handle
  // reads as absent.
  t.ownerId = &owner;
  t.live = true;
  t.nextFree = -1;
  t.root.promise().routines = this;
  t.root.promise().task = slot;
  ++live_;
  ++perOwner_[&owner];

  // Taken before Run, which may finish the task and change its gen, or grow tasks_ and leave t
  // dangling.
  RoutineHandle h{slot, t.gen};
  Run(slot);
  return h;
}

bool Routines::IsRunning(RoutineHandle h) const {
  if (!h.valid() || h.slot >= tasks_.size()) return false;
  const Task& t = tasks_[h.slot];
  // A slot is reused with a new gen: once the task in slot 3 with gen 1 ends, the slot moves to
  // gen 2 and the old handle stops matching.
  return t.live && t.gen == h.gen && !t.killed;
}

bool Routines::StopRoutine(RoutineHandle h) {
  if (!IsRunning(h)) return false;
  Kill(h.slot);
  return true;
}

void Routines::StopAllRoutines(const Behaviour& owner) {
  if (perOwner_.find(&owner) == perOwner_.end()) return;
  // Destroying a frame may start or stop routines: go by index.
  for (uint32_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i].live && !tasks_[i].killed && tasks_[i].ownerId == &owner) Kill(i);
}

// Includes a task that was stopped from inside its own body and has not suspended yet, although
// IsRunning already says false for it.
int Routines::RunningCountOf(const Behaviour& owner) const {
  auto it = perOwner_.find(&owner);
  return it == perOwner_.end() ? 0 : it->second;
}

void Routines::Fail(uint32_t task) { Kill(task); }

void Routines::Kill(uint32_t task) {
  Task& t = tasks_[task];
  // The dying check keeps a destructor run by DestroyTask from destroying the same frame twice.
  if (!t.live || t.dying) return;
  t.killed = true;
  if (!t.running) DestroyTask(task);  // otherwise Run ends it when its body suspends
}

void Routines::DestroyTask(uint32_t task) {
  Task& t = tasks_[task];
  if (!t.live || t.dying) return;
  t.dying = true;
  t.killed = true;
  // A nonzero waitSeq means an entry for this task was filed and not consumed; it is counted so
  // that TickUpdate knows when to compact.
  if (t.waitSeq != 0) ++stale_;
  // Freeing the frame runs the destructors of its locals (and of the nested
  // routines it awaits); they may start or stop routines, so do not hold t.
  Routine::Handle root = t.root;
  root.destroy();

  Task& d = tasks_[task];
  auto it = perOwner_.find(d.ownerId);
  if (it != perOwner_.end() && --it->second <= 0) perOwner_.erase(it);
  d.root = nullptr;
  d.current = nullptr;
  d.owner.reset();
  d.ownerId = nullptr;
  d.waitSeq = 0;
  d.live = d.running = d.killed = d.dying = false;
  // Outstanding handles to the slot stop matching here. The slot joins the free list only after
  // its frame is gone, so a routine started by a destructor above can't take it too early.
  if (++d.gen == 0) d.gen = 1;
  d.nextFree = freeList_;
  freeList_ = static_cast<int>(task);
  --live_;
}

void Routines::Run(uint32_t task) {
  Task& t = tasks_[task];
  // While this is set, Kill only marks the task, since destroying a coroutine that is executing is
  // undefined behaviour.
  t.running = true;
  t.waitSeq = 0;
  std::coroutine_handle<> h = t.current;
  h.resume();
  Task& after = tasks_[task];  // tasks_ may have grown
  after.running = false;
  if (after.killed || after.root.done()) DestroyTask(task);
}

void Routines::Resume(uint32_t task) {
  Task& t = tasks_[task];
  t.waitSeq = 0;  // its queue entry is consumed
  // Owners that went away without telling (should not happen) end here.
  Behaviour* owner = t.owner.get();
  // An inactive owner ends the routine for good; it does not continue when the object is shown
  // again.
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    Kill(task);
    return;
  }
  Run(task);
}

// ---- waiting ----

uint64_t Routines::Suspend(Routine::Handle h) {
  Task& t = tasks_[h.promise().task];
  // Zero tells the callers to queue nothing. The body still suspends, and Run then destroys the
  // task.
  if (t.killed) return 0;
  // This may be a nested routine's handle: the next Run must continue the innermost one, not the
  // root.
  t.current = h;
  t.waitSeq = nextSeq_++;
  return t.waitSeq;
}

bool Routines::Valid(const Wait& w) const {
  const Task& t = tasks_[w.task];
  // If slot 2 waited with seq 7, was stopped and now waits with seq 9, the old entry fails here
  // and can't wake the new task.
  return t.live && !t.killed && t.waitSeq == w.seq;
}

void Routines::Drop(const Wait&) {
  if (stale_ > 0) --stale_;
}

void Routines::Push(std::vector<Wait>& heap, Wait w) {
  heap.push_back(w);
  std::push_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
}

void Routines::SuspendFrames(Routine::Handle h, int frames) {
  clock_.Sync(world_.time());
  uint64_t seq = Suspend(h);
  if (!seq) return;
  Wait w{static_cast<double>(clock_.frame()) + frames, seq, h.promise().task};
  // One-frame waits are filed with keys that never decrease as frames advance, so a plain list is
  // already sorted and needs no heap.
  if (frames == 1)
    nextFrame_.push_back(w);
  else
    Push(frames_, w);
}

void Routines::SuspendSeconds(Routine::Handle h, float seconds, bool realTime) {
  clock_.Sync(world_.time());
  if (uint64_t seq = Suspend(h)) {
    double now = realTime ? clock_.real() : clock_.scaled();
    // Scaled and real time run on different clocks, so their deadlines can't be compared and need
    // separate heaps.
    Push(realTime ? real_ : scaled_, {FrameClock::Deadline(now, seconds), seq, h.promise().task});
  }
}

void Routines::SuspendEndOfFrame(Routine::Handle h) {
  if (uint64_t seq = Suspend(h)) endOfFrame_.push_back({0, seq, h.promise().task});
}

void Routines::SuspendWhile(Routine::Handle h, const std::function<bool()>* pred, bool until) {
  clock_.Sync(world_.time());
  if (uint64_t seq = Suspend(h))
    preds_.push_back({static_cast<double>(clock_.frame()), seq, h.promise().task, pred, until});
}

void Routines::PopDue(std::vector<Wait>& heap, double now) {
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  while (!heap.empty() && FrameClock::Due(heap.front().key, now)) {
    std::pop_heap(heap.begin(), heap.end(), later);
    Wait w = heap.back();
    heap.pop_back();
    if (Valid(w))
      due_.push_back(w);
    else
      Drop(w);
  }
}

void Routines::Compact() {
  auto stale = [this](const Wait& w) { return !Valid(w); };
  auto later = [](auto& a, auto& b) { return Later(a, b); };
  for (auto* heap : {&frames_, &scaled_, &real_}) {
    std::erase_if(*heap, stale);
    // Erasing from the middle breaks the heap order, which PopDue relies on.
    std::make_heap(heap->begin(), heap->end(), later);
  }
  std::erase_if(nextFrame_, stale);
  std::erase_if(preds_, stale);
  std::erase_if(endOfFrame_, stale);
  stale_ = 0;
}

void Routines::TickUpdate() {
  clock_.Sync(world_.time());
  // Compacting scans all the queues, so it waits until dead entries outnumber live tasks: 65 stale
  // with 40 live compacts, 65 with 100 does not.
  if (stale_ > 64 && stale_ > live_) Compact();

  due_.clear();
  // Entries added during this frame sit at the end, due next frame.
  size_t ready = 0;
  const double frame = static_cast<double>(clock_.frame());
  while (ready < nextFrame_.size() && nextFrame_[ready].key <= frame) {
    if (Valid(nextFrame_[ready]))
      due_.push_back(nextFrame_[ready]);
    else
      Drop(nextFrame_[ready]);
    ++ready;
  }
  nextFrame_.erase(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(ready));
  const size_t inOrder = due_.size();  // next-frame waits come out in start order
  PopDue(frames_, frame);
  PopDue(scaled_, clock_.scaled());
  PopDue(real_, clock_.real());

  // A predicate may start or stop routines: go by index and keep what was
  // added meanwhile.
  size_t n = preds_.size(), keep = 0;
  for (size_t i = 0; i < n; ++i) {
    // Copied because the predicate may start a routine that adds to preds_ and reallocates it.
    Wait w = preds_[i];
    if (!Valid(w)) {
      Drop(w);
      continue;
    }
    if (w.key >= clock_.frame()) {  // began this frame
      preds_[keep++] = w;
      continue;
    }
    bool holds = false, failed = true;
    try {
      holds = (*w.pred)();
      failed = false;
    } catch (const std::exception& e) {
      Log::Errorf("engine: routine wait condition failed: {}", e.what());
    } catch (...) {
      Log::Error("engine: routine wait condition failed");
    }
    if (failed) {
      // Cleared first so that DestroyTask doesn't count as stale an entry that is already leaving
      // the list.
      tasks_[w.task].waitSeq = 0;  // its entry is dropped here
      Kill(w.task);
      continue;
    }
    // WaitUntil passes until as true and resumes when the predicate holds; WaitWhile passes false
    // and resumes when it stops holding.
    if (holds == w.until)
      due_.push_back(w);
    else
      preds_[keep++] = w;
  }
  // Waits added by predicates during the loop slide down behind the kept ones; otherwise the
  // resize would cut them off.
  for (size_t i = n; i < preds_.size(); ++i) preds_[keep++] = preds_[i];
  preds_.resize(keep);

  // Sorting by seq resumes tasks in the order their waits began, whatever they waited for: a timer
  // with seq 5 goes before a next-frame wait with seq 9.
  if (due_.size() != inOrder)
    std::sort(due_.begin(), due_.end(), [](const Wait& a, const Wait& b) { return a.seq < b.seq; });
  // An earlier resume may stop a later one: check each again.
  for (size_t i = 0; i < due_.size(); ++i)
    if (Valid(due_[i])) Resume(due_[i].task);
  due_.clear();
}

void Routines::TickEndOfFrame() {
  // Waits begun while this runs belong to the next frame's end.
  std::swap(endOfFrame_, endBatch_);
  for (size_t i = 0; i < endBatch_.size(); ++i) {
    if (Valid(endBatch_[i]))
      Resume(endBatch_[i].task);
    else
      Drop(endBatch_[i]);
  }
  // Must be empty before the next swap, or entries already handled would land in endOfFrame_.
  endBatch_.clear();
}

// ---- the current World's routines ----

RoutineHandle StartRoutine(Behaviour& owner, Routine r) {
  return World::Get().GetService<Routines>().StartRoutine(owner, std::move(r));
}
// A handle holds a slot and gen but no World, so it is only meaningful while the World that issued
// it is current.
bool StopRoutine(RoutineHandle h) { return World::Get().GetService<Routines>().StopRoutine(h); }
void StopAllRoutines(const Behaviour& owner) { World::Get().GetService<Routines>().StopAllRoutines(owner); }

}  // namespace engine
