#include "app/autoplay_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <memory>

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

constexpr int kMaxVehicles = 64;
// How far the plan counts outward when a leaving vehicle leaves two or fewer.
constexpr int kPlanTarget = 3;
constexpr int kPlanLayers = 101;
// The fewest free seats at which the search counts what a vehicle still needs.
constexpr int kBoundRoom = 3;
// Vehicles of at least this many places are filled late: the tap that fills
// one ranks after a seat for the next vehicle's colour that costs no more
// digging (a seat's rank is 2 + 2 * wait + 4 * needed), with this many seats
// free or more.
constexpr int kLateCloseCapacity = 5;
constexpr int kLateCloseRoom = 3;
constexpr int kLateCloseRank = 5;

uint64_t Bit(int i) { return uint64_t{1} << i; }
// Set bits, inline: built for any x86-64, std::popcount is a library call
// here, and the search counts bits at every position.
int Ones(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ull;
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// Where the level stands: who is still on the board, how far each door has
// emptied, what that has done to the vehicles and seats, and what the
// level's plan has counted.
struct Position {
  uint64_t board = 0;                   // bit i: a passenger on cell i (door cells aside)
  std::array<uint8_t, kMaxDoors> door{};  // passengers each door has sent away
  int vehicle = 0;                      // index of the vehicle boarding now
  int vehicleCount = 0;
  std::array<uint8_t, kMaxVehicles> vehicles{};  // colour | special places << 3
  int fill = 0;                         // ordinary passengers on it
  int fillSpecial = 0;                  // special ones
  std::array<int, kKinds> seated{};
  int seatedTotal = 0;
  int sent = 0;
  // The plan's count; only while it is not final.
  bool final = true;
  uint64_t mirror = 0;   // cells whose colour the plan still holds
  uint64_t counted = 0;  // cells the plan has counted
  uint64_t movableSet = 0;
  std::array<uint8_t, 64> movable{};  // where counting starts, in the order the cells became so
  int movables = 0;
  std::array<uint8_t, kColours> waiting{};
  std::array<uint8_t, kColours> lastSeat{};
  std::array<uint8_t, kColours> flagCount{};
  std::array<uint64_t, kColours> flags{};  // bit k: the k-th waiting one is special
};

int VehicleColour(uint8_t v) { return v & 7; }
int VehicleSpecials(uint8_t v) { return v >> 3; }

// Two independent 64-bit mixes of a position: equal keys are equal positions
// for any level the search will meet.
struct Key {
  uint64_t a;
  uint64_t b;
  bool operator==(const Key&) const = default;
};


struct Mixer {
  uint64_t a = 0x243F6A8885A308D3ull;
  uint64_t b = 0x13198A2E03707344ull;
  void Add(uint64_t w) {
    a = (a ^ w) * 0x9E3779B97F4A7C15ull;
    a ^= a >> 29;
    b = (b + w) * 0xC2B2AE3D27D4EB4Full;
    b ^= b >> 31;
  }
  template <size_t N>
  void AddBytes(const std::array<uint8_t, N>& bytes, size_t from, size_t to) {
    for (size_t i = from; i < to; i += 8) {
      uint64_t w = 0;
      for (size_t k = 0; k < 8 && i + k < to; ++k) w |= static_cast<uint64_t>(bytes[i + k]) << (8 * k);
      Add(w);
    }
  }
};

// The positions found lost, in flat tables of open addressing: no allocation
// while a table has room. The first holds each as 32 bits of its key beside
// the 22 or so its slot gives; it is made (and touched) at the start. A level
// that fills it goes on in one further table of `spill` positions, each kept
// as 16 bits beside the 23 or so of its slot (half the room a position, so
// that a long think stays within the memory of a normal run), left to the
// system to zero page by page as its slots are first written, so that no
// single decision pays for it whole. Once that one is full too, a new
// position takes the place of the one in its own slot: a position forgotten
// is only searched again (the search stays right, only slower).
class LostSet {
 public:
  explicit LostSet(size_t room, size_t spill = 0)
      : slots_(std::bit_ceil(std::max<size_t>(room * 4 / 3, 64))),
        mask_(slots_ - 1),
        spillSlots_(spill > 0 ? std::bit_ceil(std::max<size_t>(spill * 4 / 3, 64)) : 0),
        spillMask_(spillSlots_ > 0 ? spillSlots_ - 1 : 0) {
    if (auto* t = static_cast<uint32_t*>(std::malloc(slots_ * sizeof(uint32_t)))) {
      // Touched here, so that no decision later pays for its first pages.
      std::memset(t, 0, slots_ * sizeof(uint32_t));
      first_.reset(t);
    }
  }
  bool count(const Key& k) const {
    const uint64_t f = Mix(k);
    if (const uint32_t* t = first_.get()) {
      const uint32_t print = Print32(f);
      for (size_t i = static_cast<size_t>(f) & mask_;; i = (i + 1) & mask_) {
        if (t[i] == print) return true;
        if (t[i] == 0) break;
      }
    }
    if (const uint16_t* t = spill_.get()) {
      const uint16_t print = Print16(f);
      for (size_t i = SpillSlot(f);; i = (i + 1) & spillMask_) {
        if (t[i] == print) return true;
        if (t[i] == 0) break;
      }
    }
    return false;
  }
  void insert(const Key& k) {
    if (!first_) return;
    const uint64_t f = Mix(k);
    if (!spill_ && size_ < slots_ / 4 * 3) {
      const uint32_t print = Print32(f);
      uint32_t* t = first_.get();
      size_t i = static_cast<size_t>(f) & mask_;
      for (; t[i] != 0; i = (i + 1) & mask_)
        if (t[i] == print) return;
      t[i] = print;
      ++size_;
      return;
    }
    if (!spill_) {
      if (spillSlots_ == 0) return;
      auto* t = static_cast<uint16_t*>(std::calloc(spillSlots_, sizeof(uint16_t)));
      if (!t) return;
      spill_.reset(t);
      spillSize_ = 0;
    }
    const uint16_t print = Print16(f);
    uint16_t* t = spill_.get();
    const size_t home = SpillSlot(f);
    if (spillSize_ >= spillSlots_ / 4 * 3) {
      // Full: this one replaces whoever holds its slot; no slot empties, so
      // every other position is found as before.
      t[home] = print;
      return;
    }
    size_t i = home;
    for (; t[i] != 0; i = (i + 1) & spillMask_)
      if (t[i] == print) return;
    t[i] = print;
    ++spillSize_;
  }
  void clear() {
    // The further table goes back to the system; the first stays, zeroed.
    const bool used = size_ > 0 || spill_;
    spill_.reset();
    if (first_ && used) std::memset(first_.get(), 0, slots_ * sizeof(uint32_t));
    size_ = 0;
    spillSize_ = 0;
  }

 private:
  static uint64_t Mix(const Key& k) { return k.a ^ std::rotl(k.b, 32); }
  static uint32_t Print32(uint64_t f) {
    const auto print = static_cast<uint32_t>(f >> 32);
    return print == 0 ? 1 : print;
  }
  // The further table's slot and print come from bits the first's slot does
  // not use, so that the two tables' collisions are independent.
  size_t SpillSlot(uint64_t f) const { return static_cast<size_t>(f >> 22) & spillMask_; }
  static uint16_t Print16(uint64_t f) {
    const auto print = static_cast<uint16_t>(f >> 48);
    return print == 0 ? 1 : print;
  }
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  size_t slots_;
  size_t mask_;
  size_t spillSlots_;
  size_t spillMask_;
  size_t size_ = 0;       // in the first table
  size_t spillSize_ = 0;  // in the further one
  std::unique_ptr<uint32_t[], Free> first_;
  std::unique_ptr<uint16_t[], Free> spill_;
};

// Every position found lost, by its whole key, for the prover: the table
// doubles as it fills, up to `limit` entries; past that it keeps what it has.
class KeySet {
 public:
  explicit KeySet(size_t limit) : limit_(limit), table_(size_t{1} << 16), mask_(table_.size() - 1) {}
  bool count(const Key& k) const {
    for (size_t i = Slot(k);; i = (i + 1) & mask_) {
      if (table_[i] == k) return true;
      if (table_[i] == Key{0, 0}) return false;
    }
  }
  void insert(const Key& k) {
    if (k == Key{0, 0} || size_ >= limit_) return;
    if (size_ + 1 > table_.size() / 4 * 3) Grow();
    size_t i = Slot(k);
    for (; !(table_[i] == Key{0, 0}); i = (i + 1) & mask_)
      if (table_[i] == k) return;
    table_[i] = k;
    ++size_;
  }
  size_t size() const { return size_; }

 private:
  size_t Slot(const Key& k) const { return static_cast<size_t>(k.a ^ std::rotl(k.b, 17)) & mask_; }
  void Grow() {
    std::vector<Key> old(table_.size() * 2, Key{0, 0});
    old.swap(table_);
    mask_ = table_.size() - 1;
    for (const Key& k : old)
      if (!(k == Key{0, 0})) {
        size_t i = Slot(k);
        while (!(table_[i] == Key{0, 0})) i = (i + 1) & mask_;
        table_[i] = k;
      }
  }
  size_t limit_;
  std::vector<Key> table_;
  size_t mask_;
  size_t size_ = 0;
};

template <class Set>
class Search {
 public:
  Search(const SolverLevel& level, int budget, Set& lost) : level_(level), budget_(budget), lost_(lost) {
    const int n = level.rows * level.columns;
    doorAt_.assign(static_cast<size_t>(std::max(n, 0)), -1);
    for (size_t d = 0; d < level.doors.size(); ++d)
      if (level.doors[d].cell >= 0 && level.doors[d].cell < n)
        doorAt_[static_cast<size_t>(level.doors[d].cell)] = static_cast<int>(d);
    if (n <= 0 || n > 64 || static_cast<int>(level.cells.size()) != n) return;
    all_ = n == 64 ? ~uint64_t{0} : Bit(n) - 1;
    for (int i = 0; i < n; ++i) {
      const int r = i / level.columns, c = i % level.columns, at = level.cells[static_cast<size_t>(i)];
      if (r == level.rows - 1) exitRow_ |= Bit(i);
      if (c > 0) notLeft_ |= Bit(i);
      if (c + 1 < level.columns) notRight_ |= Bit(i);
      if (at != SolverLevel::kWall || doorAt_[static_cast<size_t>(i)] >= 0) open_ |= Bit(i);
      if (at >= 0 && doorAt_[static_cast<size_t>(i)] < 0 && Kind(at) >= 0)
        (IsSpecial(at) ? specialOf_ : ordinaryOf_)[static_cast<size_t>(Colour(at))] |= Bit(i);
    }
  }

  // The level as given, settled; none when the model cannot hold it.
  std::optional<Position> Start() const {
    const int n = level_.rows * level_.columns;
    if (n <= 0 || n > 64 || level_.doors.size() > kMaxDoors || static_cast<int>(level_.cells.size()) != n ||
        level_.capacity < 1 || level_.vehicles.size() > static_cast<size_t>(kMaxVehicles))
      return std::nullopt;
    for (const SolverDoor& d : level_.doors)
      if (d.cell < 0 || d.cell >= n || d.passengers.size() > 255) return std::nullopt;
    Position start;
    for (int i = 0; i < n; ++i)
      if (level_.cells[static_cast<size_t>(i)] >= 0 && doorAt_[static_cast<size_t>(i)] < 0) start.board |= Bit(i);
    for (const SolverVehicle& v : level_.vehicles)
      start.vehicles[static_cast<size_t>(start.vehicleCount++)] =
          static_cast<uint8_t>((v.colour & 7) | (std::clamp(v.specials, 0, 31) << 3));
    for (int passenger : level_.seated) {
      if (int k = Kind(passenger); k >= 0) ++start.seated[static_cast<size_t>(k)];
      ++start.seatedTotal;
    }
    start.fill = level_.boarded;
    start.fillSpecial = level_.boardedSpecial;
    if (const std::optional<SolverPlan>& plan = level_.plan; plan && !plan->final) {
      const auto size = static_cast<size_t>(n);
      if (plan->code.size() != size || plan->counted.size() != size || plan->flag.size() != size ||
          plan->kind.size() != size)
        return std::nullopt;
      // Room for every vehicle the passengers left could still make.
      int left = 0;
      for (int i = 0; i < n; ++i) left += plan->code[static_cast<size_t>(i)] > 0 ? 1 : 0;
      for (const SolverDoor& d : level_.doors) left += static_cast<int>(d.passengers.size());
      if (start.vehicleCount + left / std::max(1, Take()) + kColours > kMaxVehicles) return std::nullopt;
      start.final = false;
      for (int i = 0; i < n; ++i) {
        const auto u = static_cast<size_t>(i);
        if (plan->code[u] >= 1) start.mirror |= Bit(i);
        if (plan->counted[u]) start.counted |= Bit(i);
      }
      for (int i : plan->movable) AddMovable(start, i);
      for (size_t c = 0; c < static_cast<size_t>(kColours); ++c) {
        start.waiting[c] = static_cast<uint8_t>(std::clamp(plan->waiting[c], 0, 255));
        start.lastSeat[c] = static_cast<uint8_t>(std::clamp(plan->lastSeat[c], 0, 1));
        for (bool f : plan->flags[c])
          if (start.flagCount[c] < 64) start.flags[c] |= static_cast<uint64_t>(f) << start.flagCount[c]++;
      }
    }
    Settle(start);
    return start;
  }

  SolverAnswer Run() {
    SolverAnswer answer;
    const std::optional<Position> start = Start();
    if (!start) return answer;
    bestSent_ = -1;
    answer.wins = Done(*start) || Dfs(*start);
    answer.line = answer.wins ? path_ : best_;
    // The first free cell whose tap passes `good`, as a line of one tap.
    const auto firstTap = [&](auto good) -> std::vector<SolverMove> {
      SmallList<int> free;
      Free(*start, free);
      for (int i : free)
        if (const SolverMove m{i / level_.columns, i % level_.columns}; good(i, m)) return {m};
      return {};
    };
    if (!answer.wins && !answer.line.empty() && !Open(*start, answer.line.front())) {
      // The longest way found is a lost one: a tap not yet shown lost is
      // still a chance, and the search goes on from there next time.
      if (std::vector<SolverMove> open = firstTap([&](int, const SolverMove& m) { return Open(*start, m); }); !open.empty())
        answer.line = std::move(open);
    }
    if (!answer.wins && answer.line.empty()) {
      // Every way is lost: still a tap that does not fill the seats, so that
      // play goes on as long as it can.
      answer.line = firstTap([&](int i, const SolverMove&) {
        const Position q = Apply(*start, i, At(*start, i));
        return Done(q) || q.seatedTotal < level_.seats;
      });
    }
    answer.positions = positions_;
    return answer;
  }

  // The position after tapping the cell, when its passenger may leave.
  std::optional<Position> Tap(const Position& p, int cell) const {
    SmallList<int> free;
    Free(p, free);
    if (std::find(free.begin(), free.end(), cell) == free.end()) return std::nullopt;
    return Apply(p, cell, At(p, cell));
  }

  static std::vector<SolverVehicle> Vehicles(const Position& p) {
    std::vector<SolverVehicle> out;
    for (int v = p.vehicle; v < p.vehicleCount; ++v)
      out.emplace_back(VehicleColour(p.vehicles[static_cast<size_t>(v)]), VehicleSpecials(p.vehicles[static_cast<size_t>(v)]));
    return out;
  }

 private:
  bool Done(const Position& p) const { return p.final && p.vehicle >= p.vehicleCount; }
  bool Lost(const Position& p) const {
    if (Done(p)) return false;
    if (p.seatedTotal >= level_.seats) return true;
    // Only with few seats left can the count below show a position lost.
    const int room = level_.seats - p.seatedTotal;
    return room <= kBoundRoom && SeatsNeeded(p, room) >= room;
  }

  // At least how many passengers must take a seat before the vehicle
  // boarding now is full (`limit` when that many or more): each of its
  // places wants a passenger of its kind, and passengers it does not take
  // stand in the way (on the cheapest way out; a door's passengers count
  // from its cell). In board sets of 64 bits, `reach` grows from the exit
  // row through the cells a way passes freely, one more seat each round.
  int SeatsNeeded(const Position& p, int limit) const {
    if (p.vehicle >= p.vehicleCount || limit <= 0) return 0;
    const uint8_t v = Vehicle(p);
    const int colour = VehicleColour(v), specials = std::clamp(VehicleSpecials(v), 0, level_.capacity);
    if (colour >= kColours) return 0;
    const int wantOrdinary = level_.capacity - specials - p.fill, wantSpecial = specials - p.fillSpecial;
    if (wantOrdinary <= 0 && wantSpecial <= 0) return 0;
    const auto c = static_cast<size_t>(colour);
    const uint64_t ordinary = ordinaryOf_[c] & p.board, special = specialOf_[c] & p.board;
    uint64_t boards = (wantOrdinary > 0 ? ordinary : 0) | (wantSpecial > 0 ? special : 0);
    for (size_t d = 0; d < level_.doors.size(); ++d) {
      const auto& queue = level_.doors[d].passengers;
      if (p.door[d] < queue.size() && Boards(p, queue[p.door[d]])) boards |= Bit(level_.doors[d].cell);
    }
    const uint64_t occupied = Occupied(p);
    const uint64_t zero = (open_ & ~occupied) | boards;  // a way passes these freely
    const uint64_t one = occupied & ~boards;             // and these for a seat each
    uint64_t reach = Flood(exitRow_ & zero, zero);
    // Door passengers by the seats their door's cell costs: found as the rounds go.
    std::array<int, kMaxDoors> doorCost{};
    doorCost.fill(-1);
    for (int k = 0; k < limit; ++k) {
      if (k > 0) reach = Flood(reach | ((Near(reach) | exitRow_) & one), zero);
      const uint64_t freed = Near(reach) | exitRow_;  // cells whose passenger can leave past k seats
      int ordinaryIn = Ones(ordinary & freed), specialIn = Ones(special & freed);
      for (size_t d = 0; d < level_.doors.size(); ++d) {
        if (doorCost[d] < 0 && (freed & Bit(level_.doors[d].cell))) doorCost[d] = k;
        if (doorCost[d] < 0) continue;
        const auto& queue = level_.doors[d].passengers;
        int cost = doorCost[d];
        for (size_t j = p.door[d]; j < queue.size() && cost <= k; ++j) {
          if (Colour(queue[j]) == colour) ++(IsSpecial(queue[j]) ? specialIn : ordinaryIn);
          else ++cost;
        }
      }
      if (ordinaryIn >= wantOrdinary && specialIn >= wantSpecial) return k;
    }
    return limit;
  }
  // Passengers the plan counts to a vehicle before planning it.
  int Take() const { return Early() ? level_.capacity - 1 : level_.capacity; }
  bool Early() const { return level_.plan && level_.plan->early && level_.capacity > 1; }
  int CellKind(int i) const { return level_.plan ? level_.plan->kind[static_cast<size_t>(i)] : SolverPlan::kRoad; }

  uint8_t Vehicle(const Position& p) const { return p.vehicles[static_cast<size_t>(p.vehicle)]; }

  void AddMovable(Position& p, int i) const {
    if (i < 0 || i >= 64 || (p.movableSet & Bit(i))) return;
    p.movableSet |= Bit(i);
    p.movable[static_cast<size_t>(p.movables++)] = static_cast<uint8_t>(i);
  }

  // A planned vehicle of colour index c, its special places from the flags
  // of the first `count` passengers waiting for one.
  void Emit(Position& p, size_t c, int count) const {
    const int n = std::min<int>(count, p.flagCount[c]);
    const uint64_t mask = n >= 64 ? ~uint64_t{0} : Bit(n) - 1;
    const int specials = Ones(p.flags[c] & mask);
    p.flags[c] = n >= 64 ? 0 : p.flags[c] >> n;
    p.flagCount[c] = static_cast<uint8_t>(p.flagCount[c] - n);
    if (p.vehicleCount < kMaxVehicles)
      p.vehicles[static_cast<size_t>(p.vehicleCount++)] = static_cast<uint8_t>(c | (std::min(specials, 31) << 3));
  }

  // One passenger of colour code `code` counted into the plan.
  void Count(Position& p, int code, bool special) const {
    if (code < 1 || code > kColours) return;
    const auto c = static_cast<size_t>(code - 1);
    ++p.waiting[c];
    if (p.flagCount[c] < 64) p.flags[c] |= static_cast<uint64_t>(special) << p.flagCount[c]++;
    const int cap = level_.capacity;
    if (!Early()) {
      if (p.waiting[c] >= cap) {
        p.waiting[c] = static_cast<uint8_t>(p.waiting[c] - cap);
        Emit(p, c, cap);
      }
    } else if (p.lastSeat[c] != 0) {
      // The last passenger of the vehicle planned early.
      --p.lastSeat[c];
      --p.waiting[c];
    } else if (p.waiting[c] >= cap - 1) {
      p.waiting[c] = static_cast<uint8_t>(p.waiting[c] - (cap - 1));
      p.lastSeat[c] = 1;
      Emit(p, c, cap - 1);
    }
  }

  void CountCell(Position& p, int i) const {
    if (CellKind(i) == SolverPlan::kObstacle || !(p.mirror & Bit(i)) || (p.counted & Bit(i))) return;
    p.counted |= Bit(i);
    Count(p, level_.plan->code[static_cast<size_t>(i)], level_.plan->flag[static_cast<size_t>(i)]);
  }

  // A door whose cell is taken still holds passengers behind it.
  bool BusyDoor(const Position& p, int i) const {
    const int d = doorAt_[static_cast<size_t>(i)];
    return d >= 0 && level_.doors[static_cast<size_t>(d)].passengers.size() >= p.door[static_cast<size_t>(d)] + 2u;
  }

  // Counts from the cells that can move, layer after layer away from the
  // exit row (left, right, up), until three vehicles are planned.
  void PlanOutward(Position& p) const {
    const int cols = level_.columns;
    for (int k = 0; k < p.movables; ++k) CountCell(p, p.movable[static_cast<size_t>(k)]);
    SmallList<int> layer, next;
    for (int k = 0; k < p.movables; ++k) layer.push_back(p.movable[static_cast<size_t>(k)]);
    uint64_t exclude = 0;
    for (int layers = 0; !layer.empty() && p.vehicleCount - p.vehicle < kPlanTarget && layers < kPlanLayers; ++layers) {
      uint64_t root = 0;
      for (int c : layer) root |= Bit(c);
      uint64_t taken = 0;
      next.clear();
      const auto consider = [&](int j) {
        if (CellKind(j) == SolverPlan::kObstacle || ((taken | root | exclude) & Bit(j))) return;
        next.push_back(j);
        taken |= Bit(j);
        exclude |= Bit(j);
      };
      for (int c : layer) {
        const int x = c % cols, y = c / cols;
        if (x > 0) consider(c - 1);
        if (x < cols - 1) consider(c + 1);
        if (y > 0) consider(c - cols);
      }
      layer.clear();
      for (int c : next) CountCell(p, c);
      for (int c : next)
        if (!BusyDoor(p, c)) layer.push_back(c);
    }
  }

  // Everything at once: the doors in turns, then every cell in board order.
  void CountAll(Position& p) const {
    p.final = true;
    for (size_t k = 0;; ++k) {
      bool more = false;
      for (size_t d = 0; d < level_.doors.size(); ++d) {
        const auto& queue = level_.doors[d].passengers;
        const size_t i = p.door[d] + 1 + k;
        if (i < queue.size()) Count(p, queue[i] + 1, false);
        more = more || i + 1 < queue.size();
      }
      if (!more) break;
    }
    for (int i = 0; i < level_.rows * level_.columns; ++i) CountCell(p, i);
    p.mirror = p.counted = p.movableSet = 0;
    p.movables = 0;
    p.movable.fill(0);
    p.waiting.fill(0);
    p.lastSeat.fill(0);
    p.flagCount.fill(0);
    p.flags.fill(0);
  }

  // Full vehicles leave; the plan looks further when few are left; the next
  // one takes the seated passengers of its colour, special ones to its
  // special places.
  void Settle(Position& p) const {
    while (p.vehicle < p.vehicleCount && p.fill + p.fillSpecial >= level_.capacity) {
      ++p.vehicle;
      p.fill = p.fillSpecial = 0;
      if (!p.final && p.vehicleCount - p.vehicle < kPlanTarget) PlanOutward(p);
      if (!p.final && p.vehicleCount - p.vehicle < kPlanTarget) CountAll(p);
      if (p.vehicle >= p.vehicleCount) break;
      const uint8_t v = Vehicle(p);
      const int colour = VehicleColour(v), places = std::clamp(VehicleSpecials(v), 0, level_.capacity);
      if (colour >= kColours) continue;
      const auto ordinary = static_cast<size_t>(colour), special = static_cast<size_t>(kColours + colour);
      p.fillSpecial = std::min(places, p.seated[special]);
      p.fill = std::min(level_.capacity - places, p.seated[ordinary]);
      p.seated[special] -= p.fillSpecial;
      p.seated[ordinary] -= p.fill;
      p.seatedTotal -= p.fill + p.fillSpecial;
    }
  }

  // The vehicle boarding now has a place for this passenger.
  bool Boards(const Position& p, int passenger) const {
    if (p.vehicle >= p.vehicleCount) return false;
    const uint8_t v = Vehicle(p);
    if (VehicleColour(v) != Colour(passenger)) return false;
    const int specials = VehicleSpecials(v);
    return IsSpecial(passenger) ? p.fillSpecial < specials : p.fill < level_.capacity - specials;
  }

  Key KeyOf(const Position& p) const {
    Mixer m;
    m.Add(p.board);
    // What is still to come out of each door, rather than what has: a door's
    // list only loses its head from one call to the next.
    uint64_t doors = 0;
    for (size_t d = 0; d < level_.doors.size(); ++d)
      doors |= static_cast<uint64_t>(level_.doors[d].passengers.size() - p.door[d]) << (d * 8);
    m.Add(doors);
    m.Add(static_cast<uint64_t>(p.fill) | static_cast<uint64_t>(p.fillSpecial) << 8 |
          static_cast<uint64_t>(p.vehicleCount - p.vehicle) << 16 | static_cast<uint64_t>(p.final) << 24);
    m.AddBytes(p.vehicles, static_cast<size_t>(p.vehicle), static_cast<size_t>(p.vehicleCount));
    uint64_t seated = 0;
    for (size_t k = 0; k < p.seated.size(); ++k) seated |= static_cast<uint64_t>(p.seated[k] & 31) << (5 * k);
    m.Add(seated | static_cast<uint64_t>(level_.seats & 15) << 60);
    if (!p.final) {
      m.Add(p.mirror);
      m.Add(p.counted);
      m.AddBytes(p.movable, 0, static_cast<size_t>(p.movables));
      for (size_t c = 0; c < static_cast<size_t>(kColours); ++c) {
        m.Add(static_cast<uint64_t>(p.waiting[c]) | static_cast<uint64_t>(p.lastSeat[c]) << 8 |
              static_cast<uint64_t>(p.flagCount[c]) << 16);
        m.Add(p.flags[c]);
      }
    }
    return {m.a, m.b};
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

  // Cells a passenger stands on: the board's, and each door's cell while
  // the door still holds one.
  uint64_t Occupied(const Position& p) const {
    uint64_t occupied = p.board;
    for (size_t d = 0; d < level_.doors.size(); ++d)
      if (p.door[d] < level_.doors[d].passengers.size()) occupied |= Bit(level_.doors[d].cell);
    return occupied;
  }
  uint64_t Near(uint64_t x) const {
    const int cols = level_.columns;
    return ((x << cols) | (x >> cols) | ((x & notRight_) << 1) | ((x & notLeft_) >> 1)) & all_;
  }
  // The cells joined to `from` through cells of `through`.
  uint64_t Flood(uint64_t from, uint64_t through) const {
    for (uint64_t before = 0; before != from;) {
      before = from;
      from |= Near(from) & through;
    }
    return from;
  }

  // Cells whose passenger may leave now, in board order: on the exit row,
  // or next to an empty cell joined to it by empty cells.
  template <class Out>
  void Free(const Position& p, Out& out) const {
    out.clear();
    const uint64_t occupied = Occupied(p), empty = open_ & ~occupied;
    const uint64_t reach = Flood(exitRow_ & empty, empty);
    for (uint64_t free = occupied & (exitRow_ | Near(reach)); free != 0; free &= free - 1)
      out.push_back(std::countr_zero(free));
  }

  // The tap leads to a position not yet shown lost.
  bool Open(const Position& p, SolverMove m) const {
    const int i = m.row * level_.columns + m.column;
    const Position q = Apply(p, i, At(p, i));
    return !Lost(q) && !lost_.count(KeyOf(q));
  }

  Position Apply(const Position& p, int i, int colour) const {
    Position q = p;
    ApplyTo(q, i, colour);
    return q;
  }
  // The tap of cell i (its passenger of `colour`) made on q itself.
  void ApplyTo(Position& q, int i, int colour) const {
    const int d = doorAt_[static_cast<size_t>(i)];
    if (!q.final) {
      // The plan counts the cell's passenger as it leaves, if it has not yet.
      CountCell(q, i);
      if (CellKind(i) == SolverPlan::kRoad) {
        const int cols = level_.columns, x = i % cols, y = i / cols;
        const auto road = [&](int j) { return CellKind(j) == SolverPlan::kRoad; };
        if (y > 0 && road(i - cols)) AddMovable(q, i - cols);
        if (x > 0 && road(i - 1)) AddMovable(q, i - 1);
        if (x < cols - 1 && road(i + 1)) AddMovable(q, i + 1);
      }
    }
    q.mirror &= ~Bit(i);
    if (d >= 0) {
      const auto u = static_cast<size_t>(d);
      ++q.door[u];
      // The door lets its next passenger out, and the plan counts it then.
      const auto& queue = level_.doors[u].passengers;
      if (!q.final && q.door[u] < queue.size()) Count(q, queue[q.door[u]] + 1, false);
    } else {
      q.board &= ~Bit(i);
    }
    ++q.sent;
    if (Boards(q, colour)) {
      ++(IsSpecial(colour) ? q.fillSpecial : q.fill);
      Settle(q);
    } else {
      if (int k = Kind(colour); k >= 0) ++q.seated[static_cast<size_t>(k)];
      ++q.seatedTotal;
    }
  }

  // How soon a vehicle of this colour comes after the one boarding now.
  int Wait(const Position& p, int passenger) const {
    for (int v = p.vehicle + 1; v < p.vehicleCount; ++v) {
      const uint8_t vehicle = p.vehicles[static_cast<size_t>(v)];
      if (VehicleColour(vehicle) == Colour(passenger) && (!IsSpecial(passenger) || VehicleSpecials(vehicle) > 0))
        return v - p.vehicle;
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
    // Each child is made once, for its rank and for the search below; the
    // ones already lost are left out. Kept per depth: the deeper calls fill
    // their own lists.
    if (children_.size() <= static_cast<size_t>(depth_)) children_.resize(static_cast<size_t>(depth_) + 1);
    std::vector<Child>& children = children_[static_cast<size_t>(depth_)];
    // The list keeps its longest length: its positions are overwritten, not
    // made anew. `order` ranks them.
    size_t count = 0;
    SmallList<uint8_t> order;
    for (int i : free) {
      const int colour = At(p, i);
      const bool door = doorAt_[static_cast<size_t>(i)] >= 0;
      if (count == children.size()) children.emplace_back();
      Child& child = children[count];
      child.position = p;
      ApplyTo(child.position, i, colour);
      const Position& q = child.position;
      // Boarding first; then a seat for the passenger whose leaving most
      // brings the waiting vehicle's passengers within reach, and for the
      // colours that come soonest. Door passengers first within a rank:
      // each opens the way to the next.
      int rank = 0;
      if (Boards(p, colour)) {
        if (Lost(q)) continue;
        // A vehicle of many places: the passenger that would fill it is
        // tried after the seats that take the next vehicle's colour, which
        // board it the moment it parks, while the seats have room for them.
        if (level_.capacity >= kLateCloseCapacity && q.vehicle > p.vehicle && level_.seats - p.seatedTotal >= kLateCloseRoom)
          rank = kLateCloseRank;
      } else {
        // One count serves both: below kBoundRoom + 1 free seats it is the
        // bound Lost() would count.
        const int needed = SeatsNeeded(q, kBoundRoom + 1);
        const int room = level_.seats - q.seatedTotal;
        if (!Done(q) && (room <= 0 || (room <= kBoundRoom && needed >= room))) continue;
        rank = 2 + 2 * std::min(Wait(p, colour), 8) + 4 * needed;
      }
      child.cell = i;
      child.rank = rank * 2 + (door ? 0 : 1);
      // Insertion keeps equal ranks in board order.
      order.push_back(static_cast<uint8_t>(count));
      for (uint8_t* k = order.end() - 1; k != order.begin() && children[*(k - 1)].rank > children[*k].rank; --k)
        std::swap(*(k - 1), *k);
      ++count;
    }
    ++depth_;
    for (uint8_t k : order) {
      // By index: a deeper call may grow children_, which moves the lists
      // (so `children` is stale) but not their elements.
      const Child& c = children_[static_cast<size_t>(depth_ - 1)][k];
      path_.push_back({c.cell / level_.columns, c.cell % level_.columns});
      if (Dfs(c.position)) {
        --depth_;
        return true;
      }
      path_.pop_back();
      if (positions_ >= budget_) {
        --depth_;
        return false;
      }
    }
    --depth_;
    // A full table keeps what it has: the search stays right, only slower.
    lost_.insert(key);
    return false;
  }

  const SolverLevel& level_;
  const int budget_;
  std::vector<int> doorAt_;
  // Board sets: every cell, the exit row, cells with a left / right
  // neighbour, cells a way may pass once empty, and the cells of each
  // colour's ordinary and special passengers at the start.
  uint64_t all_ = 0, exitRow_ = 0, notLeft_ = 0, notRight_ = 0, open_ = 0;
  std::array<uint64_t, kColours> ordinaryOf_{}, specialOf_{};
  Set& lost_;
  struct Child {
    Position position;
    int cell = 0;
    int rank = 0;
  };
  std::vector<std::vector<Child>> children_;  // per depth of the search
  int depth_ = 0;
  std::vector<SolverMove> path_;
  std::vector<SolverMove> best_;
  int bestSent_ = -1;
  int positions_ = 0;
};

}  // namespace

SolverTrace PlayOnModel(const SolverLevel& level, const std::vector<SolverMove>& line) {
  SolverTrace trace;
  LostSet none(0);
  const Search<LostSet> search(level, 0, none);
  std::optional<Position> p = search.Start();
  for (const SolverMove& m : line) {
    if (!p) break;
    p = search.Tap(*p, m.row * level.columns + m.column);
    if (!p) break;
    trace.push_back({Search<LostSet>::Vehicles(*p), p->final, p->fill + p->fillSpecial, p->seatedTotal});
  }
  return trace;
}

struct TapSolver::Lost {
  Lost(size_t room, size_t spill) : positions(room, spill) {}
  LostSet positions;
};


TapSolver::TapSolver(size_t room, size_t spill) : lost_(std::make_unique<Lost>(room, spill)) {}
TapSolver::~TapSolver() = default;

SolverAnswer TapSolver::Solve(const SolverLevel& level, int budget) { return Search<LostSet>(level, budget, lost_->positions).Run(); }

void TapSolver::Forget() { lost_->positions.clear(); }

SolverProof ProveLevel(const SolverLevel& level, int limit, size_t room) {
  KeySet lost(room);
  Search<KeySet> search(level, limit, lost);
  const SolverAnswer answer = search.Run();
  SolverProof proof;
  proof.seen = search.Start().has_value();
  proof.wins = answer.wins;
  proof.positions = answer.positions;
  proof.whole = proof.seen && (answer.wins || answer.positions < limit);
  proof.lost = lost.size();
  if (answer.wins) proof.line = answer.line;
  return proof;
}

}  // namespace app
