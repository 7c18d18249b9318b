#include "passengers/skin_manager.h"

#include "engine/collider.h"
#include "passengers/move_component.h"

engine::GameObject* SkinManager::CreatePeople(SkinType colour, engine::Transform* parent, bool isSpecial,
                                               bool isGray) {
  engine::GameObject* figure = engine::GameObject::Create("Player", parent ? &parent->gameObject() : nullptr);
  figure->SetTag("Player");
  // The tap ray finds the figure through its own trigger collider.
  auto* body = figure->AddComponent<engine::BoxCollider>();
  body->isTrigger = true;
  body->size = {0.6f, 1.6f, 0.6f};
  body->center = {0, 0.8f, 0};
  auto* mc = figure->AddComponent<MoveComponent>();
  mc->Init(colour, isSpecial);
  mc->GetCollider()->SetEnabled(true);
  mc->IsCanOperable = true;
  mc->InitPos();
  ++SkinCount[colour];
  if (isGray)
    mc->SetGray(true);
  else
    mc->SetSkinMat(colour);
  return figure;
}
