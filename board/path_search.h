#pragma once
// The best-first search all path-finder variants share: an open list sorted
// whole before every take, and a came-from table for the way back.
//
// The tie order among equal priorities is part of the game (a passenger takes
// exactly this path), so the sort reproduces a fixed scheme: two entries swap
// only when the first is greater; three entries get compare-and-swap on
// (first, second), (first, third), (second, third); longer lists get an
// insertion sort, which keeps equal entries in list order.
#include <array>
#include <cstdint>
#include <optional>
#include <stack>
#include <vector>

#include "foundation/vec2_int.h"

namespace Brask {

// A found path: start on top, goal at the bottom, so popping gives walking order.
using PathStack = std::stack<Vec2Int, std::vector<Vec2Int>>;

// Neighbour steps in search order: towards the exit row, next column,
// previous column, previous row.
inline constexpr std::array<Vec2Int, 4> kPathOffsets = {Vec2Int{1, 0}, Vec2Int{0, 1}, Vec2Int{0, -1}, Vec2Int{-1, 0}};

inline int32_t Manhattan(Vec2Int a, Vec2Int b) {
  int32_t dx = a.x - b.x, dy = a.y - b.y;
  return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

enum class Refusal {
  Accept,
  Blocked,  // the cell cannot be passed
  Other,    // refused for another reason (a flood mark)
};

// One search's state; kept between searches only to reuse its buffers.
class BestFirstSearch {
 public:
  struct Entry {
    Vec2Int pos;
    int32_t priority;
  };

  // Runs the search from start over a rows x cols grid, trying neighbours in
  // the order of offsets. priority(Vec2Int) ->
  // int, goal(Vec2Int) -> bool, refuse(Vec2Int) -> Refusal, onBlocked(Vec2Int)
  // for neighbours refused as Blocked. Returns the position that passed the
  // goal test. A start off the grid finds nothing.
  template <class Priority, class Goal, class Refuse, class OnBlocked>
  std::optional<Vec2Int> Run(const std::array<Vec2Int, 4>& offsets, int32_t rows, int32_t cols, Vec2Int start,
                             Priority&& priority, Goal&& goal, Refuse&& refuse, OnBlocked&& onBlocked);

  // The path from goal back to the start as a stack (start on top). When trace
  // is given it is cleared and gets the cells from goal back to start.
  PathStack BuildStack(Vec2Int goal, std::vector<Vec2Int>* trace) const;

  static void SortOpenList(std::vector<Entry>& open);

 private:
  bool Has(Vec2Int p) const;
  int Index(Vec2Int p) const { return p.x * cols_ + p.y; }

  int32_t rows_ = 0;
  int32_t cols_ = 0;
  std::vector<Entry> open_;
  std::vector<Vec2Int> cameFrom_;  // by Index; valid where seen_ is set
  std::vector<uint8_t> seen_;
};

// ---- template members ----

template <class Priority, class Goal, class Refuse, class OnBlocked>
std::optional<Vec2Int> BestFirstSearch::Run(const std::array<Vec2Int, 4>& offsets, int32_t rows, int32_t cols,
                                            Vec2Int start, Priority&& priority, Goal&& goal, Refuse&& refuse,
                                            OnBlocked&& onBlocked) {
  rows_ = rows;
  cols_ = cols;
  if (start.x < 0 || start.y < 0 || start.x >= rows_ || start.y >= cols_) return std::nullopt;
  seen_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0);
  cameFrom_.resize(seen_.size());
  open_.clear();

  open_.push_back({start, 0});
  seen_[static_cast<size_t>(Index(start))] = 1;
  cameFrom_[static_cast<size_t>(Index(start))] = {-1, -1};

  while (!open_.empty()) {
    SortOpenList(open_);
    Vec2Int c = open_.front().pos;
    open_.erase(open_.begin());
    if (goal(c)) return c;

    for (Vec2Int d : offsets) {
      Vec2Int n = c + d;
      if (n.x < 0 || n.y < 0 || n.x >= rows_ || n.y >= cols_) continue;
      size_t i = static_cast<size_t>(Index(n));
      if (seen_[i]) continue;
      Refusal r = refuse(n);
      if (r == Refusal::Blocked) onBlocked(n);
      if (r != Refusal::Accept) continue;
      open_.push_back({n, priority(n)});
      seen_[i] = 1;
      cameFrom_[i] = c;
    }
  }
  return std::nullopt;
}

}  // namespace Brask
