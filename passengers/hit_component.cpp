/*
 * Runs one throw of a knocked-down figure: the model gets its colour, the first touch by an
 * "ItemBus" collider gives the body one impulse, and the timer started there stills the body and
 * hands the object to the pool. hasHit_ is set from touch to reset, so further contacts in between
 * add no force.
 */
#include "passengers/hit_component.h"

#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "foundation/game_services.h"
#include "foundation/pool_manager.h"

void HitComponent::OnEnable() {
  // Looked up on the first enable only; a later one keeps rid as it is, even when it was set from
  // outside.
  if (ridSet_) return;
  ridSet_ = true;
  rid = GetComponent<engine::Rigidbody>();
}

bool HitComponent::SetSkinMat(SkinType skinType) {
  engine::GameObject* model = gameObject().GetChild(0);
  playerSkin = model ? model->GetComponent<PlayerSkin>() : nullptr;
  PlayerSkin* skin = playerSkin.get();
  if (!skin) {
    engine::Log::Errorf("HitComponent: \"{}\" has no PlayerSkin on its child 0", gameObject().name());
    return false;
  }
  skin->Init();
  skin->SetSkinMat(skinType);
  return true;
}

void HitComponent::ChangeColor(SkinType skinType) {
  if (!SetSkinMat(skinType))
    engine::Log::Errorf("HitComponent.ChangeColor: {} not applied", SkinTypeName(skinType));
}

void HitComponent::OnCollisionEnter(const engine::Collision& c) {
  engine::Log::Info("碰撞");
  if (hasHit_ || c.tag != "ItemBus") return;
  engine::Log::Info("碰撞击飞");
  if (engine::Rigidbody* body = rid.get()) body->AddForce(HitVelocity, engine::ForceMode::Impulse);
  hasHit_ = true;
  engine::After(this, kResetDelay, [this] { ResetHit(); });
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
}

void HitComponent::ResetHit() {
  if (engine::Rigidbody* body = rid.get()) {
    body->useGravity = false;
    body->velocity = {};
  }
  // Cleared before the object goes back, so its next use can be struck again.
  hasHit_ = false;
  gameObject().SetActive(false);
  if (PoolManager* pool = PoolManager::Instance()) pool->SetHitPeople(&gameObject());
}

void HitComponent::Serialize(engine::FieldVisitor& v) { engine::Field(v, "HitVelocity", HitVelocity); }
