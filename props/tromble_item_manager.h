#pragma once
// Applies the props within their per-level limits.
//
// Minimal for now: the prop tip object the swap booster hides, and the
// per-level use counters and maxima the seat row resets and the bus queue's
// prop buttons read. Prop use and the counter labels come with the props.
#include "engine/object.h"
#include "engine/serialize.h"
#include "foundation/mono_singleton.h"

class TrombleItemManager : public Mirot_MonoSingleton<TrombleItemManager> {
 public:
  engine::Ref<engine::GameObject> UITip;  // set in the scene
  int useItemCount = 0;                   // fill-bus uses in this level
  int AddGridCount = 0;                   // add-seat uses (offered or bought) in this level
  int maxAddGridCount = 2;
  int maxBusGoCount = 2;
  int maxCleanCount = 2;

  // A new level: limits and counters shown afresh.
  void InitProBtnTromble() {}

  void Serialize(engine::FieldVisitor& v) override {
    Mirot_MonoSingleton::Serialize(v);
    engine::Field(v, "UITip", UITip);
  }
};
