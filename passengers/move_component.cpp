#include "passengers/move_component.h"

#include <memory>

#include "board/inter_component.h"
#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/log.h"
#include "engine/tween_transform.h"
#include "foundation/game_services.h"

namespace {

Brask::MapComponent* CurrentMap() {
  Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager();
  return manager ? manager->currentMap.get() : nullptr;
}

}  // namespace

void MoveComponent::Init(SkinType colour, bool isSpecial) {
  CanMove = false;
  MoveToCar = false;
  HasGoAway = false;
  skinType = colour;
  isSpecial_ = isSpecial;
}

void MoveComponent::SetGray(bool on) {
  isGray_ = on;
  if (on) SetGrayMat();
}

void MoveComponent::SetInterPoint(Brask::InterComponent* cell) {
  interPoint_ = cell;
  if (cell) cell->playerMoveComponent = this;
}

void MoveComponent::LeaveInterPoint() {
  if (Brask::InterComponent* cell = interPoint_.get()) cell->playerMoveComponent = nullptr;
  interPoint_ = nullptr;
}

Brask::InterComponent* MoveComponent::interPoint() const { return interPoint_.get(); }

void MoveComponent::ShowOutline() {
  if (CanMove) return;
  CanMove = true;
  isGray_ = false;
  SetOutLineSkinMat(skinType);
}

void MoveComponent::HideOutline() {
  CanMove = false;
  HasGoAway = true;
  SetSkinMat(skinType);
}

void MoveComponent::DisableGray() {
  isGray_ = false;
  CanMove = false;
  HasGoAway = true;
  SetSkinMat(skinType);
}

void MoveComponent::SetSkinMat(SkinType colour) {
  if (isGray_) return;
  look = FigureLook::Plain;
  lookColour = colour;
}

void MoveComponent::SetOutLineSkinMat(SkinType colour) {
  if (isGray_) return;
  look = FigureLook::Outline;
  lookColour = colour;
}

void MoveComponent::SetGrayMat() { look = FigureLook::Gray; }

engine::Collider* MoveComponent::GetCollider() {
  if (!collider_) collider_ = GetComponent<engine::Collider>();
  return collider_.get();
}

void MoveComponent::ShakePosition() {
  const float now = engine::World::Get().time().time();
  if (now - _timer < 0.5f) return;
  _timer = now;
  ++shakeCount;
  engine::KillTweens(&transform());
  transform().SetLocalEulerAngles({9, 90, 0});
  engine::DOPunchRotation(transform(), {9, 90, 0}, 0.5f, 10, 1).SetEase(engine::Ease::OutBounce);
  GameServices::GetVibrate().Vibrate(HapticType::HeavyImpact, -1);
}

void MoveComponent::MoveOut(Callback callBack) {
  if (Brask::MapComponent* map = CurrentMap()) map->GetMovablePos(this);
  StartMoving(0, MovePos, std::move(callBack), 8);
}

void MoveComponent::StartMoving(int index, std::vector<Vec2Int> list, Callback callBack, float playerMoveDuration) {
  Brask::MapComponent* map = CurrentMap();
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Errorf("MoveComponent: no cell {} on a path of {}", index, list.size());
    return;
  }
  MapNode* node = map ? map->Node(list[static_cast<size_t>(index)]) : nullptr;
  engine::Transform* cell = node ? node->GridTransform.get() : nullptr;
  if (!cell) {
    engine::Log::Errorf("MoveComponent: path cell {} is not on the board", list[static_cast<size_t>(index)].ToString());
    return;
  }
  const engine::Vec3 to = cell->position();
  transform().LookAt(to);
  const engine::Vec3 dest{to.x, transform().position().y, to.z};
  engine::Ref<MoveComponent> self(this);
  auto path = std::make_shared<std::vector<Vec2Int>>(std::move(list));
  engine::DOMove(transform(), dest, playerMoveDuration)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, path, index, cb = std::move(callBack)]() {
        MoveComponent* me = self.get();
        if (!me) return;
        me->MapPos = (*path)[static_cast<size_t>(index)];
        if (index + 1 <= static_cast<int>(path->size()) - 1) {
          me->StartMoving(index + 1, *path, cb, 8);
          return;
        }
        Brask::MapComponent* board = CurrentMap();
        MapNode* last = board ? board->Node(me->MapPos) : nullptr;
        if (Brask::InterComponent* inter = last ? last->GetInterComponent() : nullptr) inter->OnReach(me, cb);
      });
}

void MoveComponent::ResycleSelf() {
  engine::KillTweens(&transform());
  CanMove = false;
  MoveToCar = false;
  HasGoAway = false;
  MapPos = {0, 0};
  MapPos_Old = {0, 0};
  gameObject().SetActive(false);
  MovePos.clear();
}

void MoveComponent::InitPos() {
  if (Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager())
    manager->InitPos(this, transform().position());
}
