#pragma once
// An endless breathing scale for a button or picture.
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Mirot_Tools {

class Mirot_UIBreath : public engine::Behaviour {
 public:
  float startScale = 0.9f;
  float endScale = 1.1f;
  float breathDuration = 1;

  void Start() override { Breath(); }
  // Scales from the present scale to endScale and back, without end.
  void Breath();
  // The running animation (completing it from outside settles the scale).
  const engine::Tween& breathTween() const { return tween_; }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Tween tween_;
};

}  // namespace Mirot_Tools
