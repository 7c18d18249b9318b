/*
 * Builds the tweens that drive a Transform's position, rotation and scale. The public functions
 * pick world or local accessors and pass them to a private builder, which creates a core through
 * Owned and hands it to the World's runner through Start; jumps go to the generic form instead.
 * The transform is not read at that time: a core samples its start value when it begins, then
 * turns eased progress into a value and writes it at each step. Cores and lambdas hold a raw
 * Transform pointer, so they depend on the transform being the tween's owner.
 */
#include "engine/tween/tween_transform.h"

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace {

using detail::TweenCore;
using detail::ValueTweener;

// The duration argument is kept as both duration and speed, so that SetSpeedBased can still
// reinterpret it before the tween begins: 4 over a distance of 10 then gives 2.5 seconds.
template <class Core>
std::shared_ptr<Core> Owned(Transform& t, float duration) {
  auto c = std::make_shared<Core>();
  c->hasOwner = true;
  c->owner = &t;
  c->duration = duration;
  c->speed = duration;
  return c;
}

Tween Start(std::shared_ptr<TweenCore> c) { return detail::Runner().Add(std::move(c)); }

template <class T>
Tween Value(Transform& t, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto c = Owned<ValueTweener<T>>(t, duration);
  c->get = std::move(get);
  c->set = std::move(set);
  c->target = end;
  return Start(std::move(c));
}

// One axis of a Vec3 property; the other axes are read fresh on every set.
Tween Axis(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), int axis, float end,
           float duration) {
  // Because the setter rereads the property, an x and a y tween can run on one transform at once
  // without undoing each other.
  Transform* tr = &t;
  return Value<float>(
      t, [tr, get, axis] { return (tr->*get)()[axis]; },
      [tr, get, set, axis](float v) {
        Vec3 p = (tr->*get)();
        p[axis] = v;
        (tr->*set)(p);
      },
      end, duration);
}

// A whole Vec3 property: the transform's setter is called directly, not
// through a std::function, since moves and scales are the busiest tweens.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
class VectorTweener final : public ValueTweener<Vec3> {
 public:
  Transform* tr = nullptr;

 protected:
  // Skips both set and Apply; the getter is still needed, as the base OnBegin reads the start
  // value through it.
  void Render(float pos, int loop, bool backwards) override {
    float f = 0;
    int inc = 0;
    float eased = Progress(pos, loop, backwards, f, inc);
    (tr->*Set)(Value(eased, inc));
  }
};

template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
Tween Vector(Transform& t, Vec3 end, float duration) {
  Transform* tr = &t;
  auto c = Owned<VectorTweener<Get, Set>>(t, duration);
  c->tr = tr;
  c->get = [tr] { return (tr->*Get)(); };
  c->set = [tr](Vec3 v) { (tr->*Set)(v); };
  c->target = end;
  return Start(std::move(c));
}

// ---- rotation ----

class EulerTweener : public ValueTweener<Vec3> {
 public:
  RotateMode mode = RotateMode::Fast;

 protected:
  // Absolute Fast turns move each axis by the wrapped difference, so end may differ from the angle
  // asked for: if -340 wraps to 20, going from 350 to 10 ends at 370. This runs before the speed
  // is resolved, so a speed-based turn is timed by the wrapped distance. Other modes and relative
  // turns keep the full angles.
  void AdjustEnd() override {
    if (mode != RotateMode::Fast || relative) return;
    Vec3 d = end - start;
    end = start + Vec3{WrapAngle(d.x), WrapAngle(d.y), WrapAngle(d.z)};
  }
};

Tween Rotate(Transform& t, bool local, Vec3 euler, float duration, RotateMode mode) {
  Transform* tr = &t;
  auto c = Owned<EulerTweener>(t, duration);
  c->mode = mode;
  c->target = euler;
  if (local) {
    c->get = [tr] { return tr->localEulerAngles(); };
    c->set = [tr](Vec3 e) { tr->SetLocalEulerAngles(e); };
  } else {
    c->get = [tr] { return tr->eulerAngles(); };
    c->set = [tr](Vec3 e) { tr->SetEulerAngles(e); };
  }
  return Start(std::move(c));
}

