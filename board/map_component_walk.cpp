// Paths out of the board, movability, refill checks and the board's own walk.
#include <memory>

#include "board/inter_component.h"
#include "board/map_component.h"
#include "board/path_finder.h"
#include "engine/core/log.h"
#include "engine/tween/tween_transform.h"
#include "passengers/move_component.h"

namespace Brask {

// ---- paths ----

void MapComponent::GetMovablePos(MoveComponent* p) {
  if (!p) return;
  // TapTargetPlayer has already searched while the passenger held its cell, and by now the cell
  // has been given up. That result is used once; clearing the marker makes the next call search
  // again.
  if (preparedPath_.get() == p) {
    preparedPath_ = nullptr;
    return;
  }
  SearchMovablePos(p);
}

// Fills MovePos on success. On failure the previous MovePos stays, so callers must go by the
// return value.
bool MapComponent::SearchMovablePos(MoveComponent* p) {
  if (RowCount() == 0) return false;  // no exit row to walk to
  const int exitRow = RowCount() - 1;
  if (p->MapPos.x == exitRow) {
    // On the exit row there is nothing to search: the walk is the passenger's own position alone.
    p->MovePos = {p->MapPos_Old};
    return true;
  }
  MapNode* exitCell = Node({exitRow, 0});
  std::optional<PathStack> path;
  if (exitCell && TryFindInterPath(p, exitCell->GetInterComponent(), path)) {
    std::vector<Vec2Int> cells;
    cells.reserve(path->size());
    // Popping yields walking order: a stack with (3,1) on top of (4,1) becomes the list (3,1),
    // (4,1).
    for (; !path->empty(); path->pop()) cells.push_back(path->top());
    p->MovePos = std::move(cells);
    engine::Log::Info("路径查找成功===》True");
    return true;
  }
  engine::Log::Error("路径查找失败===》False");
  return false;
}

// Asks whether some free exit cell can be reached and stops at the first. It does not write
// CanMove itself; callers decide what to do with the answer.
bool MapComponent::IsMovable(MoveComponent* p) {
  if (!p || RowCount() == 0) return false;  // no exit row to walk to
  const int exitRow = RowCount() - 1;
  if (p->MapPos.x == exitRow) return true;
  for (const auto& node : (*map)[static_cast<size_t>(exitRow)]) {
    engine::Transform* cell = node->GridTransform.get();
    // Occupancy is read from child transforms, so a passenger has to be parented to its cell to
    // count here.
    if (!cell || cell->childCount() > 0) continue;
    if (TryFindPath(p, node->GetInterComponent(), nullptr)) return true;
  }
  return false;
}

int MapComponent::Neighbours(Vec2Int pos, Vec2Int (&out)[4]) const {
  // Positions hold the row in x and the column in y. On a board of 5 rows and 4 columns, (0,0)
  // gives 2 entries, (1,0) and (0,1); entries past the returned count are not filled.
  const int rows = RowCount(), cols = ColumnCount();
  int count = 0;
  if (pos.x - 1 >= 0) out[count++] = {pos.x - 1, pos.y};
  if (pos.y - 1 >= 0) out[count++] = {pos.x, pos.y - 1};
  if (pos.x + 1 <= rows - 1) out[count++] = {pos.x + 1, pos.y};
  if (pos.y + 1 <= cols - 1) out[count++] = {pos.x, pos.y + 1};
  return count;
}

void MapComponent::UpdatePlayerBackState(Vec2Int pos) {
  // The counterpart of outlining: neighbours that lost their way out get their plain skin back.
  // The check spreads through cells FindOnePlayer marked 1 and goes no further at a cell holding a
  // passenger.
  Vec2Int around[4];
  const int count = Neighbours(pos, around);

  for (int k = 0; k < count; ++k) {
    MapNode* node = Node(around[k]);
    InterComponent* c = node ? node->GetInterComponent() : nullptr;
    if (!c) continue;
    MoveComponent* q = c->playerMoveComponent.get();
    if (q && !c->isObstacle) {
      if (q->CanMove && !IsMovable(q)) {
        q->CanMove = false;
        q->SetSkinMat(q->skinType);
      }
    } else if (c->mark == 1) {
      // Cleared before going deeper, so the walk through such cells ends.
      c->mark = 0;
      UpdatePlayerBackState(around[k]);
    }
  }
}

std::array<Vec2Int, 2> MapComponent::GetStartAndEnd(MoveComponent* p, InterComponent* cell) {
  // A null argument gives (0,0), which is also the position of a real cell.
  return {p ? p->MapPos : Vec2Int{}, cell ? cell->MapPos : Vec2Int{}};
}

bool MapComponent::TryFindInterPath(MoveComponent* p, InterComponent* cell, std::optional<PathStack>& path) {
  PathFinder* finder = pathFinder.get();
  if (!p || !cell || !finder || !map) {
    // Reset so that the caller cannot go on with a path from an earlier search.
    path.reset();
    return false;
  }
  return finder->TryFindPath(*map, p->MapPos, cell->MapPos, path);
}

bool MapComponent::TryFindPath(MoveComponent* p, InterComponent* cell, const Callback& callBack) {
  PathFinder* finder = pathFinder.get();
  if (!p || !cell || !finder || !map) return false;
  return finder->TryFindPath(p, *map, p->MapPos, cell->MapPos, callBack);
}

bool MapComponent::TryFindPath(MoveComponent* p, Vec2Int target, std::optional<PathStack>& path) {
  // A target off the board gives a null cell here, which TryFindInterPath turns into false and an
  // empty path.
  MapNode* node = Node(target);
  return TryFindInterPath(p, node ? node->GetInterComponent() : nullptr, path);
}

bool MapComponent::TryMoveToTarget(MoveComponent* p, Vec2Int target, std::optional<PathStack>& path) {
  // Just searches: the passenger stays where it is, and walking the path is up to the caller.
  return TryFindPath(p, target, path);
}

std::optional<std::vector<Vec2Int>> MapComponent::TryGetPos(MoveComponent* p, Vec2Int target) {
  PathFinder* finder = pathFinder.get();
  if (!p || !finder || !map || !Node(target)) return std::nullopt;
  return finder->TryFindPath(p, *map, p->MapPos, target);
}

// ---- the board walk ----

void MapComponent::StartMoving(MoveComponent* p, PathStack path, const Callback& callBack) {
  // Walks one leg per call; the completion hands the rest to ContinueMoving, which calls back here
  // until the stack is empty. An empty path ends at once without running callBack.
  if (!p || path.empty()) return;
  const Vec2Int next = path.top();
  path.pop();
  MapNode* node = Node(next);
  engine::Transform* cell = node ? node->GridTransform.get() : nullptr;
  if (!cell) {
    engine::Log::Errorf("MapComponent: walk cell {} is not on the board", next.ToString());
    return;
  }
  const engine::Vec3 to = cell->position();
  p->transform().LookAt(to);
  // The passenger keeps its own height; x and z alone come from the cell.
  const engine::Vec3 dest{to.x, p->transform().position().y, to.z};

  engine::Ref<MapComponent> self(this);
  engine::Ref<MoveComponent> walker(p);
  // The remaining path has to outlive this call, and the completion moves it out, so it can be
  // used just once.
  auto rest = std::make_shared<PathStack>(std::move(path));
  engine::DOMove(p->transform(), dest, playerMoveDuration)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, walker, rest, next, callBack]() {
        MapComponent* board = self.get();
        MoveComponent* mover = walker.get();
        if (!board || !mover) return;
        // Updated on arrival, so during a leg MapPos still names the cell being left. The arrive
        // callback depends on it to find the last cell.
        mover->MapPos = next;
        Callback arrive = [self, walker, callBack]() {
          MapComponent* b = self.get();
          MoveComponent* m = walker.get();
          if (!b || !m) return;
          MapNode* at = b->Node(m->MapPos);
          // callBack is handed to the cell's OnReach rather than run here. If the last position
          // has no cell component, it is not run.
          if (InterComponent* inter = at ? at->GetInterComponent() : nullptr) inter->OnReach(m, callBack);
        };
        board->ContinueMoving(mover, std::move(*rest), arrive, callBack);
      });
}

