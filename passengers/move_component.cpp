/*
 * Drives one passenger: its look and animation, its link to a board cell, its walk over a list of
 * cells and its swap for a knocked-down figure. MoveOut asks the map first and hands MovePos to
 * StartMoving; Step then chains one tween per cell until Arrive reports to the cell reached or
 * runs the callback. Looks and animation states are kept in fields as well as sent to the model,
 * and while _isGray is set the plain and outline looks are refused. Init and ResycleSelf clear the
 * same movement flags at the two ends of a use.
 */
#include "passengers/move_component.h"

#include "board/inter_component.h"
#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/core/timer.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_services.h"
#include "foundation/pool_manager.h"
#include "foundation/stack_objects_manager.h"
#include "passengers/hit_component.h"
#include "passengers/player_skin.h"
#include "passengers/tromble_player_anim_component.h"
#include "vehicles/vehicle_interfaces.h"

namespace {

// Null when there is no map manager or it has no current map; the callers handle both cases alike.
Brask::MapComponent* CurrentMap() {
  Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager();
  return manager ? manager->currentMap.get() : nullptr;
}

const engine::Vec3 kStandEuler{9, 90, 0};

}  // namespace

// ---- look and state ----

void MoveComponent::ShowOutline() {
  if (CanMove) return;
  CanMove = true;
  // Cleared before the look is set, because SetOutLineSkinMat returns early while the figure is
  // gray.
  _isGray = false;
  SetOutLineSkinMat(skinType);
}

void MoveComponent::HideOutline() {
  CanMove = false;
  HasGoAway = true;
  SetSkinMat(skinType);
}

void MoveComponent::DisableGray() {
  // Cleared first, which is the difference from HideOutline: there a gray figure keeps its gray
  // look, here it turns plain.
  _isGray = false;
  CanMove = false;
  HasGoAway = true;
  SetSkinMat(skinType);
}

// Switching gray off only lifts the block on other looks; the model is not repainted until one of
// them is set.
void MoveComponent::SetGray(bool on) {
  _isGray = on;
  if (on) SetGrayMat();
}

void MoveComponent::SetSkinMat(SkinType colour) {
  if (_isGray) return;
  look = FigureLook::Plain;
  lookColour = colour;
  if (PlayerSkin* skin = Skin()) skin->SetSkinMat(colour);
}

void MoveComponent::SetOutLineSkinMat(SkinType colour) {
  if (_isGray) return;
  look = FigureLook::Outline;
  lookColour = colour;
  if (PlayerSkin* skin = Skin()) skin->SetOutlineSkinMat(colour);
}

void MoveComponent::SetGrayMat() {
  // lookColour is left alone, so it still names the last plain or outline colour.
  look = FigureLook::Gray;
  if (PlayerSkin* skin = Skin()) skin->SetGrayMat();
}

bool MoveComponent::IsSpecial() const {
  // The model's own flag wins, and the stored value counts only while no PlayerSkin is found:
  // Init(colour, true) on a model whose isSpecial is false still gives false.
  const PlayerSkin* skin = Skin();
  return skin ? skin->isSpecial : special != 0;
}

engine::Collider* MoveComponent::GetCollider() {
  if (!_collider) _collider = GetComponent<engine::Collider>();
  return _collider.get();
}

void MoveComponent::Idle() {
  // Recorded even without an animation component, so the state can be read either way.
  animState = PlayerAnimState::Idle;
  if (auto* anim = playerAnimComponent.get()) anim->ChangeStatesTromble(PlayerAnimState::Idle);
}

void MoveComponent::Run() {
  animState = PlayerAnimState::Run;
  if (auto* anim = playerAnimComponent.get()) anim->ChangeStatesTromble(PlayerAnimState::Run);
}

void MoveComponent::Sit() {
  animState = PlayerAnimState::Sit;
  if (auto* anim = playerAnimComponent.get()) anim->ChangeStatesTromble(PlayerAnimState::Sit);
}

PlayerSkin* MoveComponent::Skin() const {
  // Searched again as long as the handle is empty, so a model attached after CacheComponents ran
  // is still found.
  if (!_playerSkin) _playerSkin = GetComponentInChildren<PlayerSkin>(true);
  return _playerSkin.get();
}

void MoveComponent::CacheComponents() {
  if (_isAwake) return;
  _isAwake = true;
  playerAnimComponent = GetComponent<TromblePlayerAnimComponentusu>();
  _playerSkin = GetComponentInChildren<PlayerSkin>(true);
}

// ---- board link and placement ----

