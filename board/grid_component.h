#pragma once
// A marker behaviour authored on some cells; it carries a map position and
// does nothing else.
#include "engine/core/object.h"
#include "foundation/vec2_int.h"

namespace Brask {

class GridComponent : public engine::Behaviour {
 public:
  Vec2Int mapPos;

  void Update() override { (void)transform().childCount(); }
  void OnPress() {}
  void CheckStatus() {}
};

}  // namespace Brask
