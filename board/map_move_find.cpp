/*
 * Tracks which cells are open from the exit row. Init seeds the frontier list with that row; each
 * UpdateGridState floods from the list through passable cells, outlining the passengers it newly
 * reaches, then drops the opened cells from the list. Blocked cells stay listed and are tried
 * again next time. When the remaining list holds neither a passenger nor a troop cell, the prop
 * panel is hidden and its buttons are disabled.
 */
#include "board/map_move_find.h"

#include <algorithm>

#include "board/inter_component.h"
#include "engine/core/log.h"
#include "foundation/game_manager.h"
#include "passengers/move_component.h"
#include "props/prop_panel.h"

void MapMoveFind::Init(std::shared_ptr<MapGrid> maps) {
  if (!maps || maps->empty() || (*maps)[0].empty()) {
    engine::Log::Error("MapMoveFind.Init: the board has no cells");
    map = std::move(maps);
    list.clear();
    row = col = 0;
    return;
  }
  map = std::move(maps);
  row = static_cast<int32_t>(map->size());
  col = static_cast<int32_t>((*map)[0].size());

  list.clear();
  const MapRow& exitRow = (*map)[static_cast<size_t>(row - 1)];
  for (int32_t y = 0; y < col && y < static_cast<int32_t>(exitRow.size()); ++y)
    list.push_back(exitRow[static_cast<size_t>(y)]);

  isInit = true;
  engine::Log::Infof("地图查找完成，共计{}行 {}列", row, col);
}

void MapMoveFind::UpdateGridState() {
  FloodFrontier();
  CommitOpenedNodes();
  // Has to follow the commit, as it judges by the nodes still listed.
  if (HasWorkLeft()) return;
  GameUI::PropPanel::HidePanel();
  GameManager* game = GameManager::Instance();
  for (int id = 0; id < 3; ++id) game->SetPropBtnInteractable(id, false);
}

bool MapMoveFind::HasWorkLeft() const {
  for (const auto& node : list) {
    const Brask::InterComponent* cell = node->GetInterComponent();
    if (cell && !cell->isObstacle && (cell->IsTroop || cell->playerMoveComponent)) return true;
  }
  return false;
}

void MapMoveFind::FloodFrontier() {
  // The loop re-reads the length: records the flood appends are visited too.
  for (size_t i = 0; i < list.size(); ++i) {
    // A copy, not a reference: FloodFrom appends to list, and a reallocation would leave a
    // reference dangling.
    std::shared_ptr<MapNode> node = list[i];
    FloodFrom(node);
  }
}

bool MapMoveFind::InList(const MapNode* node) const {
  return std::any_of(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
}

void MapMoveFind::FloodFrom(const std::shared_ptr<MapNode>& mapNode) {
  if (!mapNode->IsCanPass()) return;
  preList.push_back(mapNode);

  const auto [x, y] = mapNode->mapPos;
  const int32_t rows = static_cast<int32_t>(map->size());
  const int32_t cols = static_cast<int32_t>((*map)[0].size());
  Vec2Int around[4];
  int count = 0;
  // Above (away from the exit), left, below, right.
  if (x - 1 >= 0) around[count++] = {x - 1, y};
  if (y - 1 >= 0) around[count++] = {x, y - 1};
  if (x + 1 < rows) around[count++] = {x + 1, y};
  if (y + 1 < cols) around[count++] = {x, y + 1};

  for (int k = 0; k < count; ++k) {
    const MapRow& r = (*map)[static_cast<size_t>(around[k].x)];
    if (static_cast<size_t>(around[k].y) >= r.size()) continue;
    const std::shared_ptr<MapNode>& n = r[static_cast<size_t>(around[k].y)];
    // Exit-row nodes are listed by Init without a frontier mark, so the mark alone would let them
    // in twice.
    if (n->mark != MapNode::kUnvisited || InList(n.get())) continue;
    // Marked before the recursion, so two passable neighbours do not call each other endlessly.
    n->mark = MapNode::kFrontier;
    list.push_back(n);
    if (n->IsCanPass()) {
      FloodFrom(n);
    } else if (Brask::InterComponent* cell = n->GetInterComponent()) {
      if (MoveComponent* occupant = cell->playerMoveComponent.get()) {
        engine::Log::Info("解锁玩家");
        occupant->ShowOutline();
      }
    }
  }
}

void MapMoveFind::CommitOpenedNodes() {
  for (const auto& node : preList) {
    auto it = std::find(list.begin(), list.end(), node);
    // A node flooded by recursion is visited again by the loop and stands in preList twice; the
    // second time it is already gone from list.
    if (it == list.end()) continue;
    node->mark = MapNode::kOpen;
    list.erase(it);
  }
  preList.clear();
}
