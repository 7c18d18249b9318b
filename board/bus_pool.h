#pragma once
// A pool of dancer figures: hands out a pooled figure or a new copy of the
// dancer template, and takes figures back inactive under its own object.
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class BusPool : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> dancerTemplate;
  std::vector<engine::Ref<engine::GameObject>> DancerPool;  // a stack: the top is the back

  // The top pooled figure as it is, else a new copy under parent; none when
  // there is no template.
  engine::GameObject* GetPeople(engine::GameObject* parent);
  // Pools the figure (once): under this object, inactive.
  void SetPeople(engine::GameObject* obj);

  void Serialize(engine::FieldVisitor& v) override { engine::Field(v, "dancerTemplate", dancerTemplate); }
};
