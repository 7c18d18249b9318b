#pragma once
// Base of the doors that hold queues of passengers next to the board.
//
// Minimal for now: what the board's clearing asks of every door. The queue,
// the release and the door kinds come with the doors.
#include "engine/object.h"

class BaseDoorBehaviour : public engine::Behaviour {
 public:
  // Returns every figure the door holds to its pool (only the bridge door holds any).
  virtual void ResycleAllPeople() {}
};
