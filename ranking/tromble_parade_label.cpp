/*
 * Each late update turns the distance to the main camera into one uniform local scale.
 */
#include "ranking/tromble_parade_label.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/serialize.h"
#include "engine/render/camera.h"

// With the defaults, distance 100 gives sqrt(100 / 25) = 2, 400 gives 4 cut to 2.5, and 0 is
// raised to 0.5.
float TrombleParadeLabel::ScaleAt(float distance) const {
  if (referenceDistance <= 0) return 1;
  return std::clamp(std::sqrt(std::max(distance, 0.0f) / referenceDistance), minScale, maxScale);
}

void TrombleParadeLabel::LateUpdate() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float s = ScaleAt(engine::Vec3::Distance(transform().position(), camera->transform().position()));
  transform().SetLocalScale({s, s, s});
}

void TrombleParadeLabel::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "referenceDistance", referenceDistance);
  engine::Field(v, "minScale", minScale);
  engine::Field(v, "maxScale", maxScale);
}
