#pragma once
// The reachability flood: which cells are joined to the exit row through
// passable cells ("open"), and which passengers stand at the edge of that
// region and so may be tapped (outlined).
//
// Incremental: the frontier (`list`) holds the cells reached but blocked, and
// each pass floods outward from the frontier only. Opened cells are not
// looked at again until the board is built anew.
#include <memory>
#include <vector>

#include "board/map_node.h"
#include "foundation/mono_singleton.h"

class MapMoveFind : public MonoSingleton<MapMoveFind> {
 public:
  std::shared_ptr<MapGrid> map;                 // the board most recently built
  std::vector<std::shared_ptr<MapNode>> list;     // frontier, never a record twice
  std::vector<std::shared_ptr<MapNode>> preList;  // passed this pass; empty between passes
  int32_t col = 0;
  int32_t row = 0;
  bool isInit = false;

  // Targets a freshly built board: the whole exit row is the first frontier.
  void Init(std::shared_ptr<MapGrid> maps);

  // One pass: flood from the frontier, open what was passed, and when no
  // passenger or door queue is left at the frontier, close the prop offer and
  // disable the prop buttons.
  void UpdateGridState();

  // A frontier record whose cell still holds a passenger or a door queue.
  bool HasWorkLeft() const;

 private:
  void FloodFrontier();
  void FloodFrom(const std::shared_ptr<MapNode>& mapNode);
  void CommitOpenedNodes();
  bool InList(const MapNode* node) const;
};
