/*
 * Runs tweens: the builders wrap a getter and a setter in a TweenCore and add it to the Tweens
 * service, which steps its list from a hook in the Update phase. A Tween handle reaches its core
 * through Lock, and its calls have no effect when there is none. Update moves the values first and
 * runs the completion callbacks afterwards, in the order the tweens began. Callbacks may add or
 * kill tweens, so during a pass the list may grow but is not compacted until the end.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace detail {

Tweens& Runner() { return World::Get().GetService<Tweens>(); }

namespace {

// Jumps to the end (beginning first if needed) and runs OnComplete. Infinite
// tweens end at the end of their first loop.
void CompleteNow(TweenCore& c, uint64_t serial) {
  if (!c.Active()) return;
  // With the owner gone the tween ends without moving its value or running callbacks, as these may
  // reach into that owner.
  if (c.OwnerGone()) {
    c.MarkKilled();
    return;
  }
  c.Begin(serial);
  c.elapsed = c.FullDuration();
  c.GotoEnd();
  c.completed = true;
  c.RunUpdate();
  c.RunComplete();
}

}  // namespace
}  // namespace detail

using detail::TweenCore;

// ---- Tween handle ----

#define WITH_CORE(body)          \
  if (auto c = Lock()) { body; } \
  return *this

Tween& Tween::SetEase(Ease ease) { WITH_CORE(c->ease = ease); }
Tween& Tween::SetLoops(int n, LoopType type) {
  // Any negative count is stored as -1, endless; 0 becomes 1, so a tween plays at least once.
  WITH_CORE(c->loops = n < 0 ? -1 : std::max(n, 1); c->loopType = type);
}
Tween& Tween::SetDelay(float seconds) { WITH_CORE(c->delay = std::max(seconds, 0.0f)); }
Tween& Tween::OnComplete(std::function<void()> fn) { WITH_CORE(c->onComplete = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { WITH_CORE(c->onUpdate = std::move(fn)); }
Tween& Tween::SetTarget(Object* owner) {
  // Null makes the tween unowned again: hasOwner goes false with it, and a search by owner no
  // longer matches it.
  WITH_CORE(c->hasOwner = owner != nullptr; c->owner = owner);
}
Tween& Tween::SetId(std::string id) { WITH_CORE(c->id = std::move(id)); }
Tween& Tween::SetRelative(bool relative) { WITH_CORE(if (!c->begun) c->relative = relative); }
Tween& Tween::SetSpeedBased(bool speedBased) {
  WITH_CORE(if (!c->begun) {
    if (c->nested && speedBased) {
      Log::Warning("tween: a speed-based tween cannot be part of a sequence; its speed is used as a duration");
    } else {
      c->speedBased = speedBased;
      // The duration given to the builder is reread as a speed. The real length is not known until
      // the tween begins, which is why Duration returns 0 before that.
      if (speedBased) c->speed = c->duration;
    }
  });
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) { WITH_CORE(c->unscaled = ignoreTimeScale); }
Tween& Tween::SetLookAt(float lookAhead) { WITH_CORE(c->lookAhead = std::clamp(lookAhead, 0.0001f, 1.0f)); }

#undef WITH_CORE

bool Tween::IsActive() const {
  auto c = Lock();
  return c && c->Active() && !c->OwnerGone();
}

bool Tween::IsPlaying() const {
  auto c = Lock();
  return c && c->Active() && !c->OwnerGone() && !c->paused;
}

float Tween::Duration(bool includeLoops) const {
  auto c = Lock();
  if (!c || (c->speedBased && !c->begun)) return 0;
  return includeLoops ? c->FullDuration() : c->duration;
}

float Tween::Elapsed() const {
  auto c = Lock();
  return c ? c->elapsed : 0;
}

int Tween::CompletedLoops() const {
  auto c = Lock();
  // A zero duration cannot be divided by, so the count is 0 until completion and then the full
  // number of loops, or 1 for an endless tween. Otherwise, with a duration of 2 s and 3 loops, 5 s
  // elapsed gives 2.
  if (!c || c->duration <= 0) return c && c->completed ? std::max(c->loops, 1) : 0;
  int k = static_cast<int>(c->elapsed / c->duration);
  return c->loops < 0 ? k : std::min(k, c->loops);
}

void Tween::Kill(bool complete) {
  auto c = Lock();
  if (!c || !c->Active()) return;
  if (complete) {
    // Serials order the callbacks that Update gathers; this one runs at once, so 0 will do.
    detail::CompleteNow(*c, 0);
  } else {
    c->MarkKilled();
  }
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
  if (auto c = Lock()) c->paused = true;
}

void Tween::Play() {
  if (auto c = Lock()) c->paused = false;
}

// ---- Tweens service ----

Tweens::Tweens(World& world) : world_(world) {
  active_.reserve(256);
  finished_.reserve(64);
  hook_ = world_.AddHook(FramePhase::Update, 0, [this] {
    Time& t = world_.time();
    Update(t.deltaTime(), t.unscaledDeltaTime());
  });
}

Tweens::~Tweens() { world_.RemoveHook(hook_); }

Tween Tweens::Add(std::shared_ptr<TweenCore> core) {
  // The handle is made first, because the move below empties core.
  Tween handle(core);
  if (core) active_.push_back(std::move(core));
  return handle;
}

void Tweens::Update(float dt, float unscaledDt) {
  if (updating_) return;  // a callback stepping the world again: ignore
  updating_ = true;
  finished_.clear();
  // Tweens added by callbacks during this pass begin next frame.
  const size_t n = active_.size();
  // The list is compacted only when something may have ended or moved into
  // a sequence: an ended tween seen here, or any callback run.
  bool compact = false;
  // Goes by index, because a callback may add a tween and make the vector reallocate. The
  // reference c stays good, as it refers to the core and not to the list's slot.
  for (size_t i = 0; i < n; ++i) {
    TweenCore& c = *active_[i];
    if (!c.Active() || c.nested) {
      compact = true;
      continue;
    }
    if (c.paused) continue;
    if (c.OwnerGone()) {
      c.MarkKilled();
      compact = true;
      continue;
    }
    float step = c.unscaled ? unscaledDt : dt;
    // With time stopped, scaled tweens rest here while unscaled ones go on. The owner check comes
    // earlier, so tweens of a dead owner are still cleared out.
    if (step <= 0) continue;
    if (!c.begun) {
      c.delayElapsed += step;
      if (c.delayElapsed < c.delay) continue;
      // Time beyond the delay goes into the tween: with a delay of 0.5 s and 0.48 s waited, a step
      // of 0.05 s leaves 0.03 s to play.
      step = c.delayElapsed - c.delay;
      // The serial is given at the beginning, not in Add, so a tween added early with a long delay
      // comes after one that was added later but began sooner.
      c.Begin(nextSerial_++);
    }
    c.elapsed += step;
    if (!c.Infinite() && c.elapsed >= c.FullDuration()) {
      c.elapsed = c.FullDuration();
      c.GotoEnd();
      c.completed = true;
      finished_.push_back(&c);
    } else {
      c.Goto(c.elapsed);
    }
    if (c.onUpdate || c.compound) compact = true;
    // Moving the value may run caller code that kills this very tween, hence the second look at
    // killed.
    if (c.onUpdate && !c.killed) c.RunUpdate();
  }
  if (!finished_.empty() || active_.size() != n) compact = true;

  // Callbacks in the order the tweens began; a tween is kept alive by the list
  // until the compaction below, so the raw pointers stay valid.
  std::stable_sort(finished_.begin(), finished_.end(),
                   [](const TweenCore* a, const TweenCore* b) { return a->serial < b->serial; });
  // One completion callback may kill a tween further on in this list, so killed is tested just
  // before each call.
  for (TweenCore* c : finished_)
    if (!c->killed) c->RunComplete();
  finished_.clear();

  if (compact)
    std::erase_if(active_, [](const std::shared_ptr<TweenCore>& c) { return !c->Active() || c->nested; });
  updating_ = false;
}

template <class Pred>
int Tweens::KillMatching(Pred pred, bool complete) {
  // Copy: completion callbacks may add or kill tweens.
  std::vector<std::shared_ptr<TweenCore>> matched;
  // The shared pointers keep the matched tweens alive even if a callback causes them to be erased
  // from active_.
  for (auto& c : active_)
    if (c->Active() && !c->nested && pred(*c)) matched.push_back(c);
  for (auto& c : matched) {
    if (complete) {
      detail::CompleteNow(*c, nextSerial_++);
    } else {
      c->MarkKilled();
    }
  }
  // During a pass Update is walking active_ by index up to a fixed count, so erasing here would
  // shift tweens under it; Update compacts the list itself at the end.
  if (!updating_)
    std::erase_if(active_, [](const std::shared_ptr<TweenCore>& c) { return !c->Active() || c->nested; });
  // Counts the tweens matched at the start, including one that an earlier callback ended before
  // its turn.
  return static_cast<int>(matched.size());
}

int Tweens::KillTweens(const Object* owner, bool complete) {
  // Null must stop here, or it would match every tween that has no owner.
  if (!owner) return 0;
  int nested = 0;
  // The owner's tweens may also sit inside a sequence that belongs to something else. These are
  // killed whatever complete says, and such a sequence adds one to the count however many of its
  // parts were hit.
  for (auto& c : active_)
    if (c->Active() && !c->nested && c->owner.get() != owner && c->KillNestedOf(owner)) ++nested;
  return nested + KillMatching([owner](const TweenCore& c) { return c.owner.get() == owner; }, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
  return KillMatching([id](const TweenCore& c) { return c.id == id; }, complete);
}

int Tweens::KillAll(bool complete) {
  return KillMatching([](const TweenCore&) { return true; }, complete);
}

int Tweens::PauseTweens(const Object* owner) {
  int n = 0;
  for (auto& c : active_)
    if (c->Active() && !c->nested && owner && c->owner.get() == owner) {
      c->paused = true;
      ++n;
    }
  return n;
}

int Tweens::PlayTweens(const Object* owner) {
  int n = 0;
  for (auto& c : active_)
    if (c->Active() && !c->nested && owner && c->owner.get() == owner) {
      c->paused = false;
      ++n;
    }
  return n;
}

bool Tweens::IsTweening(const Object* owner) const {
  if (!owner) return false;
  for (auto& c : active_)
    if (c->Active() && !c->nested && c->owner.get() == owner) return true;
  return false;
}

int Tweens::ActiveCount() const {
  int n = 0;
  for (auto& c : active_)
    if (c->Active() && !c->nested && !c->OwnerGone()) ++n;
  return n;
}

// ---- builders ----

namespace {

template <class T>
Tween StartValue(Object* owner, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  if (!get || !set) {
    Log::Warning("tween: To needs a getter and a setter; nothing to animate");
    // The empty handle lets the caller go on chaining SetEase, OnComplete and the like without a
    // check.
    return {};
  }
  return detail::Runner().Add(detail::MakeValueTweener<T>(owner, std::move(get), std::move(set), end, duration));
}

template <class T>
Tween StartJump(Object* owner, std::function<T()> get, std::function<void(T)> set, T end, float power, int numJumps,
                float duration) {
  if (!get || !set) {
    Log::Warning("tween: DOJump needs a getter and a setter; nothing to animate");
    return {};
  }
  auto c = std::make_shared<detail::JumpTweener<T>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->target = end;
  c->duration = duration;
  c->power = power;
  // Zero or negative counts become a single jump.
  c->jumps = std::max(numJumps, 1);
  if (owner) {
    c->hasOwner = true;
    c->owner = owner;
  }
  return detail::Runner().Add(std::move(c));
}

}  // namespace

Tween To(Object* owner, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return StartValue<float>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return StartValue<Vec2>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return StartValue<Vec3>(owner, std::move(get), std::move(set), end, duration);
}
Tween To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return StartValue<Color>(owner, std::move(get), std::move(set), end, duration);
}

Tween DOJump(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float power,
             int numJumps, float duration) {
  return StartJump<Vec2>(owner, std::move(get), std::move(set), end, power, numJumps, duration);
}
Tween DOJump(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float power,
             int numJumps, float duration) {
  return StartJump<Vec3>(owner, std::move(get), std::move(set), end, power, numJumps, duration);
}

int KillTweens(const Object* owner, bool complete) {
  // Looks the World and the service up without insisting on either, unlike Runner, and returns 0
  // when one is absent, so an object may call this even when no World is there.
  World* w = World::TryGet();
  Tweens* t = w ? w->FindService<Tweens>() : nullptr;
  return t ? t->KillTweens(owner, complete) : 0;
}

}  // namespace engine
