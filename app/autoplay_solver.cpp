#include "app/autoplay_solver.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace app {

namespace {

constexpr int kColours = 6;
constexpr int kKinds = 2 * kColours;  // seated counts: ordinary colours, then special ones

int Colour(int passenger) { return passenger & ~kSpecial; }
bool IsSpecial(int passenger) { return (passenger & kSpecial) != 0; }
// The seated count a passenger belongs to; -1 for a colour out of range.
int Kind(int passenger) {
  const int c = Colour(passenger);
  if (c < 0 || c >= kColours) return -1;
  return IsSpecial(passenger) ? kColours + c : c;
}
constexpr size_t kMaxDoors = 8;
// Room for a level's lost positions from the start: growing the table on the
// way would cost one decision a whole rehash.
constexpr size_t kLostRoom = size_t{1} << 18;

// At most one entry a cell: kept on the stack, the search makes one a position.
template <class T>
struct SmallList {
  std::array<T, 64> items;
  size_t count = 0;
  void clear() { count = 0; }
  void push_back(const T& t) { items[count++] = t; }
  T* begin() { return items.data(); }
  T* end() { return items.data() + count; }
  bool empty() const { return count == 0; }
};

// Where the level stands: who is still on the board, how far each door has
// emptied, and what that has done to the vehicles and seats.
struct Position {
  uint64_t board = 0;                   // bit i: a passenger on cell i (door cells aside)
  std::array<uint8_t, kMaxDoors> door{};  // passengers each door has sent away
  int vehicle = 0;                      // index of the vehicle boarding now
  int fill = 0;                         // ordinary passengers on it
  int fillSpecial = 0;                  // special ones
  std::array<int, kKinds> seated{};
  int seatedTotal = 0;
  int sent = 0;
};

struct Key {
  uint64_t board;
  uint64_t doors;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const { return std::hash<uint64_t>{}(k.board * 0x9E3779B97F4A7C15ull ^ k.doors); }
};

using LostSet = std::unordered_set<Key, KeyHash>;

class Search {
 public:
  Search(const SolverLevel& level, int budget, LostSet& lost) : level_(level), budget_(budget), lost_(lost) {
    const int n = level.rows * level.columns;
    doorAt_.assign(static_cast<size_t>(n), -1);
    for (size_t d = 0; d < level.doors.size(); ++d) doorAt_[static_cast<size_t>(level.doors[d].cell)] = static_cast<int>(d);
  }

  SolverAnswer Run() {
    SolverAnswer answer;
    const int n = level_.rows * level_.columns;
    if (n <= 0 || n > 64 || level_.doors.size() > kMaxDoors || static_cast<int>(level_.cells.size()) != n ||
        level_.capacity < 1)
      return answer;
    Position start;
    for (int i = 0; i < n; ++i)
      if (level_.cells[static_cast<size_t>(i)] >= 0 && doorAt_[static_cast<size_t>(i)] < 0) start.board |= 1ull << i;
    for (int passenger : level_.seated) {
      if (int k = Kind(passenger); k >= 0) ++start.seated[static_cast<size_t>(k)];
      ++start.seatedTotal;
    }
    start.fill = level_.boarded;
    start.fillSpecial = level_.boardedSpecial;
    Settle(start);
    bestSent_ = -1;
    answer.wins = Done(start) || Dfs(start);
    answer.line = answer.wins ? path_ : best_;
    if (!answer.wins && !answer.line.empty() && !Open(start, answer.line.front())) {
      // The longest way found is a lost one: a tap not yet shown lost is
      // still a chance, and the search goes on from there next time.
      std::vector<int> free;
      Free(start, free);
      for (int i : free)
        if (Open(start, {i / level_.columns, i % level_.columns})) {
          answer.line = {{i / level_.columns, i % level_.columns}};
          break;
        }
    }
    answer.positions = positions_;
    return answer;
  }

 private:
  bool Done(const Position& p) const { return p.vehicle >= static_cast<int>(level_.vehicles.size()); }
  bool Lost(const Position& p) const { return !Done(p) && p.seatedTotal >= level_.seats; }

