#pragma once
// The bridge door and its route. The bridge door handles its queue as the
// queue door does (a figure per queued code, waiting under the door with its
// collider off; releases onto the exit cell; hand-outs from anywhere in the
// line), but stands its figures along a route drawn on the level template:
// first on the ladder points, then on slots along the walkway panel. At a
// level reset it returns its waiting figures to the pool.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "passengers/base_door_behaviour.h"

// The route of a bridge door's line.
class PostionGroup : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> ladderPoints;  // the first slots, head first
  engine::Ref<engine::Transform> panelStartPoint;            // panel slot 0
  engine::Ref<engine::Transform> panelEndPoint;
  float interval = 0.1f;  // step between panel slots, as a fraction of the panel's horizontal extent

  // Panel start minus panel end on the ground plane: from the end back towards
  // the start, as long as the panel's horizontal extent (not normalised).
  engine::Vec3 GetDir() const;

  void Serialize(engine::FieldVisitor& v) override;
};

class PassBridge : public BaseDoorBehaviour {
 public:
  engine::Ref<PostionGroup> postionGroup;
  std::vector<engine::Ref<MoveComponent>> moveComponents;  // head first, as the queue door's

  // As the queue door's, with this door's layout.
  void GameInit(Brask::MapComponent* board) override;
  MoveComponent* GetFlyPeople(int C) override;
  // The panel's end point.
  engine::Vec3 GetCreatePos() override;
  void OnReplenishTarget() override;
  // Every waiting figure back to the pool. The line is emptied, so that no
  // figure the pool hands out again stays listed here, and the door releases
  // nobody more until its next GameInit.
  void ResycleAllPeople() override;

  // Sends every figure that is not on its slot there in 0.5 s, facing along
  // the panel towards its start.
  void SorfTroop();
  // Where figure i stands: ladder point i, then panel slot i - ladder points.
  engine::Vec3 SlotOf(int i, engine::Vec3 dir) const;

  void Serialize(engine::FieldVisitor& v) override;
};
