#pragma once
// Base of the doors that hold queues of passengers next to the board.
//
// A door draws its queue of colour codes from the level's colour bag when
// the level is generated, and during play puts the head of the queue onto
// its exit cell whenever that cell is free. It can also give a queued
// passenger of a wanted colour to the fill-bus prop.
//
// The bookkeeping against the bus plan: `mark` is -1 until the plan's final
// count, which sets it to the queue's length; from then on every release and
// every hand-out lowers it by one. Before that count the door's first release
// counts nothing (its head colour stands on the queue cell, which the plan
// counts) and every later release or hand-out counts its own colour.
//
// The exit cell is reserved (`IsTroop`, no path crosses it) exactly while the
// queue holds passengers: a door left empty by its last release or hand-out,
// or one that never drew any, leaves the cell open to paths.
#include <cstdint>
#include <vector>

#include "board/inter_component.h"
#include "board/map_component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "foundation/vec2_int.h"

namespace Orlen {
class LevelDataMap;
}

class MoveComponent;

class BaseDoorBehaviour : public engine::Behaviour {
 public:
  static constexpr float kWalkInTime = 0.5f;  // from the door onto the exit cell
  static constexpr float kTurnTime = 0.2f;    // the turn once on the cell
  static constexpr float kStepTime = 0.5f;    // a line stepping up one slot

  int32_t peopleCount = 10;     // colours drawn at every level load
  Vec2Int TP;                   // the exit cell: x = column, y = row
  std::vector<int32_t> people;  // queued colour codes 1..6, head first
  int32_t mark = -1;            // -1 until the plan's final count; then the counted head entries
  float offsetHeight = 0;       // how far above the create position a figure appears
  bool _isFirst = true;         // no passenger released yet
  engine::Ref<Orlen::LevelDataMap> dataMap;

  // Draws peopleCount colours from the level's bag (an empty bag adds
  // nothing and logs "值取完了"), sets mark to -1 and writes the head colour
  // onto the queue cell. A door left with an empty queue writes nothing.
  virtual void Init(Orlen::LevelDataMap& levelDataMap);
  // Keeps the board and looks up the exit cell (column TP.x, row TP.y).
  virtual void GameInit(Brask::MapComponent* board);
  // Gives away one queued passenger of colour code `C`; none when the
  // queue holds no such code. The caller takes the figure over.
  virtual MoveComponent* GetFlyPeople(int C) { return nullptr; }
  // Where this door's figures appear, in world space.
  virtual engine::Vec3 GetCreatePos() { return transform().position(); }
  // Puts the head of the queue onto the exit cell; nothing when the queue is empty.
  virtual void OnReplenishTarget() {}
  // Returns every figure the door holds to its pool (only the bridge door holds any).
  virtual void ResycleAllPeople() {}

  // The release test: while play has started and nobody stands on the exit cell.
  void Update() override;

  Brask::InterComponent* exitCell() const { return _interComponent.get(); }
  Brask::MapComponent* board() const { return component.get(); }
  // The figure made for the latest release (plain door).
  MoveComponent* lastReleased() const;

  // Stored fields: "peopleCount", "TP" ({"x": column, "y": row}) and "offsetHeight".
  void Serialize(engine::FieldVisitor& v) override;

 protected:
  // The bus-plan bookkeeping of a released head code.
  void CountRelease(int code);
  // The bus-plan bookkeeping of the queue entry at `index` being handed out.
  void CountHandOut(int index, int code);
  // First position of code C in the queue, counted from the head; -1 when absent.
  int IndexOfCode(int C) const;
  // The exit cell is reserved exactly while the queue holds passengers.
  void ReserveExitCell();
  // A hand-out has taken the last queued passenger: the exit cell opens as a
  // release would open it, and the board's flood runs so that passengers
  // behind the cell can be outlined without waiting for a tap.
  void OpenExitCellAfterHandOut();
  // Links the figure to the exit cell and walks it in (its collider off); on
  // arrival it turns to stand, takes the cell's map position, gets its
  // collider back and is outlined when it may leave. faceFlat: turn towards
  // the cell horizontally (queue doors) rather than straight at it.
  void WalkOntoExitCell(MoveComponent& figure, bool faceFlat, bool setOperable);

  // ---- doors that show their whole queue as figures standing in line ----
  // Recycles any listed figures, then makes one figure per queued code under
  // the door, colliders off.
  void BuildLine(std::vector<engine::Ref<MoveComponent>>& line);
  // Takes the head figure and code off the line and walks it onto the exit
  // cell; false when the queue is empty.
  bool ReleaseLineHead(std::vector<engine::Ref<MoveComponent>>& line);
  // Takes the first queued figure of code C out of the line; none when absent.
  MoveComponent* HandOutFromLine(std::vector<engine::Ref<MoveComponent>>& line, int C);
  // Figure i of the line; a figure lost from the line is made again under the door.
  MoveComponent* LineFigure(std::vector<engine::Ref<MoveComponent>>& line, size_t i);
  // Starts figure's step to slot (Run, then Idle on arrival), facing along
  // `facing` when it is not zero; a figure already within 0.01 of its slot
  // is left alone.
  static void StepToSlot(MoveComponent& figure, engine::Vec3 slot, engine::Vec3 facing);

  engine::Ref<Brask::MapComponent> component;
  engine::Ref<engine::Transform> curWaitPeople;
  engine::Ref<Brask::InterComponent> _interComponent;
};
