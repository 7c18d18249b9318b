#pragma once
// The head and right-hand bandages of a seated figure, shown on a passenger
// that boards from the waiting area.
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "vehicles/vehicle_type.h"

class TrombleEquipComponent : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> headBengdai;
  engine::Ref<engine::GameObject> rightHandBengdai;

  // Head bandage on; the right hand too unless the figure rides a magic carpet.
  void Show(VehicleType type);
  void Hide();

  void Awake() override { Hide(); }
  void Serialize(engine::FieldVisitor& v) override;
};
