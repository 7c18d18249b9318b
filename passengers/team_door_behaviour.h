#pragma once
// The queue door: shows its whole queue as figures standing in a straight
// line behind its create point, `lineStep` apart (a world offset, one unit
// along world -x unless the level template gives another: a template lays a
// long queue along the board's edge so that it stands on screen, off the
// cells). Each release sends the head onto the
// exit cell and the line steps up one slot; a hand-out takes a figure from
// anywhere in the line and leaves a gap until the next release.
//
// Invariant: moveComponents[i] is the figure of people[i]; each waits as a
// child of the door with its collider off.
#include <vector>

#include "engine/core/object.h"
#include "passengers/base_door_behaviour.h"

class TeamDoorBehaviour : public BaseDoorBehaviour {
 public:
  engine::Ref<engine::Transform> createPoint;  // slot 0, raised by offsetHeight
  engine::Vec3 lineStep{-1, 0, 0};             // from each slot to the next, in world space
  std::vector<engine::Ref<MoveComponent>> moveComponents;

  // The board's part, then one figure per queued code under the door, the
  // exit cell reserved (while the queue holds passengers) and the line laid out.
  void GameInit(Brask::MapComponent* board) override;
  MoveComponent* GetFlyPeople(int C) override;
  engine::Vec3 GetCreatePos() override;
  void OnReplenishTarget() override;

  // Sends every figure that is not on its slot there in 0.5 s, all at once.
  void SorfTroop();
  // Where figure i of the line stands.
  engine::Vec3 SlotOf(int i);

  void Serialize(engine::FieldVisitor& v) override;
};