// ---- punch and shake ----

class OffsetTweener : public TweenCore {
 public:
  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  // Sampled once at begin; each step writes start plus an offset, so offsets do not pile up, and
  // other changes to the property during the tween are overwritten.
  Vec3 start;

 protected:
  void OnBegin() override {
    start = get();
    if (speedBased) {
      Log::Warning("tween: punches and shakes cannot be speed-based; the speed is used as a duration");
      speedBased = false;
    }
  }
  void Apply(float eased, float, int) override { set(start + Offset(eased)); }
  // Must give zero at f = 1, so that the property finishes at its start value.
  virtual Vec3 Offset(float f) const = 0;
};

class PunchTweener : public OffsetTweener {
 public:
  Vec3 punch;
  int vibrato = 10;
  float elasticity = 1;

 protected:
  // A sine with vibrato half-waves, fading linearly to zero. With vibrato 10, f = 0.05 is the
  // first peak, at 0.95 of punch, and f = 0.15 the first swing back, at 0.85 of punch times
  // elasticity; elasticity 0 removes the backward swings.
  Vec3 Offset(float f) const override {
    if (f >= 1) return {};
    float swing = std::sin(f * kPi * static_cast<float>(std::max(vibrato, 1)));
    if (swing < 0) swing *= elasticity;
    return punch * (swing * (1 - f));
  }
};

class ShakeTweener : public OffsetTweener {
 public:
  std::vector<Vec3> keys;  // offsets at even steps; first and last are zero

 protected:
  // With 5 keys, f = 0.6 gives p = 2.4, a blend of 40 percent from key 2 to key 3. The min keeps i
  // + 1 inside the list should p round up to the last index.
  Vec3 Offset(float f) const override {
    if (keys.size() < 2 || f >= 1) return {};
    float p = f * static_cast<float>(keys.size() - 1);
    size_t i = std::min(static_cast<size_t>(p), keys.size() - 2);
    return Vec3::Lerp(keys[i], keys[i + 1], p - static_cast<float>(i));
  }
};

void BindProperty(OffsetTweener& c, Transform* tr, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3)) {
  c.get = [tr, get] { return (tr->*get)(); };
  c.set = [tr, set](Vec3 v) { (tr->*set)(v); };
}

Tween Punch(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), Vec3 punch, float duration,
            int vibrato, float elasticity) {
  auto c = Owned<PunchTweener>(t, duration);
  c->ease = Ease::Linear;
  c->punch = punch;
  c->vibrato = vibrato;
  c->elasticity = Clamp01(elasticity);
  BindProperty(*c, &t, get, set);
  return Start(std::move(c));
}

Tween Shake(Transform& t, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), float duration,
            Vec3 strength, int vibrato) {
  auto c = Owned<ShakeTweener>(t, duration);
  c->ease = Ease::Linear;
  BindProperty(*c, &t, get, set);
  // Here vibrato counts steps per second, unlike in a punch, where it spans the whole duration: 10
  // over 0.5 seconds makes 5 steps. The minimum of 2 leaves at least one random key between the
  // two zero ends.
  int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)));
  // The keys are drawn now, not at begin, so looping repeats the same shake.
  std::minstd_rand rng(detail::Runner().NextSeed());
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  c->keys.reserve(static_cast<size_t>(n) + 1);
  c->keys.push_back({});
  for (int k = 1; k < n; ++k) {
    // With 5 steps the inner keys are scaled by 0.8, 0.6, 0.4 and 0.2.
    float fade = 1.0f - static_cast<float>(k) / static_cast<float>(n);
    c->keys.push_back(Vec3::Scale(strength, Vec3{unit(rng), unit(rng), unit(rng)}) * fade);
  }
  c->keys.push_back({});
  return Start(std::move(c));
}

// ---- path ----

class PathTweener : public TweenCore {
 public:
  Transform* tr = nullptr;
  bool local = false;
  PathType type = PathType::Linear;
  int resolution = 10;
  // Without the start point, which OnBegin puts in front; when relative, each is an offset from
  // the start, not from the waypoint before it.
  std::vector<Vec3> waypoints;

