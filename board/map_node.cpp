/*
 * Looks up a cell's behaviour through its transform on demand and keeps the reference, so each
 * passability question is put to the behaviour itself.
 */
#include "board/map_node.h"

#include "board/inter_component.h"

Brask::InterComponent* MapNode::GetInterComponent() {
  if (Brask::InterComponent* cached = _interComponent.get()) return cached;
  engine::Transform* t = GridTransform.get();
  Brask::InterComponent* found = t ? t->GetComponent<Brask::InterComponent>() : nullptr;
  _interComponent = found;
  return found;
}

bool MapNode::IsCanPass() {
  Brask::InterComponent* cell = GetInterComponent();
  return cell && cell->IsCanPass();
}
