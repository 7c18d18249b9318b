#pragma once
// One waiting seat of the row. A passenger is sent to it (the seat is taken),
// walks onto it (arrived) and leaves it when it boards, is moved by the
// revive, is knocked away by the hit car, or the level is reset.
//
// The seat object's own renderer is the base-seat look; its first child is
// the look of an unlocked extra seat.
#include <functional>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"

class MoveComponent;

class TrombleGrisComponent : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  static constexpr float kSeatRaise = 0.01f;  // the figure stands just above the seat

  engine::Ref<MoveComponent> moveComp;  // the passenger registered on this seat
  bool hasPlayerEnter = false;          // taken: a passenger has been sent here
  float speed = 5;                      // walking speed onto the seat, units per second

  bool IsArrived() const { return _isArrived; }

  // Registers the passenger on a seat that holds none; false when it holds one.
  bool AddToGrTrombleid(MoveComponent* moveComponent);
  // Frees the seat and unregisters its passenger.
  void LeavePlayerTromble();
  // Walks the passenger onto the seat; on arrival it idles, turns to face the
  // row and callBack runs. The board's input opens when this arrival ends a
  // full row.
  void MoveToTargetTromble(MoveComponent* moveComponent, Callback callBack);
  // Drops the passenger without freeing the seat.
  void RemoveGridTromble(MoveComponent* moveComponent);

  // The two looks: the base seat (own renderer) and the extra seat (first child).
  void ShowBaseLook(bool on);
  void ShowExtraLook(bool on);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  friend class TrombleGridManager;
  bool _isArrived = false;
};
