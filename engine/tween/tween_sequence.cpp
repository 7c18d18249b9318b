/*
 * Plays a list of child tweens and callbacks as one tween whose position is a point on a shared
 * time line. The builder functions adopt a child and place it by start time, which may stretch the
 * duration; this works only until the sequence begins. After that, Render turns loop time into a
 * target on the time line and walks the items Forward or Backward from where the last step left
 * them. Children begin when that walk first reaches them, and their callbacks run straight from
 * it. Killing the sequence kills its children too.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace detail {

class SequenceCore : public TweenCore {
 public:
  struct Item {
    float time = 0;
    std::shared_ptr<TweenCore> tween;  // or, when null, a callback
    std::function<void()> callback;
    bool done = false;  // reached its end (or fired) in the current loop
  };

  SequenceCore() {
    ease = Ease::Linear;
    compound = true;
  }

  std::vector<Item> items;  // sorted by time; equal times keep insertion order
  float lastStart = 0;      // where Join puts the next tween

  // A negative time counts as 0. A child with delay 0.2 and duration 0.5 placed at 1 ends at 1.7,
  // so a shorter sequence grows to 1.7.
  void Place(float time, Item item) {
    item.time = std::max(time, 0.0f);
    float end = item.time + (item.tween ? item.tween->SpanInSequence() : 0);
    duration = std::max(duration, end);
    auto at = std::upper_bound(items.begin(), items.end(), item.time,
                               [](float t, const Item& i) { return t < i.time; });
    items.insert(at, std::move(item));
  }

  void MarkKilled() override {
    killed = true;
    for (auto& it : items)
      if (it.tween) it.tween->MarkKilled();
  }

  bool KillNestedOf(const Object* owner) override {
    bool any = false;
    for (auto& it : items) {
      if (!it.tween || !it.tween->Active()) continue;
      if (it.tween->owner.get() == owner) {
        it.tween->MarkKilled();
        any = true;
      } else if (it.tween->KillNestedOf(owner)) {
        any = true;
      }
    }
    return any;
  }

 protected:
  void OnBegin() override {
    // Children may have changed their loops or delay since they were placed.
    for (auto& it : items)
      if (it.tween) duration = std::max(duration, it.time + it.tween->SpanInSequence());
  }

  void Render(float pos, int loop, bool backwards) override {
    float target = backwards ? duration - pos : pos;
    // An ease that overshoots, such as OutBack, would give a time outside the line, hence the
    // clamp.
    if (ease != Ease::Linear && duration > 0)
      target = std::clamp(EaseValue(ease, target / duration) * duration, 0.0f, duration);
    if (loop != curLoop_) {
      // Finish the loop we were in, then start the new one.
      if (curBackwards_) {
        Backward(cur_, 0);
      } else {
        Forward(cur_, duration);
      }
      if (killed) return;
      // A yoyo turns round where it stands; the other loop types put the begun children back to
      // their start values and play from 0 again.
      if (loopType == LoopType::Yoyo) {
        cur_ = curBackwards_ ? 0 : duration;
      } else {
        Rewind();
        cur_ = 0;
      }
      for (auto& it : items) it.done = false;
      curLoop_ = loop;
      curBackwards_ = backwards;
    }
    // With an ease that dips, the target can fall inside a forward loop too, so the direction
    // comes from comparing times and not from the loop.
    if (target >= cur_) {
      Forward(cur_, target);
    } else {
      Backward(cur_, target);
    }
    cur_ = target;
  }

 private:
  // Plays children forward up to time `to`, running callbacks and
  // completions in time-line order.
  void Forward(float, float to) {
    for (auto& it : items) {
      if (killed) return;
      if (OwnerGone()) {  // a callback destroyed our owner: nothing more runs
        MarkKilled();
        return;
      }
      if (it.time > to) break;
      if (it.done) continue;
      if (!it.tween) {
        // Marked before the call, so stepping the sequence again from inside the callback does not
        // fire it twice.
        it.done = true;
        if (it.callback) {
          auto fn = it.callback;
          fn();
        }
        continue;
      }
      TweenCore& c = *it.tween;
      if (c.killed) {
        it.done = true;
        continue;
      }
      if (c.OwnerGone()) {
        c.MarkKilled();
        it.done = true;
        continue;
      }
      float local = to - it.time - c.delay;
      // Uses continue and not break, because a later item with a shorter delay may already be due.
      if (local < 0) continue;  // still in its delay
      // Start values are taken on the first visit only; later loops reuse them, since Begin
      // returns at once for a begun tween.
      c.Begin(0);
      // Read after Begin, because a nested sequence may lengthen its duration there.
      float full = c.FullDuration();
      if (local >= full) {
        c.elapsed = full;
        c.GotoEnd();
        c.completed = true;
        it.done = true;
        c.RunUpdate();
        c.RunComplete();
      } else {
        c.elapsed = local;
        c.Goto(local);
        c.RunUpdate();
      }
    }
  }

  // Plays children backwards from `from` down to `to` (yoyo loops); callbacks
  // and completions do not run backwards.
  void Backward(float from, float to) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (killed) return;
      if (!it->tween) continue;
      TweenCore& c = *it->tween;
      if (c.killed || !c.begun || it->time + c.delay > from) continue;
      if (c.OwnerGone()) {
        c.MarkKilled();
        continue;
      }
      float local = std::clamp(to - it->time - c.delay, 0.0f, c.FullDuration());
      // A completed child goes through even at an unchanged time, so that its completed and done
      // flags are cleared.
      if (local == c.elapsed && !c.completed) continue;
      c.completed = false;
      it->done = false;
      c.elapsed = local;
      c.Goto(local);
      c.RunUpdate();
    }
  }

  // Back to the start values, latest child first, for a Restart loop.
  void Rewind() {
    // If one child moves 0 to 2 and the next 2 to 5, this writes 2 and then 0, leaving the first
    // start value in place.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      it->done = false;
      if (!it->tween) continue;
      TweenCore& c = *it->tween;
      if (c.killed || !c.begun || c.OwnerGone()) continue;
      c.completed = false;
      c.elapsed = 0;
      c.Goto(0);
    }
  }

  int curLoop_ = 0;
  float cur_ = 0;
  bool curBackwards_ = false;
};

}  // namespace detail

using detail::SequenceCore;

namespace {

// Null for an expired handle or for a tween that is not a sequence; callers then do nothing.
std::shared_ptr<SequenceCore> AsSequence(const std::shared_ptr<detail::TweenCore>& c) {
  return std::dynamic_pointer_cast<SequenceCore>(c);
}

// Takes t out of the runner and into seq; false (with a log line) when it cannot.
bool Adopt(SequenceCore& seq, const Tween& t, std::shared_ptr<detail::TweenCore>& out) {
  if (seq.begun || !seq.Active()) {
    Log::Warning("tween: a sequence cannot change once it has begun");
    return false;
  }
  out = t.core().lock();
  if (!out || !out->Active()) {
    Log::Warning("tween: cannot add an ended tween to a sequence");
    return false;
  }
  if (out.get() == &seq || out->nested || out->begun) {
    Log::Warning("tween: cannot add a tween that is already running or in a sequence");
    return false;
  }
  if (out->speedBased) {
    Log::Warning("tween: a speed-based tween cannot be part of a sequence; its speed is used as a duration");
    // The builders store the same number in speed and duration, so clearing the flag makes it
    // seconds.
    out->speedBased = false;
  }
  if (out->Infinite()) {
    Log::Warning("tween: an endless tween in a sequence plays one loop");
    out->loops = 1;
  }
  out->nested = true;
  return true;
}

}  // namespace

Sequence& Sequence::Append(Tween t) {
  auto seq = AsSequence(Lock());
  std::shared_ptr<detail::TweenCore> child;
  if (seq && Adopt(*seq, t, child)) {
    // Taken before Place extends the duration, so a following Join starts together with this
    // tween.
    seq->lastStart = seq->duration;
    seq->Place(seq->duration, {0, std::move(child), {}, false});
  }
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  auto seq = AsSequence(Lock());
  std::shared_ptr<detail::TweenCore> child;
  if (seq && Adopt(*seq, t, child)) seq->Place(seq->lastStart, {0, std::move(child), {}, false});
  return *this;
}

Sequence& Sequence::Insert(float time, Tween t) {
  auto seq = AsSequence(Lock());
  std::shared_ptr<detail::TweenCore> child;
  if (seq && Adopt(*seq, t, child)) {
    seq->lastStart = std::max(time, 0.0f);
    seq->Place(time, {0, std::move(child), {}, false});
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto seq = AsSequence(Lock());
  // Only the length grows: no item is added and lastStart stays, so a Join after the interval
  // still starts with the tween before it.
  if (seq && !seq->begun) seq->duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto seq = AsSequence(Lock());
  if (seq) InsertCallback(seq->duration, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  auto seq = AsSequence(Lock());
  if (!seq) return *this;
  if (seq->begun) {
    Log::Warning("tween: a sequence cannot change once it has begun");
    return *this;
  }
  // A time past the end lengthens the sequence; lastStart is untouched, so callbacks never affect
  // Join.
  seq->Place(time, {0, nullptr, std::move(fn), false});
  return *this;
}

Sequence MakeSequence(Object* owner) {
  auto core = std::make_shared<SequenceCore>();
  if (owner) {
    core->hasOwner = true;
    core->owner = owner;
  }
  std::weak_ptr<detail::TweenCore> weak = core;
  detail::Runner().Add(std::move(core));
  return Sequence(weak);
}

}  // namespace engine
