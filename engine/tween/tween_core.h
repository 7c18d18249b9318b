#pragma once
// Internal to the tween sources: the state behind a Tween handle, and the
// value tweener shared by the generic and the transform tweens.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/easing.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // ---- settings ----
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  float delay = 0;
  float duration = 0;  // one loop, seconds
  float speed = 0;     // speed-based: units per second, turned into duration at Begin
  bool speedBased = false;
  bool relative = false;
  bool unscaled = false;
  bool hasOwner = false;
  Ref<Object> owner;
  std::string id;
  float lookAhead = -1;  // paths only; < 0: do not face the path
  std::function<void()> onComplete, onUpdate;

  // ---- state ----
  bool paused = false, begun = false, completed = false, killed = false;
  bool nested = false;  // owned by a sequence, stepped by it
  bool compound = false;  // steps other tweens, and so their callbacks (sequences)
  float delayElapsed = 0;
  float elapsed = 0;  // since Begin, loops included
  uint64_t serial = 0;  // order of Begin, for completion callbacks

  bool Active() const { return !killed && !completed; }
  bool OwnerGone() const { return hasOwner && !owner; }
  bool Infinite() const { return loops < 0; }
  // Loops included; an infinite tween counts one loop (used for Complete).
  float FullDuration() const { return duration * static_cast<float>(loops < 0 ? 1 : loops); }
  // Length of the tween, delay included, as seen by a sequence.
  float SpanInSequence() const { return delay + FullDuration(); }

  void Begin(uint64_t order) {
    if (begun) return;
    begun = true;
    serial = order;
    OnBegin();
    if (speedBased) speedBased = false;  // the duration is now known
  }

  // Shows the tween at time t since Begin (loops included).
  void Goto(float t) {
    if (loops == 1 && duration > 0 && t >= 0) {  // the common case: one loop, no division to floor
      Render(t > duration ? duration : t, 0, false);
      return;
    }
    int k = 0;
    float pos = t;
    if (duration <= 0) {
      k = loops < 0 ? 0 : std::max(loops - 1, 0);
      pos = 0;
    } else {
      float fk = std::floor(t / duration);
      k = fk > 1e9f ? 1000000000 : static_cast<int>(fk);
      if (loops >= 0 && k >= loops) k = std::max(loops - 1, 0);
      pos = t - static_cast<float>(k) * duration;
      if (pos > duration) pos = duration;
    }
    Render(pos, k, loopType == LoopType::Yoyo && (k % 2 == 1));
  }
  // Shows the end of the last loop (of the first, for infinite tweens).
  void GotoEnd() {
    int k = loops < 0 ? 0 : std::max(loops - 1, 0);
    Render(duration > 0 ? duration : 0, k, loopType == LoopType::Yoyo && (k % 2 == 1));
  }

  void RunUpdate() {
    if (onUpdate) onUpdate();
  }
  void RunComplete() {
    if (onComplete && !OwnerGone()) {
      auto fn = onComplete;  // the callback may replace itself
      fn();
    }
  }

  // Ends the tween now (children too, for sequences).
  virtual void MarkKilled() { killed = true; }
  // Returns true when it matched (sequences also kill matching children).
  virtual bool KillNestedOf(const Object*) { return false; }

 protected:
  virtual void OnBegin() {}
  // pos within one loop [0, duration]; loop index; backwards for odd yoyo loops.
  virtual void Render(float pos, int loop, bool backwards) {
    float f = 0;
    int inc = 0;
    Apply(Progress(pos, loop, backwards, f, inc), f, inc);
  }
  // Eased progress in one loop; linear gets the linear one, increments the
  // whole loops to add.
  float Progress(float pos, int loop, bool backwards, float& linear, int& increments) const {
    float f = duration > 0 ? pos / duration : 1.0f;
    if (backwards) f = 1 - f;
    linear = f;
    increments = loopType == LoopType::Incremental ? loop : 0;
    return EaseValue(ease, f);
  }
  // eased and linear progress in one loop; the number of whole loops to add
  // for incremental loops.
  virtual void Apply(float eased, float linear, int increments) {}
};

// ---- value arithmetic shared by the tweeners ----
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float s) { return a * s; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Vec3 Mul(Vec3 a, float s) { return a * s; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
inline float Magnitude(float a) { return std::fabs(a); }
inline float Magnitude(Vec2 a) { return a.Length(); }
inline float Magnitude(Vec3 a) { return a.Length(); }
inline float Magnitude(Color a) {
  return std::max({std::fabs(a.r), std::fabs(a.g), std::fabs(a.b), std::fabs(a.a)});
}

// Turns a speed into a duration once the distance is known.
inline void ResolveSpeed(TweenCore& c, float distance) {
  if (!c.speedBased) return;
  c.duration = c.speed > 0 ? distance / c.speed : 0;
}

template <class T>
class ValueTweener : public TweenCore {
 public:
  std::function<T()> get;
  std::function<void(T)> set;
  T target{};  // as given: absolute, or an offset when relative
  T start{}, end{};

 protected:
  void OnBegin() override {
    start = get();
    end = relative ? Add(start, target) : target;
    AdjustEnd();
    ResolveSpeed(*this, Magnitude(Sub(end, start)));
  }
  virtual void AdjustEnd() {}
  // Straight to the setter, one virtual call a step; tweeners that shape the
  // value themselves set customApply and override Apply.
  void Render(float pos, int loop, bool backwards) override {
    float f = 0;
    int inc = 0;
    float eased = Progress(pos, loop, backwards, f, inc);
    if (customApply) {
      Apply(eased, f, inc);
    } else {
      set(Value(eased, inc));
    }
  }
  void Apply(float eased, float, int increments) override { set(Value(eased, increments)); }
  T Value(float eased, int increments) const {
    if (increments == 0 && eased == 1.0f) return end;
    return Add(start, Mul(Sub(end, start), eased + static_cast<float>(increments)));
  }
  bool customApply = false;
};

template <class T>
std::shared_ptr<ValueTweener<T>> MakeValueTweener(Object* owner, std::function<T()> get,
                                                  std::function<void(T)> set, T target, float duration) {
  auto c = std::make_shared<ValueTweener<T>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->target = target;
  c->duration = duration;
  c->speed = duration;
  if (owner) {
    c->hasOwner = true;
    c->owner = owner;
  }
  return c;
}

// Hops along +y while moving to the end value.
template <class T>
class JumpTweener : public ValueTweener<T> {
 public:
  JumpTweener() { this->customApply = true; }
  float power = 1;
  int jumps = 1;

 protected:
  void Apply(float eased, float linear, int increments) override {
    T v = Add(this->start, Mul(Sub(this->end, this->start), eased + static_cast<float>(increments)));
    float p = linear * static_cast<float>(jumps);
    float frac = p - std::floor(p);
    if (linear >= 1.0f) frac = 0;
    v.y += power * 4.0f * frac * (1.0f - frac);
    this->set(v);
  }
};

// The World's tween service, for the builders.
Tweens& Runner();

}  // namespace engine::detail