void MoveComponent::SetInterPoint(Brask::InterComponent* inter) {
  // Writes the new cell's side of the link only; clearing the old cell's side is the work of
  // LeaveInterPoint.
  _inter = inter;
  if (inter) inter->playerMoveComponent = this;
}

void MoveComponent::LeaveInterPoint() {
  // The cell's side goes first, since _inter is what leads to it.
  if (Brask::InterComponent* cell = _inter.get()) cell->playerMoveComponent = nullptr;
  _inter = nullptr;
}

Brask::InterComponent* MoveComponent::interPoint() const { return _inter.get(); }

void MoveComponent::InitPos() {
  if (Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager())
    manager->InitPos(this, transform().position());
}

// Without a map manager nothing moves and callBack is not run; TryMoveToTarget reports that case
// as false.
void MoveComponent::MoveToTarget(Brask::InterComponent* target, Action callBack) {
  if (Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager()) manager->DoMove(this, target, callBack);
}

void MoveComponent::MoveToTarget(engine::Vec3 position, Action callBack) {
  if (Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager()) manager->DoMove(this, position, callBack);
}

bool MoveComponent::TryMoveToTarget(Brask::InterComponent* target, Action callBack) {
  Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager();
  return manager && manager->TryDoMove(this, target, callBack);
}

bool MoveComponent::TryMoveToTarget(Vec2Int FinalPos, std::optional<std::stack<Vec2Int, std::vector<Vec2Int>>>& path) {
  Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager();
  Brask::MapComponent* map = manager ? manager->currentMap.get() : nullptr;
  return map && map->TryMoveToTarget(this, FinalPos, path);
}

void MoveComponent::SetPositionAndDir(engine::Vec3 pos, engine::Vec3 /*forward*/) {
  if (Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager()) manager->InitPos(this, pos);
}

// ---- walking ----

void MoveComponent::MoveOut(Action callBack) {
  if (Brask::MapComponent* map = CurrentMap()) map->GetMovablePos(this);
  StartMoving(0, MovePos, std::move(callBack), kWalkSpeed);
}

bool MoveComponent::CheckMovePos() {
  if (Brask::MapComponent* map = CurrentMap()) map->GetMovablePos(this);
  return true;  // MovePos always refers to a list
}

void MoveComponent::StartMoving(int index, const std::vector<Vec2Int>& list, Action callBack,
                                float playerMoveDuration) {
  // The path is copied once and shared by all steps, so a walk under way does not depend on
  // MovePos, which ResycleSelf clears.
  Step(index, std::make_shared<const std::vector<Vec2Int>>(list), std::move(callBack), playerMoveDuration);
}

void MoveComponent::Step(int index, Path list, Action callBack, float speed) {
  if (index < 0 || index >= static_cast<int>(list->size())) {
    // Nothing to walk: the walk ends at once where the passenger stands, so
    // whoever waits for the arrival (a seat, the seats-full check) still hears of it.
    Arrive(callBack);
    return;
  }
  const Vec2Int target = (*list)[static_cast<size_t>(index)];
  Brask::MapComponent* map = CurrentMap();
  MapNode* node = map ? map->Node(target) : nullptr;
  engine::Transform* cell = node ? node->GridTransform.get() : nullptr;
  // Unlike an empty list, a cell missing from the board ends the walk without Arrive, so callBack
  // is not run.
  if (!cell) {
    engine::Log::Errorf("MoveComponent: the walk's cell {} is not on the board; the walk stops", target.ToString());
    return;
  }
  engine::Transform& self = transform();
  const engine::Vec3 origin = cell->position();
  // Only x and z come from the cell; the passenger keeps its own height.
  const engine::Vec3 destination{origin.x, self.position().y, origin.z};
  self.LookAt(origin);
  // SetSpeedBased makes the value a speed, not a time: a cell 2 units away at speed 4 takes 0.5 s.
  // The caller's speed holds for the first leg, kWalkSpeed for the later ones.
  engine::DOMove(self, destination, speed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, index, list, target, callBack = std::move(callBack)]() mutable {
        // Moved on only once the cell is reached, so Arrive finds the cell the walk ended on. With
        // three cells, indexes 0 and 1 continue and 2 arrives.
        MapPos = target;
        if (index + 1 <= static_cast<int>(list->size()) - 1) {
          Step(index + 1, std::move(list), std::move(callBack), kWalkSpeed);
          return;
        }
        Arrive(callBack);
      });
}

