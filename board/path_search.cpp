#include "board/path_search.h"

namespace Brask {

bool BestFirstSearch::Has(Vec2Int p) const {
  if (p.x < 0 || p.y < 0 || p.x >= rows_ || p.y >= cols_) return false;
  return seen_[static_cast<size_t>(Index(p))] != 0;
}

PathStack BestFirstSearch::BuildStack(Vec2Int goal, std::vector<Vec2Int>* trace) const {
  PathStack stack;
  if (trace) trace->clear();
  for (Vec2Int p = goal; Has(p); p = cameFrom_[static_cast<size_t>(Index(p))]) {
    stack.push(p);
    if (trace) trace->push_back(p);
  }
  return stack;
}

void BestFirstSearch::SortOpenList(std::vector<Entry>& open) {
  auto swapIfGreater = [&open](size_t a, size_t b) {
    if (open[a].priority > open[b].priority) std::swap(open[a], open[b]);
  };
  size_t n = open.size();
  if (n < 2) return;
  if (n == 2) {
    swapIfGreater(0, 1);
    return;
  }
  if (n == 3) {
    swapIfGreater(0, 1);
    swapIfGreater(0, 2);
    swapIfGreater(1, 2);
    return;
  }
  // Insertion sort: equal priorities keep their order. The list is nearly
  // sorted between takes (only the new neighbours are out of place).
  for (size_t i = 1; i < n; ++i) {
    Entry t = open[i];
    size_t j = i;
    while (j > 0 && t.priority < open[j - 1].priority) {
      open[j] = open[j - 1];
      --j;
    }
    open[j] = t;
  }
}

}  // namespace Brask
