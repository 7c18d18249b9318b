#pragma once
// One walking passenger figure, from the moment the pool hands it out until
// it goes back: its board cell, colour and state flags, its look (plain,
// outlined, gray), its walk along a board path, the shake of a refused tap,
// the swap for a knocked-down figure and the return to the pool.
#include <functional>
#include <memory>
#include <optional>
#include <stack>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "foundation/vec2_int.h"
#include "passengers/skin_type.h"
#include "passengers/tromble_player_anim_component.h"

namespace Brask {
class InterComponent;
}
class PlayerSkin;

// Which look the figure shows, kept beside its materials for tools and tests.
enum class FigureLook { Plain, Outline, Gray };

class MoveComponent : public engine::Behaviour, public engine::CollisionListener {
 public:
  using Action = std::function<void()>;
  static constexpr float kWalkSpeed = 8;       // world units per second
  static constexpr float kShakeInterval = 0.5f;  // seconds of game time between refusal shakes

  Vec2Int MapPos;      // (row, column): the cell stood on, or the last reached on a walk
  Vec2Int MapPos_Old;  // the cell recorded when placed or swapped
  SkinType skinType = SkinType::None;
  int special = 0;             // 1 for a passenger created as special
  bool CanMove = false;        // outlined: may leave
  bool HasGoAway = false;      // already sent off or taken
  bool MoveToCar = false;      // taken by the fill-bus prop
  bool IsCanOperable = false;  // accepts taps
  engine::Ref<TromblePlayerAnimComponentusu> playerAnimComponent;
  std::vector<Vec2Int> MovePos;  // the path to the exit row, first step first

  // What the figure shows, readable without its renderers.
  FigureLook look = FigureLook::Plain;
  SkinType lookColour = SkinType::None;
  PlayerAnimState animState = PlayerAnimState::Idle;
  int shakeCount = 0;  // refusal shakes played

  // ---- look and state ----
  void ShowOutline();
  void HideOutline();
  void DisableGray();
  // On: the gray look (kept until outlined or DisableGray). Off: only the flag.
  void SetGray(bool on = true);
  void SetSkinMat(SkinType colour);
  void SetOutLineSkinMat(SkinType colour);
  void SetGrayMat();
  bool isGray() const { return _isGray; }
  bool IsGray() const { return _isGray; }
  // The model's own flag (its PlayerSkin); a figure without a model goes by `special`.
  bool IsSpecial() const;
  engine::Collider* GetCollider();
  void Idle();
  void Run();
  void Sit();

  // ---- board link and placement ----
  // Links passenger and cell both ways; does not test that the cell is free.
  void SetInterPoint(Brask::InterComponent* inter);
  // Empties the linked cell's occupant, then drops the link.
  void LeaveInterPoint();
  Brask::InterComponent* interPoint() const;
  // Takes the nearest cell of the current board as its position.
  void InitPos();
  void SetPositionAndDir(engine::Vec3 pos, engine::Vec3 forward);

  // ---- walking ----
  // Asks the board for the path to the exit row and walks it at speed 8.
  void MoveOut(Action callBack);
  // One step to list[index] at playerMoveDuration units per second; later
  // steps run at 8. An index past the end does nothing.
  void StartMoving(int index, const std::vector<Vec2Int>& list, Action callBack, float playerMoveDuration);
  bool CheckMovePos();
  // Walks through the map manager to a cell or to the cell nearest a position
  // (Try: an immediate search, false when there is no way).
  void MoveToTarget(Brask::InterComponent* target, Action callBack);
  void MoveToTarget(engine::Vec3 position, Action callBack);
  bool TryMoveToTarget(Brask::InterComponent* target, Action callBack);
  // The current board's path to FinalPos, without walking it.
  bool TryMoveToTarget(Vec2Int FinalPos, std::optional<std::stack<Vec2Int, std::vector<Vec2Int>>>& path);

  // ---- feedback, knock-down, life cycle ----
  void ShakePosition();
  void DoHit();
  void Init();
  // Init with the colour and the special flag (figures made without the skin manager).
  void Init(SkinType colour, bool isSpecial);
  void ResycleSelf();

  void Awake() override { CacheComponents(); }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  using Path = std::shared_ptr<const std::vector<Vec2Int>>;
  void CacheComponents();
  void Step(int index, Path list, Action callBack, float speed);
  // The walk's end on the cell it stands on.
  void Arrive(const Action& callBack);
  PlayerSkin* Skin() const;

  bool _isGray = false;
  bool _isAwake = false;
  engine::Ref<engine::Collider> _collider;
  mutable engine::Ref<PlayerSkin> _playerSkin;
  engine::Ref<Brask::InterComponent> _inter;
  float _timer = 0;
  float _offsetY = 10;
  engine::Vec3 _vector3;
};
