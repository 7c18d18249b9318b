#pragma once
// The row of waiting seats: routes a tapped passenger to the current vehicle
// or to the first free seat, and closes the board's input when the row fills.
//
// Minimal for now: seats are places in `_moveComponents` (no seat objects);
// a passenger sits where its walk out of the board ends. Seat objects,
// boarding from the seats, the seats-full offers, the revive and the hit car
// come with the seat row.
#include <functional>
#include <vector>

#include "engine/object.h"
#include "foundation/mono_singleton.h"

class MoveComponent;

class TrombleGridManager : public Mirot_MonoSingleton<TrombleGridManager> {
 public:
  using Callback = std::function<void()>;

  int MaxGridCount = 5;
  std::vector<engine::Ref<MoveComponent>> _moveComponents;  // registered on seats, walking or seated

  bool IsFilled() const { return static_cast<int>(_moveComponents.size()) >= MaxGridCount; }
  bool HasSeat() const { return static_cast<int>(_moveComponents.size()) <= MaxGridCount - 1; }

  // Hides the outline, takes the figure under the row, then sends it to the
  // current vehicle when it may board there, else to the first free seat.
  void TryToGrisTromble(MoveComponent* mc, Callback onCompleted);
  // The first free seat; the board's input closes when that fills the row.
  void MoveToGridTromble(MoveComponent* mc, Callback onCompleted);
  // Resets the row for a new or restarted level: five seats, all empty.
  void ClearAllGrisTromble() {
    MaxGridCount = 5;
    _moveComponents.clear();
  }
};
