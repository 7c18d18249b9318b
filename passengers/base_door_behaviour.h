#pragma once
// Base of the doors that hold queues of passengers next to the board.
//
// Minimal for now: what the board asks of every door (clearing, and giving a
// passenger away to the fill-bus prop). The queue, the release and the door
// kinds come with the doors.
#include "engine/object.h"

class MoveComponent;

class BaseDoorBehaviour : public engine::Behaviour {
 public:
  // Returns every figure the door holds to its pool (only the bridge door holds any).
  virtual void ResycleAllPeople() {}
  // Gives away one queued passenger of colour code `code`; none when the
  // queue holds no such code.
  virtual MoveComponent* GetFlyPeople(int code) { return nullptr; }
};
