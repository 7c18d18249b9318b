#pragma once
// Base of the doors that hold queues of passengers next to the board.
//
// Minimal for now: the queue the level generator fills and the bus plan
// reads, and what the board asks of every door (clearing, and giving a
// passenger away to the fill-bus prop). The release and the door kinds come
// with the doors.
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/serialize.h"
#include "foundation/vec2_int.h"

namespace Orlen {
class LevelDataMap;
}

class MoveComponent;

class BaseDoorBehaviour : public engine::Behaviour {
 public:
  int32_t peopleCount = 10;     // colours drawn at every level load
  Vec2Int TP;                   // the queue cell: x = column, y = row
  std::vector<int32_t> people;  // queued colour codes 1..6, head first
  int32_t mark = -1;            // -1 until the plan's final count; then the counted head entries
  bool _isFirst = true;         // no passenger released yet
  engine::Ref<Orlen::LevelDataMap> dataMap;

  // Draws peopleCount colours from the level's bag (an empty bag adds
  // nothing and logs "值取完了"), sets mark to -1 and writes the head colour
  // onto the queue cell. A door left with an empty queue writes nothing.
  virtual void Init(Orlen::LevelDataMap& levelDataMap);

  // Returns every figure the door holds to its pool (only the bridge door holds any).
  virtual void ResycleAllPeople() {}
  // Gives away one queued passenger of colour code `code`; none when the
  // queue holds no such code.
  virtual MoveComponent* GetFlyPeople(int code) { return nullptr; }

  // Stored fields: "peopleCount" and "TP" ({"x": column, "y": row}).
  void Serialize(engine::FieldVisitor& v) override;
};
