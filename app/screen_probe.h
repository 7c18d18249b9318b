#pragma once
// What the autoplay sees on screen: the one place that knows the game's
// types. The driver (autoplay.h) asks it, once per decision, which
// passengers are outlined and where they show, the colour of the waiting
// vehicle, the free waiting seats, and which button of an open dialog a
// player would press next. It reads; it never calls into the game.
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_solver.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "passengers/skin_type.h"

class MoveComponent;

namespace app {

// An outlined passenger that accepts taps.
struct PassengerView {
  engine::Ref<MoveComponent> passenger;
  SkinType colour = SkinType::None;
  int row = 0;
  int column = 0;
  bool boardsNow = false;  // the waiting vehicle takes it at once
};

// The vehicle at the boarding point and the one queued behind it.
struct VehicleView {
  SkinType current = SkinType::None;  // None: no vehicle there
  SkinType next = SkinType::None;
  bool ready = false;  // there, parked and not full: a matching tap boards
  int placesLeft = 0;  // of the vehicle at the boarding point
  int specialsOn = 0;  // special passengers on it (or walking to it)
};

// The board as a player sees it: who stands where, and where nobody can walk.
struct BoardView {
  static constexpr int kWall = -2;   // an obstacle, or a door's cell while its door still queues
  static constexpr int kEmpty = -1;
  int rows = 0;
  int columns = 0;
  std::vector<int> cells;          // row-major: kWall, kEmpty or the colour (SkinType) standing there
  std::vector<bool> doorCell;      // row-major: a door's cell (its passenger can leave, nobody walks through)
  std::vector<bool> special;       // row-major: a special passenger stands there
  bool arriving = false;           // a door is letting a passenger out onto its cell

  int At(int row, int column) const { return cells[static_cast<size_t>(row * columns + column)]; }
  bool IsDoor(int row, int column) const { return doorCell[static_cast<size_t>(row * columns + column)]; }
};

struct SeatView {
  int free = 0;
  std::vector<SkinType> seated;  // colours on the seats (and walking to them)
  std::vector<bool> special;     // beside each: a special passenger
};

// What a player who knows the level learns of what is still to come: the
// colours of the coming vehicles and what each door still holds.
struct PlanView {
  struct Door {
    int row = 0;
    int column = 0;
    std::vector<SkinType> queued;  // behind the passenger on its cell, next first
  };
  bool complete = false;           // every coming vehicle is known (the level's final count has run)
  int capacity = 3;                // places per vehicle
  struct Vehicle {
    SkinType colour = SkinType::None;
    int specials = 0;  // places kept for special passengers
  };
  std::vector<Vehicle> vehicles;  // the one at the boarding point first
  std::vector<Door> doors;
  // How the level counts its passengers into coming vehicles, for a model
  // that plans as the level does (its `final` is left to the caller); none
  // when the plan's board is not the board in play.
  std::optional<SolverPlan> count;
  bool doorsOut = true;  // every door with passengers has let its first one out
};

// The press a player would make on an open dialog.
struct DialogPress {
  std::string panel;   // the dialog's registry key ("GameUI.GamePassCanvasPanel")
  std::string button;  // the pressed control's object name
  engine::Vec2 screen{};
};

enum class Outcome { None, Win, Lose };

class ScreenProbe {
 public:
  // Outlined passengers on the board that accept taps, in board order.
  std::vector<PassengerView> OutlinedPassengers() const;
  // A screen point whose camera ray meets the passenger first, with no UI
  // on the way; none when it is hidden or off screen.
  std::optional<engine::Vec2> TapPoint(const PassengerView& view) const;
  VehicleView Vehicles() const;
  SeatView Seats() const;
  // The board in play; no rows outside a level.
  BoardView Board() const;
  // The coming vehicles and the doors' queues of a designed level; none
  // for the first level, which is built in code.
  std::optional<PlanView> Plan() const;
  // Whether Plan() gives a plan with coming vehicles, without reading it.
  bool HasPlan() const;
  // Seats in the waiting row.
  int SeatCount() const;
  // The button to press on the top-most open dialog that the autoplay
  // answers; none while no such dialog offers a live button.
  std::optional<DialogPress> NextDialogPress() const;
  // The open prop offer's video button (for taking offers); none while no offer is open.
  std::optional<DialogPress> OfferTakePress() const;
  // A live prop button of the level's HUD, preferring the add-seats, then
  // the hit car, then the drive-off button; none while none is live.
  std::optional<DialogPress> PropButtonPress() const;

  // ---- the level flow ----
  // The level state says play is on (taps are taken).
  bool Playing() const;
  // The level state says a level has just started (Init) or is on (Start).
  bool LevelRunning() const;
  // The level state's verdict this moment (Pass, Over), else None.
  Outcome StateOutcome() const;
  // The verdict an open result dialog shows, for a result the state did not
  // show on its own (it may be set and cleared within one frame).
  Outcome DialogOutcome() const;
  // The level being played: the map manager's, else the saved one.
  int Level() const;
  std::string ModeName() const;
};

}  // namespace app
