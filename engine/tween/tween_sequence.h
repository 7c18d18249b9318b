#pragma once
// Sequences: tweens and callbacks placed on one time line, played as one
// tween (loops, delay, OnComplete, kill). A tween put in a sequence stops
// running on its own; killing the sequence kills it too. Build a sequence
// completely before it begins (the frame after MakeSequence); later Appends
// are refused with a warning.
//
//   auto seq = MakeSequence(this);
//   seq.Append(DOMoveY(tr, 2, 0.3f)).Join(DOScale(tr, 1.2f, 0.3f))
//      .AppendInterval(0.5f).AppendCallback([] { ... }).SetLoops(2);
//
// Children begin (take their start values) when the sequence reaches them.
// Sequences ease their time line linearly unless SetEase says otherwise;
// Incremental loops play as Restart. Speed-based tweens cannot be children.
#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

  // At the end of the time line.
  Sequence& Append(Tween t);
  // At the start time of the last appended or joined tween.
  Sequence& Join(Tween t);
  // At an absolute time (seconds from the sequence's start).
  Sequence& Insert(float time, Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

  // The Tween setters, returning Sequence so chains can go on appending.
  Sequence& SetEase(Ease e) { Tween::SetEase(e); return *this; }
  Sequence& SetLoops(int n, LoopType t = LoopType::Restart) { Tween::SetLoops(n, t); return *this; }
  Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
  Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
  Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
  Sequence& SetTarget(Object* owner) { Tween::SetTarget(owner); return *this; }
  Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
  Sequence& SetUpdate(bool ignoreTimeScale) { Tween::SetUpdate(ignoreTimeScale); return *this; }
};

// A new, empty sequence; it begins at the next tween update.
Sequence MakeSequence(Object* owner = nullptr);

}  // namespace engine
