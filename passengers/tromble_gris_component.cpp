/*
 * Tracks one passenger from being sent to a seat until it leaves, keeping the seat and the row's
 * registration list in step. AddToGrTrombleid has to come before MoveToTargetTromble, because an
 * arrival only counts for the passenger that moveComp holds. The taken flag is separate: the row
 * manager sets it, and registering a passenger does not.
 */
#include "passengers/tromble_gris_component.h"

#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"

namespace {

const engine::Vec3 kSeatedEuler{9, 90, 0};
constexpr float kTurnDuration = 0.3f;

}  // namespace

bool TrombleGrisComponent::AddToGrTrombleid(MoveComponent* moveComponent) {
  if (moveComp || !moveComponent) return false;
  _isArrived = false;
  if (TrombleGridManager* row = TrombleGridManager::Instance()) row->AddPeoplTrombleeToGrids(moveComponent);
  moveComp = moveComponent;
  return true;
}

void TrombleGrisComponent::LeavePlayerTromble() {
  hasPlayerEnter = false;
  // The passenger is unregistered before moveComp is cleared, since the pointer is needed to find
  // it in the row's list.
  if (MoveComponent* p = moveComp.get())
    if (TrombleGridManager* row = TrombleGridManager::Instance()) row->RemovePeopleFromGridTromble(p);
  moveComp = nullptr;
  _isArrived = false;
}

void TrombleGrisComponent::RemoveGridTromble(MoveComponent* moveComponent) {
  // Any passenger other than the one held is ignored. hasPlayerEnter stays set, so
  // MoveToGridTromble keeps passing over the seat until the flag is cleared.
  if (!moveComponent || moveComp.get() != moveComponent) return;
  moveComp = nullptr;
  _isArrived = false;
  if (TrombleGridManager* row = TrombleGridManager::Instance()) row->RemovePeopleFromGridTromble(moveComponent);
}

void TrombleGrisComponent::MoveToTargetTromble(MoveComponent* moveComponent, Callback callBack) {
  if (!moveComponent) return;
  engine::Transform& walker = moveComponent->transform();
  const engine::Vec3 seatAt = transform().position();
  walker.LookAt(seatAt);
  // Stops any tween still running on the figure, so that it does not compete with the new walk for
  // the position.
  engine::KillTweens(&walker);
  TrombleGridManager* row = TrombleGridManager::Instance();
  // Read at the start of the walk and compared again on arrival: if the row was full at 5 and one
  // passenger boarded meanwhile, the count is 4 and the input opens.
  const bool wasFilled = row && row->IsFilled();

  engine::Ref<TrombleGrisComponent> self(this);
  engine::Ref<MoveComponent> who(moveComponent);
  // Speed-based, so the time follows the distance: 10 units at speed 5 take 2 seconds.
  engine::DOMove(walker, seatAt + engine::Vec3{0, kSeatRaise, 0}, speed)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, who, wasFilled, callBack = std::move(callBack)] {
        TrombleGrisComponent* seat = self.get();
        MoveComponent* p = who.get();
        if (!seat || !p) return;
        p->Idle();
        engine::DOLocalRotate(p->transform(), kSeatedEuler, kTurnDuration);
        // Only the passenger the seat still holds counts as arrived.
        if (seat->moveComp.get() == p) seat->_isArrived = true;
        if (callBack) callBack();
        // Read after callBack, which may itself have boarded passengers and freed places.
        TrombleGridManager* grid = TrombleGridManager::Instance();
        if (wasFilled && grid && !grid->IsFilled()) grid->SetBoardInput(true);
      });
}

void TrombleGrisComponent::ShowBaseLook(bool on) {
  if (engine::Renderer* r = GetComponent<engine::Renderer>()) r->SetEnabled(on);
}

void TrombleGrisComponent::ShowExtraLook(bool on) {
  if (engine::GameObject* look = gameObject().GetChild(0)) look->SetActive(on);
}

// Only the speed is stored; the passenger and the taken and arrived flags are run-time state.
void TrombleGrisComponent::Serialize(engine::FieldVisitor& v) { engine::Field(v, "speed", speed); }
