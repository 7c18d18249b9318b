#pragma once
// A brick of a level layout, used while authoring levels by hand: shows its
// kind through one of three materials and stands at its (column, row).
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/assets/serialize.h"
#include "foundation/vec2_int.h"

enum class BrickType : int32_t { None = 0, Obstacle = 1, Special = 2 };

class BrickView : public engine::Behaviour {
 public:
  BrickType brickType = BrickType::None;
  std::array<std::shared_ptr<engine::Material>, 3> materials;  // None, Obstacle, Special
  Vec2Int pos;                                                  // column, row

  // Run whenever a value is edited: the renderer shows the kind's material.
  void OnValidate();
  // Stands at (column x space, 0, row x space) under its parent.
  void Init(float space);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::MeshRenderer* Renderer();
  engine::Ref<engine::MeshRenderer> _meshRenderer;
};
