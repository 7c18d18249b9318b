#pragma once
// Applies the props within their per-level limits.
//
// Minimal for now: the prop tip object the swap booster hides and the
// per-level refresh the level flow asks for. Prop use, limits and counters
// come with the props.
#include "engine/object.h"
#include "engine/serialize.h"
#include "foundation/mono_singleton.h"

class TrombleItemManager : public Mirot_MonoSingleton<TrombleItemManager> {
 public:
  engine::Ref<engine::GameObject> UITip;  // set in the scene

  // A new level: limits and counters shown afresh.
  void InitProBtnTromble() {}

  void Serialize(engine::FieldVisitor& v) override {
    Mirot_MonoSingleton::Serialize(v);
    engine::Field(v, "UITip", UITip);
  }
};