 protected:
  Vec3 Get() const { return local ? tr->localPosition() : tr->position(); }
  void Set(Vec3 p) const {
    if (local) {
      tr->SetLocalPosition(p);
    } else {
      tr->SetPosition(p);
    }
  }

  void OnBegin() override {
    Vec3 start = Get();
    std::vector<Vec3> pts{start};
    for (Vec3 w : waypoints) pts.push_back(relative ? start + w : w);
    points_.clear();
    if (type == PathType::CatmullRom && pts.size() > 2) {
      int res = std::max(resolution, 1);
      for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The curve passes through p1 and p2, with p0 and p3 shaping the tangents; at both ends of
        // the path the missing neighbour is replaced by the end point itself.
        Vec3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        Vec3 p3 = pts[std::min(i + 2, pts.size() - 1)];
        for (int s = 0; s < res; ++s) {
          float u = static_cast<float>(s) / static_cast<float>(res);
          float u2 = u * u, u3 = u2 * u;
          points_.push_back((p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                             (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
                            0.5f);
        }
      }
      // Each segment stops short of its end, so the last point is added here: 3 points at
      // resolution 10 give 21 samples.
      points_.push_back(pts.back());
    } else {
      points_ = std::move(pts);
    }
    // Running distance, one entry per point, starting at 0; PointAt relies on the two lists having
    // equal size.
    lengths_.assign(1, 0.0f);
    for (size_t i = 1; i < points_.size(); ++i)
      lengths_.push_back(lengths_.back() + Vec3::Distance(points_[i - 1], points_[i]));
    detail::ResolveSpeed(*this, lengths_.back());
  }

  // Maps a fraction of the path's length to a point, which keeps the pace even however unevenly
  // the points are spaced. With lengths 0, 2, 6 and f = 0.5, d is 3, so i is 2 and u is 0.25.
  // Fractions outside 0 to 1 stay at the ends.
  Vec3 PointAt(float f) const {
    if (points_.size() < 2) return points_.empty() ? Vec3{} : points_[0];
    float total = lengths_.back();
    float d = Clamp01(f) * total;
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
    // At f = 1 upper_bound returns the end of the list, so i is pulled back to the last segment.
    i = std::clamp<size_t>(i, 1, points_.size() - 1);
    float seg = lengths_[i] - lengths_[i - 1];
    float u = seg > 0 ? (d - lengths_[i - 1]) / seg : 1.0f;
    return Vec3::Lerp(points_[i - 1], points_[i], u);
  }

  void Apply(float eased, float, int increments) override {
    if (points_.empty()) return;
    // Incremental loops shift the whole path by its start-to-end vector once per finished loop.
    Vec3 shift = (points_.back() - points_.front()) * static_cast<float>(increments);
    Vec3 p = PointAt(eased);
    Set(p + shift);
    if (lookAhead < 0 || points_.size() < 2) return;
    // Near the end there is no path left ahead, so the direction comes from a point behind: with
    // lookAhead 0.1 at 0.95, from 0.85 to the current point.
    Vec3 dir = eased + lookAhead <= 1 ? PointAt(eased + lookAhead) - p : p - PointAt(eased - lookAhead);
    if (dir.SqrLength() < 1e-10f) return;
    Quat q = Quat::LookRotation(dir);
    if (local) {
      tr->SetLocalRotation(q);
    } else {
      tr->SetRotation(q);
    }
  }

 private:
  std::vector<Vec3> points_;
  std::vector<float> lengths_;  // distance along the path at each point
};

Tween Path(Transform& t, bool local, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
  // The tween still starts and can complete, writing the start position at each step.
  if (waypoints.empty()) Log::Warning("tween: a path needs at least one waypoint; the transform stays put");
  auto c = Owned<PathTweener>(t, duration);
  c->tr = &t;
  c->local = local;
  c->type = type;
  c->resolution = resolution;
  c->waypoints = std::move(waypoints);
  return Start(std::move(c));
}

}  // namespace

// ---- position ----

