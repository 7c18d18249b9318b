#pragma once
// A knocked-down figure: a pooled rag-doll that stands in for a seated
// passenger when the hit car clears the seats, is thrown by the car's first
// contact and goes back to its pool 2 s later.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "passengers/player_skin.h"
#include "passengers/skin_type.h"

class HitComponent : public engine::Behaviour, public engine::CollisionListener {
 public:
  static constexpr float kResetDelay = 2.0f;

  engine::Ref<engine::Rigidbody> rid;
  engine::Ref<PlayerSkin> playerSkin;  // on child 0, the model
  engine::Vec3 HitVelocity{0, 6, -8};  // impulse of the car's strike, world axes

  void ChangeColor(SkinType skinType);
  // False when the model under child 0 has no PlayerSkin (an error line says so).
  bool SetSkinMat(SkinType skinType);
  void ResetHit();
  bool hasHit() const { return hasHit_; }

  void OnEnable() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  bool hasHit_ = false;
  bool ridSet_ = false;
};
