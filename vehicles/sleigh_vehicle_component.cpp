/*
 * Gives the sleigh its own move in place of the base one, with dogs and snow switched on at the
 * start and off at the arrival. Init brings both back to rest, which also covers a sleigh reused
 * after an unfinished move.
 */
#include "vehicles/sleigh_vehicle_component.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_transform.h"
#include "passengers/skin_manager.h"

void SleighVehicleComponent::PlayDogs(const char* state) {
  if (engine::Animator* dogs = dogAnimator.get()) dogs->Play(state);
}

void SleighVehicleComponent::Init(int count) {
  BaseBusComponent::Init(count);
  PlayDogs(kDogsIdle);
  SetTailEffects(false);
}

void SleighVehicleComponent::SetTailEffects(bool isEnable) {
  for (auto& tail : tailEffects)
    if (engine::ParticleSystem* t = tail.get()) {
      if (isEnable) t->Play();
      else t->Stop();
    }
}

void SleighVehicleComponent::DriveMove(engine::Vec3 position, float duration, Callback callBack) {
  SetTailEffects(true);
  PlayDogs(kDogsRun);
  engine::Ref<SleighVehicleComponent> self(this);
  // OutBack runs past position and comes back to it, and OnComplete fires after that return.
  engine::DOMove(transform(), position, duration)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, callBack = std::move(callBack)] {
        // Dogs and snow come to rest before callBack, so a drive started from it keeps both
        // running. callBack runs even if the sleigh is gone.
        if (SleighVehicleComponent* sleigh = self.get()) {
          sleigh->PlayDogs(kDogsIdle);
          sleigh->SetTailEffects(false);
        }
        if (callBack) callBack();
      });
}

void SleighVehicleComponent::ChangeColor(SkinType colour) {
  SkinManager* skins = SkinManager::Instance();
  if (!skins) return;
  skins->ChangeBus(static_cast<int>(colour), 0, Raw(seatRenders));
  skins->ChangeBus(static_cast<int>(colour), 0, Raw(dogBackRenderers));
}

void SleighVehicleComponent::Serialize(engine::FieldVisitor& v) {
  BaseBusComponent::Serialize(v);
  engine::Field(v, "tailEffects", tailEffects);
  engine::Field(v, "dogAnimator", dogAnimator);
  engine::Field(v, "dogBackRenderers", dogBackRenderers);
}