  const SolverVehicle& Vehicle(const Position& p) const { return level_.vehicles[static_cast<size_t>(p.vehicle)]; }

  // Full vehicles leave; the next one takes the seated passengers of its
  // colour, special ones to its special places.
  void Settle(Position& p) const {
    const int count = static_cast<int>(level_.vehicles.size());
    while (p.vehicle < count && p.fill + p.fillSpecial >= level_.capacity) {
      ++p.vehicle;
      p.fill = p.fillSpecial = 0;
      if (p.vehicle >= count) break;
      const SolverVehicle& v = Vehicle(p);
      if (v.colour < 0 || v.colour >= kColours) continue;
      const auto ordinary = static_cast<size_t>(v.colour), special = static_cast<size_t>(kColours + v.colour);
      p.fillSpecial = std::min(std::clamp(v.specials, 0, level_.capacity), p.seated[special]);
      p.fill = std::min(level_.capacity - std::clamp(v.specials, 0, level_.capacity), p.seated[ordinary]);
      p.seated[special] -= p.fillSpecial;
      p.seated[ordinary] -= p.fill;
      p.seatedTotal -= p.fill + p.fillSpecial;
    }
  }

  // The vehicle boarding now has a place for this passenger.
  bool Boards(const Position& p, int passenger) const {
    if (Done(p)) return false;
    const SolverVehicle& v = Vehicle(p);
    if (v.colour != Colour(passenger)) return false;
    return IsSpecial(passenger) ? p.fillSpecial < v.specials : p.fill < level_.capacity - v.specials;
  }

  // What is still to come out of each door, rather than what has: a door's
  // list only loses its head from one call to the next.
  Key KeyOf(const Position& p) const {
    uint64_t doors = 0;
    for (size_t d = 0; d < level_.doors.size(); ++d)
      doors |= static_cast<uint64_t>(level_.doors[d].passengers.size() - p.door[d]) << (d * 8);
    return {p.board, doors};
  }

  // The colour standing on cell i, or kEmpty / kWall.
  int At(const Position& p, int i) const {
    const int d = doorAt_[static_cast<size_t>(i)];
    if (d >= 0) {
      const auto& queue = level_.doors[static_cast<size_t>(d)].passengers;
      return p.door[static_cast<size_t>(d)] < queue.size() ? queue[p.door[static_cast<size_t>(d)]] : SolverLevel::kEmpty;
    }
    if (level_.cells[static_cast<size_t>(i)] == SolverLevel::kWall) return SolverLevel::kWall;
    return (p.board >> i) & 1 ? level_.cells[static_cast<size_t>(i)] : SolverLevel::kEmpty;
  }

  // Cells whose passenger may leave now.
  template <class Out>
  void Free(const Position& p, Out& out) const {
    const int rows = level_.rows, cols = level_.columns, n = rows * cols;
    std::array<int, 64> at{};
    std::array<bool, 64> open{};
    std::array<int, 64> stack{};
    int top = 0;
    for (int i = 0; i < n; ++i) at[static_cast<size_t>(i)] = At(p, i);
    for (int c = 0; c < cols; ++c) {
      const int i = (rows - 1) * cols + c;
      if (at[static_cast<size_t>(i)] == SolverLevel::kEmpty) {
        open[static_cast<size_t>(i)] = true;
        stack[static_cast<size_t>(top++)] = i;
      }
    }
    while (top > 0) {
      const int i = stack[static_cast<size_t>(--top)];
      const int r = i / cols, c = i % cols;
      const int next[4] = {r > 0 ? i - cols : -1, r + 1 < rows ? i + cols : -1, c > 0 ? i - 1 : -1,
                           c + 1 < cols ? i + 1 : -1};
      for (int j : next)
        if (j >= 0 && !open[static_cast<size_t>(j)] && at[static_cast<size_t>(j)] == SolverLevel::kEmpty) {
          open[static_cast<size_t>(j)] = true;
          stack[static_cast<size_t>(top++)] = j;
        }
    }
    out.clear();
    for (int i = 0; i < n; ++i) {
      if (at[static_cast<size_t>(i)] < 0) continue;
      const int r = i / cols, c = i % cols;
      bool free = r == rows - 1;
      if (!free) free = (r > 0 && open[static_cast<size_t>(i - cols)]) || (r + 1 < rows && open[static_cast<size_t>(i + cols)]) ||
                        (c > 0 && open[static_cast<size_t>(i - 1)]) || (c + 1 < cols && open[static_cast<size_t>(i + 1)]);
      if (free) out.push_back(i);
    }
  }

