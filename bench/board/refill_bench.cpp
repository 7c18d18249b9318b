// A door refill's re-check on an 8 x 8 board (target: 20 us): four outlined
// passengers stand around the refilled cell (5,3) in the open lower half, so
// each of them runs a reachability search to the exit row. The upper half
// is full of passengers.
#include <benchmark/benchmark.h>

#include "bench/board/bench_board.h"
#include "board/map_move_find.h"

namespace {

bool HasPassenger(int r, int c) {
  if (r < 4) return true;
  return (r == 4 && c == 3) || (r == 5 && (c == 2 || c == 4)) || (r == 6 && c == 3);
}

// The lower half's passengers are outlined before the refill.
struct Board : BenchBoard {
  Board() : BenchBoard(HasPassenger) { MapMoveFind::Instance()->UpdateGridState(); }
};

void BM_RefillRecheck(benchmark::State& state) {
  Board b;
  const Vec2Int refilled{5, 3};
  for (auto _ : state) b.map->UpdatePlayerBackState(refilled);
  // Every neighbour can still leave and keeps its outline.
  for (Vec2Int n : {Vec2Int{4, 3}, Vec2Int{5, 2}, Vec2Int{6, 3}, Vec2Int{5, 4}}) {
    MoveComponent* q = b.map->GetGridTran(n.y, n.x)->playerMoveComponent.get();
    if (!q || !q->CanMove) state.SkipWithError("a neighbour lost its outline");
  }
}
BENCHMARK(BM_RefillRecheck);

}  // namespace
