#pragma once
// Small builders for 3D test scenes: the main camera, plain meshes, and
// where a point of the world shows on screen.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

// The camera tagged "MainCamera" at `position`, looking along +z.
inline engine::Camera* MakeMainCamera(engine::Vec3 position = {0, 0, -10}) {
  engine::GameObject* g = engine::GameObject::Create("Main Camera");
  g->SetTag("MainCamera");
  g->transform().SetPosition(position);
  return g->AddComponent<engine::Camera>();
}

// A mesh at pos with a material of its own in one colour.
inline engine::MeshRenderer* MakeMesh(const std::string& name, engine::MeshShape shape, engine::Vec3 pos,
                                      engine::Color color, engine::Vec3 scale = engine::Vec3::One()) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->transform().SetPosition(pos);
  g->transform().SetLocalScale(scale);
  auto* r = g->AddComponent<engine::MeshRenderer>();
  r->SetShape(shape);
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(color);
  r->SetSharedMaterial(m);
  return r;
}

// Where a point of the world shows on screen (engine pixels, y up).
inline engine::Vec2 ScreenPointOf(const engine::Camera& camera, engine::Vec3 world) {
  engine::Vec3 p = camera.WorldToScreenPoint(world);
  return {p.x, p.y};
}