  // The tap leads to a position not yet shown lost.
  bool Open(const Position& p, SolverMove m) const {
    const int i = m.row * level_.columns + m.column;
    const Position q = Apply(p, i, At(p, i));
    return !Lost(q) && !lost_.count(KeyOf(q));
  }

  Position Apply(const Position& p, int i, int colour) const {
    Position q = p;
    const int d = doorAt_[static_cast<size_t>(i)];
    if (d >= 0)
      ++q.door[static_cast<size_t>(d)];
    else
      q.board &= ~(1ull << i);
    ++q.sent;
    if (Boards(q, colour)) {
      ++(IsSpecial(colour) ? q.fillSpecial : q.fill);
      Settle(q);
    } else {
      if (int k = Kind(colour); k >= 0) ++q.seated[static_cast<size_t>(k)];
      ++q.seatedTotal;
    }
    return q;
  }

  // How soon a vehicle of this colour comes after the one boarding now.
  int Wait(const Position& p, int passenger) const {
    for (size_t v = static_cast<size_t>(p.vehicle) + 1; v < level_.vehicles.size(); ++v) {
      const SolverVehicle& vehicle = level_.vehicles[v];
      if (vehicle.colour == Colour(passenger) && (!IsSpecial(passenger) || vehicle.specials > 0))
        return static_cast<int>(v) - p.vehicle;
    }
    return 1000;
  }

  bool Dfs(const Position& p) {
    if (Done(p)) return true;
    if (positions_ >= budget_) return false;
    const Key key = KeyOf(p);
    if (lost_.count(key)) return false;
    ++positions_;
    if (p.sent > bestSent_) {
      bestSent_ = p.sent;
      best_ = path_;
    }
    SmallList<int> free;
    Free(p, free);
    struct Option {
      int cell, colour, rank;
    };
    SmallList<Option> options;
    for (int i : free) {
      const int colour = At(p, i);
      const bool door = doorAt_[static_cast<size_t>(i)] >= 0;
      // Boarding first; then seats for the colours that come soonest.
      // Door passengers first within a rank: each opens the way to the next.
      int rank = Boards(p, colour) ? 0 : 2 * Wait(p, colour);
      options.push_back({i, colour, rank * 2 + (door ? 0 : 1)});
    }
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.rank < b.rank; });
    for (const Option& o : options) {
      Position q = Apply(p, o.cell, o.colour);
      if (Lost(q)) continue;
      path_.push_back({o.cell / level_.columns, o.cell % level_.columns});
      if (Dfs(q)) return true;
      path_.pop_back();
      if (positions_ >= budget_) return false;
    }
    // A full table keeps what it has: the search stays right, only slower.
    if (lost_.size() < kLostRoom) lost_.insert(key);
    return false;
  }

  const SolverLevel& level_;
  const int budget_;
  std::vector<int> doorAt_;
  LostSet& lost_;
  std::vector<SolverMove> path_;
  std::vector<SolverMove> best_;
  int bestSent_ = -1;
  int positions_ = 0;
};

}  // namespace

struct TapSolver::Lost {
  LostSet positions;
};


TapSolver::TapSolver() : lost_(std::make_unique<Lost>()) { lost_->positions.reserve(kLostRoom); }
TapSolver::~TapSolver() = default;

SolverAnswer TapSolver::Solve(const SolverLevel& level, int budget) { return Search(level, budget, lost_->positions).Run(); }

void TapSolver::Forget() { lost_->positions.clear(); }

}  // namespace app
