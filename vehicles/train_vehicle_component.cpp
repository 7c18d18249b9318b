/*
 * Moves the train with a linear tween of its own, trail on for the way, and slides its door. The
 * door closes when a passenger reaches the train; opening is left to whoever holds it as an
 * IVehicleDoor.
 */
#include "vehicles/train_vehicle_component.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "passengers/skin_manager.h"

void TrainVehicleComponent::DriveMove(engine::Vec3 position, float duration, Callback callBack) {
  if (engine::ParticleSystem* trail = trailEffect.get()) trail->Play();
  engine::Ref<TrainVehicleComponent> self(this);
  engine::DOMove(transform(), position, duration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, callBack = std::move(callBack)] {
        // The trail is looked up through the train's Ref, so a train destroyed on the way is
        // skipped while callBack still runs. It stops first, so a drive started from callBack
        // keeps its trail.
        if (TrainVehicleComponent* train = self.get())
          if (engine::ParticleSystem* trail = train->trailEffect.get()) trail->Stop();
        if (callBack) callBack();
      });
}

void TrainVehicleComponent::OnReachTarget(int index, bool isSpecial) {
  // The door starts to close before the base handles the passenger, and nothing waits for its 0.3
  // seconds.
  CloseDoor();
  BaseBusComponent::OnReachTarget(index, isSpecial);
}

void TrainVehicleComponent::ChangeColor(SkinType colour) {
  if (SkinManager* skins = SkinManager::Instance()) skins->ChangeBus(static_cast<int>(colour), 0, Raw(renderers));
}

void TrainVehicleComponent::OpenDoor() {
  if (engine::Transform* door = autoDoorTran.get()) engine::DOLocalMoveX(*door, kDoorOpenX, kDoorOpenDuration);
}

void TrainVehicleComponent::CloseDoor() {
  if (engine::Transform* door = autoDoorTran.get()) engine::DOLocalMoveX(*door, kDoorClosedX, kDoorCloseDuration);
}

void TrainVehicleComponent::Serialize(engine::FieldVisitor& v) {
  BaseBusComponent::Serialize(v);
  engine::Field(v, "renderers", renderers);
  engine::Field(v, "trailEffect", trailEffect);
  engine::Field(v, "autoDoorTran", autoDoorTran);
}
