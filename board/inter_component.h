#pragma once
// The behaviour on every board cell: its map position, whether it is blocked
// (obstacle, door queue) and who stands on it.
#include <cstdint>
#include <functional>

#include "board/grid_type.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "foundation/vec2_int.h"
#include "passengers/move_component.h"

namespace Brask {

class InterComponent : public engine::Behaviour {
 public:
  Vec2Int MapPos;  // (row, column)
  engine::Vec3 forword;
  bool isObstacle = false;
  ::GridType GridType = ::GridType::None;
  int32_t mark = 0;      // 1 while a prop has taken this cell's passenger
  bool IsTroop = false;  // a door's exit cell whose door still queues passengers
  engine::Ref<MoveComponent> playerMoveComponent;  // the occupant

  // No occupant (a destroyed figure counts as none), no door queue, no obstacle.
  bool IsCanPass() const { return !playerMoveComponent && !IsTroop && !isObstacle; }

  // A walk ended on this cell: runs the walk's completion callback, if any.
  void OnReach(MoveComponent* moveComponent, const std::function<void()>& CallBack);

  // A door is releasing a passenger onto this cell: the board in play re-tests
  // the passengers around it.
  void CheakPlayerGrid();

  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;
};

}  // namespace Brask
