/*
 * Runs an endless back-and-forth scale from Start. The tween begins at the present scale;
 * startScale is read only when the tween is completed from outside.
 */
#include "foundation/ui_breath.h"

#include "engine/assets/serialize.h"
#include "engine/tween/tween_transform.h"

namespace Mirot_Tools {

void Mirot_UIBreath::Breath() {
  // The completion callback may outlive the behaviour, so it holds a Ref and checks it.
  engine::Ref<Mirot_UIBreath> self = this;
  tween_ = engine::DOScale(transform(), engine::Vec3{endScale, endScale, endScale}, breathDuration);
  tween_.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).OnComplete([self] {
    if (Mirot_UIBreath* b = self.get()) b->transform().SetLocalScale({b->startScale, b->startScale, 1});
  });
}

void Mirot_UIBreath::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "startScale", startScale);
  engine::Field(v, "endScale", endScale);
  engine::Field(v, "breathDuration", breathDuration);
}

}  // namespace Mirot_Tools
