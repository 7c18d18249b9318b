#pragma once
// The row of waiting seats: routes a tapped passenger to the current vehicle
// or to the first free seat, lets seated passengers board a vehicle that
// takes them (lowest seat first), and applies the seats-full rule: a revive
// offer once per level, then two extra seats while the cap allows, else the
// level is lost. Also carries out the revive and the hit car on the row and
// resets it for a new level.
//
// Seats 0..4 are the base seats, 5 and up the extra seats; a seat is usable
// while its index is below MaxGridCount (5, 7, 9 or 11). A scene without seat
// objects (board tools) keeps only the count: a passenger then waits where
// its walk out of the board ends.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "foundation/mono_singleton.h"

class HitCar;
class MoveComponent;
class TrombleGrisComponent;

class TrombleGridManager : public Mirot_MonoSingleton<TrombleGridManager> {
 public:
  using Callback = std::function<void()>;

  static constexpr int kBaseSeats = 5;
  static constexpr int kOfferCap = 10;      // extra seats are offered while MaxGridCount <= this
  static constexpr int kOfferCapAbTest = 8;

  int MaxGridCount = kBaseSeats;
  std::vector<engine::Ref<TrombleGrisComponent>> GrisComps;  // set in the scene, row order
  std::vector<engine::Ref<MoveComponent>> _moveComponents;   // registered on seats, walking or seated
  bool hasRevived = false;
  engine::Ref<HitCar> hitCar;  // set in the scene

  bool IsFilled() const { return static_cast<int>(_moveComponents.size()) >= MaxGridCount; }
  bool HasSeat() const { return static_cast<int>(_moveComponents.size()) <= MaxGridCount - 1; }

  // Hides the outline, takes the figure under the row, then sends it to the
  // current vehicle when it may board there, else to the first free seat.
  void TryToGrisTromble(MoveComponent* mc, Callback onCompleted);
  // The first free usable seat; the board's input closes when that fills the row.
  void MoveToGridTromble(MoveComponent* mc, Callback onCompleted);
  // Boards the seated passengers the current vehicle takes, then applies the
  // seats-full rule.
  void TrombleCheckGris();
  // Revive offer, add-seat offer or loss.
  void ShowSeatsFullOffer();
  // The passengers of seats 0 and 1 move onto the first two free extra seats.
  void TrombleReVivePlayer();
  // Shows the extra seats MaxGridCount unlocks; hides them all at 5.
  void ReTromblefreshGridStatus();
  // Every passenger on the row is knocked into the waiting area; the car runs.
  void TrombleDoHitCar();
  // A new or restarted level: five empty seats, no revive yet, counters at 0.
  void ClearAllGrisTromble();

  void AddPeoplTrombleeToGrids(MoveComponent* component);
  void RemovePeopleFromGridTromble(MoveComponent* component);
  bool CheckPlayerCountTromble() const;

  // The board's input switch (MapComponent.CanMovePlayer of the current board).
  static void SetBoardInput(bool open);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  TrombleGrisComponent* Seat(int index) const;
  int SeatCount() const { return static_cast<int>(GrisComps.size()); }
  // The least row of a scene without seats.
  void WaitWithoutSeat(MoveComponent* mc, Callback onCompleted);
  bool warnedNoSeats_ = false;
};
