#pragma once
// Easing curves for tweens: each maps a linear progress in [0, 1] to an eased
// progress that starts at 0 and ends at 1 (Back and Elastic overshoot on the way).
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the tween default
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
};

// Eased progress for t; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace engine