void MoveComponent::Arrive(const Action& callBack) {
  Brask::MapComponent* board = CurrentMap();
  // When the cell has an InterComponent, the callback is handed to its OnReach and not run here;
  // otherwise it runs directly.
  MapNode* last = board ? board->Node(MapPos) : nullptr;
  if (Brask::InterComponent* inter = last ? last->GetInterComponent() : nullptr)
    inter->OnReach(this, callBack);
  else if (callBack)
    callBack();
}

// ---- feedback ----

void MoveComponent::ShakePosition() {
  const float now = engine::World::Get().time().time();
  // A call that comes too early leaves _timer unchanged, so rapid calls cannot keep putting off
  // the next shake.
  if (now - _timer < kShakeInterval) return;
  _timer = now;
  ++shakeCount;

  engine::Transform& self = transform();
  // The old tween is stopped and the standing angles restored first; a punch starts from the
  // current rotation, so a shake cut short would otherwise leave its tilt in the next one.
  engine::KillTweens(&self);
  self.SetLocalEulerAngles(kStandEuler);
  engine::DOPunchRotation(self, kStandEuler, 0.5f, 10, 1).SetEase(engine::Ease::OutBounce);

  if (StackObjectBehaviour* emoji = StackObjectsManager::Instance()->GetNewObject(StackObjectType::Emjoy)) {
    emoji->transform().SetPosition(self.position() + engine::Vec3{0, 3, 0});
    emoji->PlayEffect();
  }
  GameServices::GetVibrate().Vibrate(HapticType::HeavyImpact, -1);
}

void MoveComponent::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("AirWall")) return;
  // The door is looked for on the wall's parent, not on the wall; a wall without a parent or door
  // is ignored.
  engine::GameObject* holder = other.gameObject().parent();
  if (IVehicleDoor* door = holder ? holder->GetComponent<IVehicleDoor>() : nullptr) door->OpenDoor();
}

// ---- knock-down and life cycle ----

void MoveComponent::DoHit() {
  PoolManager* pool = PoolManager::Instance();
  engine::Transform* seat = transform().parent();
  engine::GameObject* hit = pool ? pool->GetHitPeople(seat) : nullptr;
  // Checked before the passenger is touched, so without a figure it stays visible in its seat.
  if (!hit) {
    engine::Log::Error("MoveComponent.DoHit: no knocked-down figure to swap in");
    return;
  }
  hit->SetActive(true);
  if (HitComponent* hc = hit->GetComponent<HitComponent>()) {
    hc->rid = hit->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = hc->rid.get()) {
      body->useGravity = true;
      hc->ChangeColor(skinType);
      body->velocity = {};
      // Frozen, the body stays where the lines below put it; 0.1 s later the timer frees it to
      // fall and be thrown, if it still exists.
      body->constraints = engine::RigidbodyConstraints::FreezeAll;
      engine::Ref<engine::Rigidbody> held = body;
      engine::After(hc, 0.1f, [held] {
        if (engine::Rigidbody* b = held.get()) b->constraints = engine::RigidbodyConstraints::None;
      });
    } else {
      hc->ChangeColor(skinType);
    }
  }
  // The root is zeroed under its parent, and the passenger's own offset and turn go to child 0,
  // the model, so the figure takes over the passenger's pose.
  engine::Transform& root = hit->transform();
  root.SetLocalPosition({});
  root.SetLocalRotation(engine::Quat::Identity());
  if (engine::Transform* body = root.GetChild(0)) {
    body->SetLocalPosition(transform().localPosition());
    body->SetLocalRotation(transform().localRotation());
  }
  gameObject().SetActive(false);
}

void MoveComponent::Init() {
  CanMove = false;
  MoveToCar = false;
  HasGoAway = false;
  CacheComponents();
  if (PlayerSkin* skin = Skin()) skin->Init();
}

void MoveComponent::Init(SkinType colour, bool isSpecial) {
  Init();
  // The colour is only stored here; a look call such as SetSkinMat sends it to the model.
  skinType = colour;
  special = isSpecial ? 1 : 0;
}

void MoveComponent::ResycleSelf() {
  // Comes first: a walk left running would step on to its next cell and report an arrival for a
  // passenger already back in the pool.
  engine::KillTweens(&transform());
  CanMove = false;
  MoveToCar = false;
  HasGoAway = false;
  MapPos = {0, 0};
  MapPos_Old = {0, 0};
  if (PoolManager* pool = PoolManager::Instance()) pool->SetPeople(&gameObject());
  else gameObject().SetActive(false);  // a scene without pools (board tools): just hide it
  MovePos.clear();
}
