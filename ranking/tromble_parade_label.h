#pragma once
// Keeps a label of the menu parade readable at any distance. Its scale grows
// with the square root of its distance to the camera (1 at
// `referenceDistance`), so a far bus's label shrinks on screen half as fast
// as the bus itself, and a near one does not fill the screen.
#include "engine/core/object.h"

class TrombleParadeLabel : public engine::Behaviour {
 public:
  float referenceDistance = 25;
  float minScale = 0.5f;
  float maxScale = 2.5f;

  // The scale for a label this far from the camera.
  float ScaleAt(float distance) const;

  void LateUpdate() override;
  void Serialize(engine::FieldVisitor& v) override;
};
