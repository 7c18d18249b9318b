/*
 * Runs the path variants over the board grid by handing one shared search different priority, goal
 * and refusal rules. Searches for a fixed end cell go through SearchTo and ask only about
 * passability; the exit-row search calls the shared search directly and also reads the flood
 * marks. BuildStack reads the came-from table of the latest run, so it has to follow its own
 * search before another one starts. The walking variants then move the stack to the board
 * component, while the others return it or just the verdict.
 */
#include "board/path_finder.h"

#include "board/map_component.h"
#include "engine/core/log.h"

namespace Brask {

namespace {

// The record at p; none past a short row.
MapNode* NodeAt(const MapGrid& map, Vec2Int p) {
  // p.x must already be a valid row; only the column is checked. The search takes its width from
  // row 0, so with 8 cells there and 6 in row 3, (3, 7) is within its bounds but has no record.
  const MapRow& row = map[static_cast<size_t>(p.x)];
  return static_cast<size_t>(p.y) < row.size() ? row[static_cast<size_t>(p.y)].get() : nullptr;
}

int32_t Rows(const MapGrid& map) { return static_cast<int32_t>(map.size()); }
int32_t Columns(const MapGrid& map) { return map.empty() ? 0 : static_cast<int32_t>(map[0].size()); }

}  // namespace

void PathFinder::Awake() { mapComp = GetComponent<MapComponent>(); }

MapComponent* PathFinder::Board() {
  // Covers a call before Awake and a reference that has gone since.
  if (!mapComp) mapComp = GetComponent<MapComponent>();
  return mapComp.get();
}

std::optional<Vec2Int> PathFinder::SearchTo(const MapGrid& map, Vec2Int start, Vec2Int end, bool withEnd,
                                            bool recordBlocked) {
  if (Rows(map) == 0 || Columns(map) == 0) return std::nullopt;  // an empty grid has no path
  // With both distances a step towards the end ranks first: from (0, 0) to (0, 3), cell (0, 1)
  // gets 1 + 2 = 3 and (1, 0) gets 1 + 4 = 5. With the start distance alone the search spreads in
  // rings.
  return search_.Run(
      offsets, Rows(map), Columns(map), start,
      [&](Vec2Int n) { return Brask::Manhattan(start, n) + (withEnd ? Brask::Manhattan(end, n) : 0); },
      [&](Vec2Int c) { return c == end; },
      [&](Vec2Int n) {
        MapNode* node = NodeAt(map, n);
        // Other rather than Blocked, so a hole in a short row is not recorded as an obstacle.
        if (!node) return Refusal::Other;
        return node->IsCanPass() ? Refusal::Accept : Refusal::Blocked;
      },
      [&](Vec2Int n) {
        // Refused cells are not marked as seen, so one blocked cell can be added once for each
        // neighbour that tries it.
        if (recordBlocked) _obstacles.push_back(n);
      });
}

// ---- exit-row search ----

bool PathFinder::TryFindPath(const MapGrid& map, Vec2Int start, Vec2Int end, std::optional<PathStack>& outPath) {
  return TryIFindPath(map, start, end, outPath);
}

bool PathFinder::TryIFindPath(const MapGrid& map, Vec2Int start, Vec2Int end, std::optional<PathStack>& trace) {
  if (Rows(map) == 0 || Columns(map) == 0) {  // an empty grid has no path
    trace.reset();
    return false;
  }
  // The priority ignores n's column: every row between the start and the exit
  // row ranks the same, so the tie order decides the column.
  auto found = search_.Run(
      offsets, Rows(map), Columns(map), start,
      [&](Vec2Int n) {
        // From (2, 1) to (7, 4), any cell of rows 2 to 7 ranks 8, while row 1 ranks 4 + 6 = 10, so
        // stepping back is tried last.
        Vec2Int onEndColumn{n.x, end.y};
        return Brask::Manhattan(start, onEndColumn) + Brask::Manhattan(end, onEndColumn);
      },
      [&](Vec2Int c) {
        // The column of `end` affects only the priority, not the goal. The start is tested here
        // too, so an open start in that row is a path of one cell.
        if (c.x != end.x) return false;
        MapNode* node = NodeAt(map, c);
        return node && node->mark == MapNode::kOpen;
      },
      [&](Vec2Int n) {
        MapNode* node = NodeAt(map, n);
        // A cell freed since the last flood pass keeps mark 1 until the flood opens it. Unvisited
        // cells are judged by passability alone.
        if (!node || node->mark == MapNode::kFrontier) return Refusal::Other;
        return node->IsCanPass() ? Refusal::Accept : Refusal::Blocked;
      },
      [](Vec2Int) {});
  if (!found) {
    trace.reset();
    return false;
  }
  trace = search_.BuildStack(*found, &path);
  return true;
}

// ---- reachability test ----

bool PathFinder::TryFindPath(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end,
                             const Callback& callBack) {
  return TryIFindPath(player, map, start, end, callBack);
}

bool PathFinder::TryIFindPath(MoveComponent*, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback&) {
  // The search only appends, so the previous run's cells are dropped first.
  _obstacles.clear();
  return SearchTo(map, start, end, true, true).has_value();
}

// ---- list variant ----

std::optional<std::vector<Vec2Int>> PathFinder::TryFindPath(MoveComponent* player, const MapGrid& map,
                                                            Vec2Int start, Vec2Int end) {
  return TryIFindPath(player, map, start, end);
}

std::optional<std::vector<Vec2Int>> PathFinder::TryIFindPath(MoveComponent*, const MapGrid& map, Vec2Int start,
                                                             Vec2Int end) {
  _obstacles.clear();
  auto found = SearchTo(map, start, end, true, true);
  if (!found) return std::nullopt;
  PathStack stack = search_.BuildStack(*found, &path);
  std::vector<Vec2Int> out;
  out.reserve(stack.size());
  // Popping yields the start first, so `out` is in walking order while `path` holds the same cells
  // goal first.
  for (; !stack.empty(); stack.pop()) out.push_back(stack.top());
  return out;
}

// ---- walking searches ----

bool PathFinder::TryAstar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end,
                          const Callback& callBack) {
  return TryIAStar(player, map, start, end, callBack);
}

bool PathFinder::TryIAStar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end,
                           const Callback& callBack) {
  auto found = SearchTo(map, start, end, false, false);
  if (!found) {
    engine::Log::Infof("未找到路径,Start = {},End = {}", start.ToString(), end.ToString());
    return false;
  }
  PathStack stack = search_.BuildStack(*found, &path);
  if (MapComponent* board = Board()) board->Move(player, std::move(stack), callBack);
  return true;
}

void PathFinder::AStar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end,
                       const Callback& callBack) {
  IAStar(player, map, start, end, callBack);
}

// The routine form does its whole search in its first step and then only
// waits a frame before ending; nothing depends on that wait, so it runs here
// as one call.
void PathFinder::IAStar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end,
                        const Callback& callBack) {
  auto found = SearchTo(map, start, end, true, false);
  if (!found) return;
  // No trace is passed, so `path` keeps what an earlier search recorded.
  PathStack stack = search_.BuildStack(*found, nullptr);
  if (MapComponent* board = Board()) board->Move(player, std::move(stack), callBack);
}

}  // namespace Brask
