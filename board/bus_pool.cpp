/*
 * Recycles dancer figures through a stack, so the figure returned last is handed out first.
 */
#include "board/bus_pool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/assets/template.h"

engine::GameObject* BusPool::GetPeople(engine::GameObject* parent) {
  while (!DancerPool.empty()) {
    engine::Ref<engine::GameObject> top = DancerPool.back();
    DancerPool.pop_back();
    if (top) return top.get();  // a pooled figure destroyed meanwhile is dropped
  }
  if (!dancerTemplate) {
    engine::Log::Error("BusPool: 没有舞者模板");
    return nullptr;
  }
  return engine::Instantiate(*dancerTemplate, parent);
}

void BusPool::SetPeople(engine::GameObject* obj) {
  if (!obj) return;
  // A figure pooled twice would later be handed to two callers, so a second return of the same
  // object changes nothing.
  if (std::any_of(DancerPool.begin(), DancerPool.end(), [obj](const auto& r) { return r.get() == obj; })) return;
  obj->SetParent(&gameObject());
  DancerPool.push_back(obj);
  obj->SetActive(false);
}
