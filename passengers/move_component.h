#pragma once
// One passenger figure on the board: where it stands, its colour and the
// flags the board reads and writes.
//
// Minimal for now: the board's fields and links. Materials, animation, the
// walk along MovePos and the pool return are completed with the figure.
#include <vector>

#include "engine/object.h"
#include "foundation/vec2_int.h"
#include "passengers/skin_type.h"

namespace Brask {
class InterComponent;
}

class MoveComponent : public engine::Behaviour {
 public:
  Vec2Int MapPos;
  Vec2Int MapPos_Old;
  SkinType skinType = SkinType::None;
  bool CanMove = false;        // outlined: may leave
  bool MoveToCar = false;      // taken by the fill-bus prop
  bool HasGoAway = false;      // already sent off or taken
  bool IsCanOperable = false;  // accepts taps
  std::vector<Vec2Int> MovePos;

  void Init(SkinType colour, bool isSpecial);
  bool IsSpecial() const { return isSpecial_; }
  bool IsGray() const { return isGray_; }
  void SetGray(bool on) { isGray_ = on; }

  // Links passenger and cell both ways; does not test that the cell is free.
  void SetInterPoint(Brask::InterComponent* cell);
  // Empties the linked cell's occupant, then drops the link.
  void LeaveInterPoint();
  Brask::InterComponent* interPoint() const;

  void ShowOutline();
  void HideOutline();
  void DisableGray();

  // Clears the board state and hands the figure back (inactive).
  void ResycleSelf();

  // Takes the nearest cell of the current board as its position.
  void InitPos();

 private:
  engine::Ref<Brask::InterComponent> interPoint_;
  bool isSpecial_ = false;
  bool isGray_ = false;
};