void MapComponent::ContinueMoving(MoveComponent* p, PathStack path, const Callback& InterTurn,
                                  const Callback& callBack) {
  // InterTurn is for the end of the walk. With legs left it is dropped, since StartMoving builds a
  // new one for each leg.
  if (!path.empty())
    StartMoving(p, std::move(path), callBack);
  else if (InterTurn)
    InterTurn();
}

void MapComponent::Move(MoveComponent* p, PathStack path, const Callback& callBack) {
  if (path.empty()) return;
  // Paths given to Move begin with the cell the passenger stands on. CustomMoveAtPath and
  // ChefMoveAtPath leave that cell out and so call StartMoving directly.
  path.pop();  // the passenger's own cell
  if (!path.empty()) StartMoving(p, std::move(path), callBack);
}

void MapComponent::DoMove(MoveComponent* p, InterComponent* cell, const Callback& callBack) {
  PathFinder* finder = pathFinder.get();
  // A missing piece ends the request silently, without callBack; TryDoMove makes the same checks
  // but reports false.
  if (!p || !cell || !finder || !map) return;
  finder->AStar(p, *map, p->MapPos, cell->MapPos, callBack);
}

bool MapComponent::TryDoMove(MoveComponent* p, InterComponent* cell, const Callback& callBack) {
  PathFinder* finder = pathFinder.get();
  if (!p || !cell || !finder || !map) return false;
  return finder->TryAstar(p, *map, p->MapPos, cell->MapPos, callBack);
}

void MapComponent::MoveToGrid(MoveComponent* p, InterComponent* cell, const Callback& callBack) {
  if (!p || !cell) return;
  if (cell->MapPos == p->MapPos) {
    // Already there: the callback runs immediately, with no path search.
    if (callBack) callBack();
    return;
  }
  DoMove(p, cell, callBack);
}

bool MapComponent::TryMoveToGrid(MoveComponent* p, InterComponent* cell, const Callback& callBack) {
  if (!cell) return false;
  return TryDoMove(p, cell, callBack);
}

void MapComponent::MoveToPos(MoveComponent* p, engine::Vec3 position, const Callback& callBack) {
  // With no nearest cell nothing happens, and callBack is not run.
  if (InterComponent* cell = GetNearestInterComponent(position, false, nullptr)) DoMove(p, cell, callBack);
}

}  // namespace Brask
