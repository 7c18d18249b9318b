/*
 * Shows a brick's kind through its renderer's material and places it by its grid position.
 */
#include "board/brick_view.h"

#include "board/point_fields.h"

engine::MeshRenderer* BrickView::Renderer() {
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  return _meshRenderer.get();
}

void BrickView::OnValidate() {
  engine::MeshRenderer* r = Renderer();
  if (!r) return;
  size_t slot = 0;
  if (brickType == BrickType::Obstacle) slot = 1;
  if (brickType == BrickType::Special) slot = 2;
  r->SetSharedMaterial(materials[slot]);
}

void BrickView::Init(float space) {
  // The row runs along z: pos (2, 3) with space 1.5 gives (3, 0, 4.5).
  transform().SetLocalPosition({static_cast<float>(pos.x) * space, 0, static_cast<float>(pos.y) * space});
}

void BrickView::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "brickType", brickType);
  FieldPoint(v, "pos", pos);
}