Tween DOMove(Transform& t, Vec3 end, float d) {
  return Vector<&Transform::position, &Transform::SetPosition>(t, end, d);
}
Tween DOMoveX(Transform& t, float x, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 0, x, d); }
Tween DOMoveY(Transform& t, float y, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 1, y, d); }
Tween DOMoveZ(Transform& t, float z, float d) { return Axis(t, &Transform::position, &Transform::SetPosition, 2, z, d); }
Tween DOLocalMove(Transform& t, Vec3 end, float d) {
  return Vector<&Transform::localPosition, &Transform::SetLocalPosition>(t, end, d);
}
Tween DOLocalMoveX(Transform& t, float x, float d) {
  return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 0, x, d);
}
Tween DOLocalMoveY(Transform& t, float y, float d) {
  return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 1, y, d);
}
Tween DOLocalMoveZ(Transform& t, float z, float d) {
  return Axis(t, &Transform::localPosition, &Transform::SetLocalPosition, 2, z, d);
}

// ---- rotation ----

Tween DORotate(Transform& t, Vec3 euler, float d, RotateMode mode) { return Rotate(t, false, euler, d, mode); }
Tween DOLocalRotate(Transform& t, Vec3 euler, float d, RotateMode mode) { return Rotate(t, true, euler, d, mode); }

// ---- scale ----

Tween DOScale(Transform& t, Vec3 end, float d) {
  return Vector<&Transform::localScale, &Transform::SetLocalScale>(t, end, d);
}
Tween DOScale(Transform& t, float end, float d) { return DOScale(t, Vec3{end, end, end}, d); }
Tween DOScaleX(Transform& t, float x, float d) {
  return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 0, x, d);
}
Tween DOScaleY(Transform& t, float y, float d) {
  return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 1, y, d);
}
Tween DOScaleZ(Transform& t, float z, float d) {
  return Axis(t, &Transform::localScale, &Transform::SetLocalScale, 2, z, d);
}

// ---- punch and shake ----

Tween DOPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  // Punches and shakes act on local values, so a moving parent still carries the transform along.
  return Punch(t, &Transform::localPosition, &Transform::SetLocalPosition, punch, d, vibrato, elasticity);
}
Tween DOPunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, punch, d, vibrato, elasticity);
}
Tween DOPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, &Transform::localScale, &Transform::SetLocalScale, punch, d, vibrato, elasticity);
}

Tween DOShakePosition(Transform& t, float d, Vec3 strength, int vibrato) {
  return Shake(t, &Transform::localPosition, &Transform::SetLocalPosition, d, strength, vibrato);
}
Tween DOShakePosition(Transform& t, float d, float strength, int vibrato) {
  return DOShakePosition(t, d, Vec3{strength, strength, strength}, vibrato);
}
Tween DOShakeRotation(Transform& t, float d, Vec3 strength, int vibrato) {
  return Shake(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, d, strength, vibrato);
}
Tween DOShakeRotation(Transform& t, float d, float strength, int vibrato) {
  return DOShakeRotation(t, d, Vec3{strength, strength, strength}, vibrato);
}
Tween DOShakeScale(Transform& t, float d, Vec3 strength, int vibrato) {
  return Shake(t, &Transform::localScale, &Transform::SetLocalScale, d, strength, vibrato);
}
Tween DOShakeScale(Transform& t, float d, float strength, int vibrato) {
  return DOShakeScale(t, d, Vec3{strength, strength, strength}, vibrato);
}

// ---- path and jump ----

Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float d, PathType type, int resolution) {
  return Path(t, false, std::move(waypoints), d, type, resolution);
}
Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float d, PathType type, int resolution) {
  return Path(t, true, std::move(waypoints), d, type, resolution);
}

Tween DOJump(Transform& t, Vec3 end, float power, int numJumps, float d) {
  Transform* tr = &t;
  // The transform is passed as owner because the lambdas hold a raw pointer to it. The travel
  // follows the ease, while the hop height follows linear time.
  return DOJump(&t, [tr] { return tr->position(); }, [tr](Vec3 p) { tr->SetPosition(p); }, end, power, numJumps, d);
}
Tween DOLocalJump(Transform& t, Vec3 end, float power, int numJumps, float d) {
  Transform* tr = &t;
  return DOJump(
      &t, [tr] { return tr->localPosition(); }, [tr](Vec3 p) { tr->SetLocalPosition(p); }, end, power, numJumps, d);
}

}  // namespace engine
