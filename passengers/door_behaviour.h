#pragma once
// The plain door: keeps only the colour codes of its queue, makes a
// passenger figure at the moment it releases one (or hands one out), and
// shows on a label how many passengers are still queued.
#include "engine/core/object.h"
#include "engine/render/text_mesh.h"
#include "passengers/base_door_behaviour.h"

class DoorBehaviour : public BaseDoorBehaviour {
 public:
  engine::Ref<engine::Transform> createPos;  // where its figures appear

  // The board's part, then the exit cell reserved (while the queue holds
  // passengers) and the label turned.
  void GameInit(Brask::MapComponent* board) override;
  // A figure of code C for the fill-bus prop: the first queued one, made at
  // the create position under the exit cell, collider off, not linked to the
  // cell. None when C is not queued.
  MoveComponent* GetFlyPeople(int C) override;
  engine::Vec3 GetCreatePos() override;
  void OnReplenishTarget() override;

  // Makes the head's figure at the create position (collider off) and takes
  // the head code off the queue, with its bookkeeping.
  MoveComponent* CreatePeople();
  // Finds the label when not set yet and turns its parent to world +x,
  // whatever the door's own rotation; the label's own tilt in the level
  // template then faces it to the camera.
  void InitTextUI();
  void UpdateCountText(int count);

  engine::TextMesh* label() const { return textMesh.get(); }

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  // A figure of code C under the exit cell, at the create position raised by offsetHeight.
  MoveComponent* MakeFigure(int C);

  engine::Ref<engine::TextMesh> textMesh;
};
