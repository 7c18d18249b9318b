#pragma once
// One passenger figure on the board: where it stands, its colour, the flags
// the board reads and writes, and its walk along a board path.
//
// Minimal for now: the board's fields and links, the walk, the refused-tap
// shake and a record of the look and the animation state in place of
// materials and an animator. Skins, pools and the knock-down come with the
// figure.
#include <functional>
#include <vector>

#include "engine/collider.h"
#include "engine/object.h"
#include "foundation/vec2_int.h"
#include "passengers/skin_type.h"

namespace Brask {
class InterComponent;
}

enum class PlayerAnimState { Idle = 0, Run = 1, Sit = 2 };

// Which material the figure shows.
enum class FigureLook { Plain, Outline, Gray };

class MoveComponent : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  Vec2Int MapPos;
  Vec2Int MapPos_Old;
  SkinType skinType = SkinType::None;
  bool CanMove = false;        // outlined: may leave
  bool MoveToCar = false;      // taken by the fill-bus prop
  bool HasGoAway = false;      // already sent off or taken
  bool IsCanOperable = false;  // accepts taps
  std::vector<Vec2Int> MovePos;

  // What the figure shows, in place of its materials and animator.
  FigureLook look = FigureLook::Plain;
  SkinType lookColour = SkinType::None;
  PlayerAnimState animState = PlayerAnimState::Idle;
  int shakeCount = 0;  // refused-tap shakes played

  void Init(SkinType colour, bool isSpecial);
  bool IsSpecial() const { return isSpecial_; }
  bool isGray() const { return isGray_; }
  bool IsGray() const { return isGray_; }
  void SetGray(bool on);

  // Links passenger and cell both ways; does not test that the cell is free.
  void SetInterPoint(Brask::InterComponent* cell);
  // Empties the linked cell's occupant, then drops the link.
  void LeaveInterPoint();
  Brask::InterComponent* interPoint() const;

  void ShowOutline();
  void HideOutline();
  void DisableGray();
  // Unless gray: the plain / the outlined look of the colour.
  void SetSkinMat(SkinType colour);
  void SetOutLineSkinMat(SkinType colour);
  void SetGrayMat();

  void Idle() { animState = PlayerAnimState::Idle; }
  void Run() { animState = PlayerAnimState::Run; }
  void Sit() { animState = PlayerAnimState::Sit; }

  // The figure's own collider (the tap ray hits it).
  engine::Collider* GetCollider();

  // Refused-tap feedback, at most once per 0.5 s of game time.
  void ShakePosition();

  // Asks the current board for the path out and walks it at speed 8.
  void MoveOut(Callback callBack);
  // One step of a walk: to list[index] at `playerMoveDuration` units per second.
  void StartMoving(int index, std::vector<Vec2Int> list, Callback callBack, float playerMoveDuration);

  // Clears the board state and hands the figure back (inactive).
  void ResycleSelf();

  // Takes the nearest cell of the current board as its position.
  void InitPos();

 private:
  engine::Ref<Brask::InterComponent> interPoint_;
  engine::Ref<engine::Collider> collider_;
  bool isSpecial_ = false;
  bool isGray_ = false;
  float _timer = 0;  // game time of the last shake
};
