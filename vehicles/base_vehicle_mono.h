#pragma once
// Base of every vehicle: the reservation list and its need tests.
//
// Minimal for now: the colour, the moving flag and the places the boarding
// test and the fill-bus prop ask about. Boarding walks, seats, doors and
// drive-off come with the vehicles.
#include <vector>

#include "engine/object.h"
#include "passengers/skin_type.h"

class MoveComponent;

class BaseVehicleMono : public engine::Behaviour {
 public:
  SkinType skinType = SkinType::Blue;
  bool IsBusMoving = false;
  int specialCount = 0;

  virtual int Capacity() const { return 3; }
  int PeopleCount() const { return static_cast<int>(_components.size()); }
  bool IsFilled() const { return PeopleCount() >= Capacity(); }
  int curInCarSpecialCount() const { return curInCarSpecialCount_; }

  void Init(int specials) {
    specialCount = specials;
    curInCarSpecialCount_ = 0;
  }
  bool IsNeedSpecialPeople() const;
  bool IsNeedNomralPeople() const;
  // Reserves a place: specials in front of the normal passengers.
  void AddPeopleToCar(MoveComponent* passenger);
  bool Holds(const MoveComponent* passenger) const;

 private:
  std::vector<engine::Ref<MoveComponent>> _components;
  int curInCarSpecialCount_ = 0;
};
