#include "passengers/skin_manager.h"

#include "passengers/move_component.h"

engine::GameObject* SkinManager::CreatePeople(SkinType colour, engine::Transform* parent, bool isSpecial,
                                               bool isGray) {
  engine::GameObject* figure = engine::GameObject::Create("Player", parent ? &parent->gameObject() : nullptr);
  figure->SetTag("Player");
  auto* mc = figure->AddComponent<MoveComponent>();
  mc->Init(colour, isSpecial);
  mc->IsCanOperable = true;
  mc->InitPos();
  ++SkinCount[colour];
  mc->SetGray(isGray);
  return figure;
}
