#pragma once
// Tween shortcuts on a Transform. Every one is owned by the transform (its
// object's destruction kills it) and begins, like any tween, at the next
// tween update, taking its start value then.
//
// Naming: DO<What> ("do a tween of What"): DOMove* work on the world position,
// DOLocalMove* on the local position, DORotate / DOLocalRotate on world / local
// Euler angles (degrees), DOScale* on the local scale. The X/Y/Z forms animate
// one axis and leave the others to whoever else moves them. The duration
// argument reads as a speed (units or degrees per second) after
// SetSpeedBased().
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode {
  Fast,           // the shortest way on each axis (350 -> 10 turns +20)
  FastBeyond360,  // exactly as written: (0,0,0) -> (0,720,0) turns twice
};

enum class PathType {
  Linear,      // straight segments between waypoints
  CatmullRom,  // a smooth curve through the waypoints
};

Tween DOMove(Transform& t, Vec3 end, float duration);
Tween DOMoveX(Transform& t, float x, float duration);
Tween DOMoveY(Transform& t, float y, float duration);
Tween DOMoveZ(Transform& t, float z, float duration);
Tween DOLocalMove(Transform& t, Vec3 end, float duration);
Tween DOLocalMoveX(Transform& t, float x, float duration);
Tween DOLocalMoveY(Transform& t, float y, float duration);
Tween DOLocalMoveZ(Transform& t, float z, float duration);

// With SetRelative() the angles are added to the start angles (both modes);
// FastBeyond360 + SetRelative + Incremental loops spins without end.
Tween DORotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

Tween DOScale(Transform& t, Vec3 end, float duration);
Tween DOScale(Transform& t, float end, float duration);
Tween DOScaleX(Transform& t, float x, float duration);
Tween DOScaleY(Transform& t, float y, float duration);
Tween DOScaleZ(Transform& t, float z, float duration);

// Punches: swing towards start + punch and back, vibrato times, settling on
// the start value. elasticity 0..1: how far the swing goes past the start on
// the way back. Linear ease unless set.
Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes: random offsets up to strength (per axis), vibrato shakes per
// second, fading out and settling on the start value. Linear ease unless set.
Tween DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10);
Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10);
Tween DOShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10);
Tween DOShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10);
Tween DOShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10);

// Through waypoints from the position at begin; constant speed along the path.
// resolution: samples per segment for CatmullRom. SetLookAt(lookAhead) turns
// the transform to face along the path; SetRelative makes waypoints offsets
// from the start.
Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

// numJumps hops of height power (world / local y) on the way to end.
Tween DOJump(Transform& t, Vec3 end, float power, int numJumps, float duration);
Tween DOLocalJump(Transform& t, Vec3 end, float power, int numJumps, float duration);

}  // namespace engine
