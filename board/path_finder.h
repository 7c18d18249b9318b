#pragma once
// Finds chains of 4-neighbour steps across the board for the passengers.
// Lives on the board's own object, beside MapComponent.
//
// Five variants of one best-first search (path_search.h) that differ in
// priority, goal and refused neighbours. The exit-row search is the one a
// tapped passenger's walk follows: any open exit-row cell is its goal.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "board/map_node.h"
#include "board/path_search.h"
#include "engine/core/object.h"
#include "foundation/vec2_int.h"

class MoveComponent;

namespace Brask {

class MapComponent;

class PathFinder : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  void Awake() override;

  // Exit-row search: a path from start to an open cell (flood mark 2) of
  // end's row. Cells still marked 1 are refused even when free.
  bool TryFindPath(const MapGrid& map, Vec2Int start, Vec2Int end, std::optional<PathStack>& outPath);
  // Reachability test: can end be reached through passable cells?
  bool TryFindPath(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback& callBack);
  // The path from start to end as a list, start first; none when unreachable.
  std::optional<std::vector<Vec2Int>> TryFindPath(MoveComponent* player, const MapGrid& map, Vec2Int start,
                                                  Vec2Int end);
  // Searches and hands the path to the board's walk; logs when none is found.
  bool TryAstar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback& callBack);
  // The walking search of the board's DoMove.
  void AStar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback& callBack);

  static int32_t Manhattan(Vec2Int a, Vec2Int b) { return Brask::Manhattan(a, b); }

  // The last recorded path (goal back to start) and the blocked neighbours the
  // last reachability search met; kept for drawing the search.
  const std::vector<Vec2Int>& GetPath() const { return path; }
  const std::vector<Vec2Int>& GetObstacles() const { return _obstacles; }

 private:
  bool TryIFindPath(const MapGrid& map, Vec2Int start, Vec2Int end, std::optional<PathStack>& trace);
  bool TryIFindPath(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback& callBack);
  std::optional<std::vector<Vec2Int>> TryIFindPath(MoveComponent* player, const MapGrid& map, Vec2Int start,
                                                   Vec2Int end);
  bool TryIAStar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback& callBack);
  void IAStar(MoveComponent* player, const MapGrid& map, Vec2Int start, Vec2Int end, const Callback& callBack);
  // Start-to-end search through passable cells with priority
  // Manhattan(start, n) (+ Manhattan(end, n) when withEnd), recording blocked
  // neighbours in _obstacles when recordBlocked.
  std::optional<Vec2Int> SearchTo(const MapGrid& map, Vec2Int start, Vec2Int end, bool withEnd, bool recordBlocked);
  MapComponent* Board();

  std::array<Vec2Int, 4> offsets = kPathOffsets;
  engine::Ref<MapComponent> mapComp;
  std::vector<Vec2Int> path;
  std::vector<Vec2Int> _obstacles;
  BestFirstSearch search_;
};

}  // namespace Brask
