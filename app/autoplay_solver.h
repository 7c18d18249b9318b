#pragma once
// The autoplay's look ahead: a small model of a level as the autoplay sees
// it (who stands where, what each door still holds, the coming vehicles'
// colours, the waiting seats) and a search for an order of taps that sends
// every passenger away before the seats run out.
//
// The model's rules: a tapped passenger boards the vehicle at the boarding
// point when it is of its colour and has a place, else it takes a seat; a
// full vehicle leaves and the next one takes the seated passengers of its
// colour; a door puts its next passenger on its cell as soon as the cell is
// empty; a passenger may leave when it stands on the exit row (the last
// row) or next to an empty cell from which a way of empty cells leads there.
// The level is lost when every seat is taken by passengers the waiting
// vehicle does not take.
//
// Given the level's plan (SolverPlan), the model also plans the coming
// vehicles as the level does: each passenger sent away (and each one a door
// lets out) is counted, a colour counted often enough adds a vehicle, and a
// vehicle that leaves with two or fewer behind it counts outward from the
// cells that can move, then everything at once. So the vehicle list the
// search sees for an order of taps is the one the game would show.
//
// The search remembers the positions it found lost and never tries them
// twice.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {

// A passenger is its colour (0..5), plus kSpecial for one who takes a
// special place (a wheelchair place) and no other.
constexpr int kSpecial = 8;

struct SolverVehicle {
  SolverVehicle(int colour, int specials = 0) : colour(colour), specials(specials) {}  // NOLINT: a list of colours reads best
  int colour = 0;
  int specials = 0;  // of its places, those kept for special passengers
  bool operator==(const SolverVehicle&) const = default;
};

struct SolverDoor {
  int cell = 0;                  // row * columns + column of the door's exit cell
  std::vector<int> passengers;   // colours still to come out, the one on the cell (if any) first
};

// The level's bus plan as it stands: what has been counted and what will be
// counted next. Cells are row-major on the board; the plan's exit row is the
// board's last row.
struct SolverPlan {
  enum Kind { kObstacle = 0, kRoad = 1, kQueue = 2 };  // a cell's kind in the plan
  bool final = false;           // everything has been counted: the vehicle list is whole
  bool early = false;           // a vehicle is planned once a colour lacks one passenger (more than three places)
  std::vector<int> code;        // per cell: the colour code counted there (colour + 1), 0 for none
  std::vector<bool> counted;    // per cell: already counted
  std::vector<bool> flag;       // per cell: counted as a special passenger
  std::vector<int> kind;        // per cell: Kind
  std::vector<int> movable;     // the cells counting starts from, in the order they became so
  std::array<int, 6> waiting{};  // per colour: counted, not yet on a planned vehicle
  std::array<int, 6> lastSeat{};  // per colour: 1 while a vehicle planned early waits for its last passenger
  std::array<std::vector<bool>, 6> flags;  // per colour: the waiting ones' special flags, in counting order
};

struct SolverLevel {
  static constexpr int kWall = -2;
  static constexpr int kEmpty = -1;
  int rows = 0;
  int columns = 0;
  std::vector<int> cells;        // row-major: kWall, kEmpty or a passenger; door cells are kEmpty here
  std::vector<SolverDoor> doors;
  std::vector<SolverVehicle> vehicles;  // still to board, the one boarding now first
  int boarded = 0;               // ordinary passengers already on the first vehicle
  int boardedSpecial = 0;        // special ones
  int capacity = 3;
  std::vector<int> seated;       // passengers on the waiting seats
  int seats = 5;                 // seats in the row
  // The plan that makes the vehicle list grow; without one, `vehicles` is
  // the whole list.
  std::optional<SolverPlan> plan;
};


// One tap: the cell of the passenger to send away.
struct SolverMove {
  int row = 0;
  int column = 0;
};

struct SolverAnswer {
  std::vector<SolverMove> line;  // the taps, in order; the whole level when `wins`
  bool wins = false;             // the line sends every vehicle away
  int positions = 0;             // positions looked at
};

// Where the model says the level stands after a tap: the vehicles from the
// one boarding then (and whether their list is whole), the passengers on
// that vehicle and those on the seats.
struct SolverStep {
  std::vector<SolverVehicle> vehicles;
  bool whole = false;
  int boarded = 0;
  int seated = 0;
  bool operator==(const SolverStep&) const = default;
};
using SolverTrace = std::vector<SolverStep>;
// Plays `line` on the model (taps that cannot be made end it).
SolverTrace PlayOnModel(const SolverLevel& level, const std::vector<SolverMove>& line);

// Looks for winning orders of taps. The positions it has found lost are
// kept from one call to the next: within a level the doors only empty and
// the board only clears, so a position lost once stays lost. Forget them
// when another level (or another count of what stands in it) begins.
class TapSolver {
 public:
  // Room for the lost positions of most levels, made at the start: growing
  // the table on the way would cost one decision a whole rehash (16 MB). A
  // level that needs more goes on in one further table of `spill` positions
  // at half the bytes each; once that is full too, new positions replace
  // old ones.
  static constexpr size_t kLevelRoom = size_t{3} << 20;
  // The further table of a long think: 16 MB.
  static constexpr size_t kSpillRoom = size_t{6} << 20;
  explicit TapSolver(size_t room = kLevelRoom, size_t spill = 0);
  ~TapSolver();
  TapSolver(const TapSolver&) = delete;
  TapSolver& operator=(const TapSolver&) = delete;

  // A winning order of taps, looking at `budget` new positions at most.
  // Without one, the line is the start of the way that sent the most
  // passengers away. A level whose vehicles cannot take what stands in it
  // (colours that make up no vehicle) is solved up to its last vehicle.
  SolverAnswer Solve(const SolverLevel& level, int budget);
  void Forget();

 private:
  struct Lost;
  std::unique_ptr<Lost> lost_;
};

// Every order of taps from `level`, for an offline check of a level's
// content rather than for play: positions are told apart by 128-bit keys
// (two independent 64-bit mixes of the whole position; two positions of a
// level sharing one is far less likely than a fault of the machine), and
// the search stops only at a win or after `limit` positions. `room`: the most lost positions kept (16 bytes each);
// past that the search stays right, only slower.
struct SolverProof {
  bool seen = false;   // the model could hold the level
  bool wins = false;   // `line` wins
  bool whole = false;  // every order was tried: without a win, none wins
  int positions = 0;
  size_t lost = 0;     // positions shown lost
  std::vector<SolverMove> line;
};
SolverProof ProveLevel(const SolverLevel& level, int limit, size_t room = size_t{1} << 27);

}  // namespace app
