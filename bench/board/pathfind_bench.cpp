// One exit-row path search and one full reachability flood on an 8 x 8 board
// holding 60 passengers (targets: 5 us and 10 us). The four free cells form a
// corridor up column 3 from the exit row; the flood is a fresh build's first
// pass (Init included), which opens the corridor and outlines its border.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/board/bench_board.h"
#include "board/map_move_find.h"

namespace {

constexpr int kSize = BenchBoard::kSize;

// Free cells: a corridor up column 3 from the exit row, the rest passengers.
bool IsFree(int r, int c) { return c == 3 && r >= 4; }

BenchBoard MakeBoard() { return BenchBoard([](int r, int c) { return !IsFree(r, c); }); }

void BM_ExitRowPathSearch(benchmark::State& state) {
  BenchBoard b = MakeBoard();
  // Open the corridor as the game would after its passengers left.
  MapMoveFind::Instance()->UpdateGridState();
  // The passenger above the corridor has just left its cell.
  Brask::InterComponent* cell = b.map->GetGridTran(3, 3);
  cell->playerMoveComponent->LeaveInterPoint();
  const Vec2Int start{3, 3}, end{kSize - 1, 0};
  std::optional<Brask::PathStack> path;
  for (auto _ : state) {
    bool found = b.finder->TryFindPath(*b.map->map, start, end, path);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(path);
  }
  if (!path || path->size() != 5) state.SkipWithError("unexpected path");
}
BENCHMARK(BM_ExitRowPathSearch);

void BM_FullFlood(benchmark::State& state) {
  BenchBoard b = MakeBoard();
  MapMoveFind* flood = MapMoveFind::Instance();
  for (auto _ : state) {
    // A fresh build's marks (64 writes, timed with the flood).
    for (auto& row : *b.map->map)
      for (auto& node : row) node->mark = 0;
    flood->Init(b.map->map);
    flood->UpdateGridState();
    benchmark::DoNotOptimize(flood->list.data());
  }
  // 7 exit-row passengers, 6 beside the corridor and 1 above it.
  if (flood->list.size() != 14) state.SkipWithError("unexpected frontier");
}
BENCHMARK(BM_FullFlood);

}  // namespace
