// The board's part in the fill-bus prop and the swap booster, and two
// fixed-shape walks.
#include <string>

#include "board/inter_component.h"
#include "board/map_component.h"
#include "engine/core/log.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_services.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/move_component.h"
#include "props/tromble_item_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace Brask {

namespace {

void PlayPickFeedback() {
  GameServices::GetEfxSound().Play(1, false);
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
}

}  // namespace

// ---- fill-bus prop ----

MoveComponent* MapComponent::FindOnePlayer(SkinType skinType, bool isSpecial) {
  // The search order decides who flies: the first matching cell in InterPoints wins, and the doors
  // are asked when no cell matches. Null means nobody fits.
  engine::Log::Infof("skinType = {}", SkinTypeName(skinType));
  // Only the kind the vehicle's next place is kept for: an ordinary place
  // must not use up a special passenger.
  for (auto& ref : InterPoints) {
    InterComponent* cell = ref.get();
    MoveComponent* q = cell ? cell->playerMoveComponent.get() : nullptr;
    if (!q || q->skinType != skinType || q->IsSpecial() != isSpecial) continue;
    TakeForFlight(q);
    DoPlayerFlyNeighbours(q->MapPos_Old);
    // Marks the emptied cell so that UpdatePlayerBackState can later pass through it to the
    // passengers behind; that walk sets the mark back to 0.
    cell->mark = 1;
    return q;
  }
  // Doors queue ordinary passengers only.
  if (!isSpecial) {
    if (MoveComponent* q = GetFlyPeopleFromDoor(skinType)) {
      TakeForFlight(q);
      DoPlayerFlyNeighbours(q->MapPos_Old);
      return q;
    }
  }
  engine::Log::Error("没有找到合适的人");
  return nullptr;
}

void MapComponent::TakeForFlight(MoveComponent* q) {
  // The passenger gives up its cell before it flies. HasGoAway then makes TapTargetPlayer ignore
  // an ordinary tap on it, where CanMove = false alone would make it shake.
  q->LeaveInterPoint();
  q->Sit();
  q->CanMove = false;
  q->MoveToCar = true;
  q->HasGoAway = true;
  q->DisableGray();
}

void MapComponent::DoPlayerFlyNeighbours(Vec2Int pos) {
  // Reacts to one cell becoming empty. A neighbour that now has a way out is outlined at once; the
  // others are queued in FlyWaitList. Neighbours fills just the first count entries, two for a
  // corner cell.
  Vec2Int around[4];
  const int count = Neighbours(pos, around);

  for (int k = 0; k < count; ++k) {
    MapNode* node = Node(around[k]);
    InterComponent* c = node ? node->GetInterComponent() : nullptr;
    MoveComponent* q = c ? c->playerMoveComponent.get() : nullptr;
    if (!q || c->isObstacle) continue;
    if (IsMovable(q))
      q->ShowOutline();
    else
      FlyWaitList.emplace_back(q);
  }
}

MoveComponent* MapComponent::GetFlyPeopleFromDoor(SkinType skinType) {
  engine::Log::Info("GetFlyPeople" + std::string(SkinTypeName(skinType)));
  const int code = SkinTypeToNum(skinType);
  // An earlier door in the list takes precedence, and the search ends with the first one that
  // hands over a passenger.
  for (auto& ref : doors)
    if (BaseDoorBehaviour* door = ref.get())
      if (MoveComponent* q = door->GetFlyPeople(code)) return q;
  return nullptr;
}

bool MapComponent::CheckFlyerCount() {
  // Answers yes or no rather than a number: true at the first passenger on the grid in the current
  // vehicle's colour. Doors are not asked, and without a current vehicle the answer is false.
  TrombleBusManager* buses = TrombleBusManager::Instance();
  if (!buses || !buses->CurrentBus) return false;
  const SkinType wanted = buses->TrombleGetCurrentBusSkinType();
  for (auto& ref : InterPoints)
    if (InterComponent* cell = ref.get())
      if (MoveComponent* q = cell->playerMoveComponent.get(); q && q->skinType == wanted) return true;
  return false;
}

// ---- swap booster ----

void MapComponent::SelectForSwap(MoveComponent* p) {
  // The first tap stores a passenger and waits; the second, on a different passenger, ends swap
  // mode and starts the swap.
  if (!hasSelected) {
    SelectA = p;
    hasSelected = true;
    engine::Log::Info("获取SelectA");
    // DoDrivePlayer divides by the same 1.2, so a scale of 1.0 goes to 1.2 and back to 1.0. Change
    // both factors together.
    p->transform().SetLocalScale(p->transform().localScale() * 1.2f);
  } else {
    // A second tap on the chosen passenger is no pick.
    if (SelectA.get() == p) return;
    engine::Log::Info("获取SelectB,开始合并");
    SelectB = p;
    CanBeDrive = false;
    hasSelected = false;
    p->transform().SetLocalScale(p->transform().localScale() * 1.2f);
    DoDrivePlayer();
  }
  PlayPickFeedback();
}

void MapComponent::DoDrivePlayer() {
  if (TrombleItemManager* items = TrombleItemManager::Instance())
    if (engine::GameObject* tip = items->UITip.get()) tip->SetActive(false);

  MoveComponent* a = SelectA.get();
  MoveComponent* b = SelectB.get();
  // Both cells are looked up before anything moves, so a failure leaves each passenger on its own
  // cell. CanMovePlayer is set on that way out too, or ordinary taps would stay refused.
  MapNode* nodeA = a ? Node(a->MapPos) : nullptr;
  MapNode* nodeB = b ? Node(b->MapPos) : nullptr;
  if (!a || !b || !nodeA || !nodeB) {
    engine::Log::Error("MapComponent: the swap lost one of its passengers");
    CanMovePlayer = true;
    return;
  }
  // Copied because MapPos is overwritten below. With a on (2,1) and b on (4,0), a gets (4,0)
  // first, and b can then learn (2,1) from posA alone.
  const Vec2Int posA = a->MapPos, posB = b->MapPos;
  const bool aCanMove = a->CanMove, bCanMove = b->CanMove;

  const engine::Vec3 worldA = a->transform().position();
  a->transform().SetPosition(b->transform().position());
  b->transform().SetPosition(worldA);

  a->MapPos = a->MapPos_Old = posB;
  b->MapPos = b->MapPos_Old = posA;

  // The parent has to change along with MapPos: IsMovable takes an exit cell with a child
  // transform as occupied.
  if (engine::Transform* cellB = nodeB->GridTransform.get()) a->transform().SetParent(cellB, true);
  a->SetInterPoint(nodeB->GetInterComponent());
  if (engine::Transform* cellA = nodeA->GridTransform.get()) b->transform().SetParent(cellA, true);
  b->SetInterPoint(nodeA->GetInterComponent());

  engine::DOScale(a->transform(), a->transform().localScale() / 1.2f, 0.3f);
  // The completion runs 0.3 seconds later, when the board or a passenger may be gone, so it holds
  // refs and tests each before use.
  engine::Ref<MapComponent> self(this);
  engine::Ref<MoveComponent> refA(a), refB(b);
  engine::DOScale(b->transform(), b->transform().localScale() / 1.2f, 0.3f).OnComplete([self, refA, refB, aCanMove,
                                                                                         bCanMove]() {
    MapComponent* board = self.get();
    MoveComponent* sa = refA.get();
    MoveComponent* sb = refB.get();
    if (!board) return;
    if (sa && sb) {
      // The outline belongs to the position: it moves when only one had it.
      if (aCanMove != bCanMove) {
        // If a was movable and b was not, a loses its outline and b gains one. Clearing HasGoAway
        // keeps the passenger that lost it open to later taps.
        MoveComponent* had = aCanMove ? sa : sb;
        MoveComponent* other = aCanMove ? sb : sa;
        had->CanMove = false;
        had->HasGoAway = false;
        had->SetSkinMat(had->skinType);
        if (!other->CanMove) {
          other->CanMove = true;
          other->SetGray(false);
          other->SetOutLineSkinMat(other->skinType);
        }
      }
      // A stored walk belongs to the cell it starts from, so the two walks change hands with the
      // cells.
      std::swap(sa->MovePos, sb->MovePos);
    }
    PlayPickFeedback();
    board->CanMovePlayer = true;
  });
}

// ---- fixed-shape walks ----

void MapComponent::CustomMoveAtPath(MoveComponent* p, engine::Vec3 position, const Callback& callBack) {
  InterComponent* target = GetNearestInterComponent(position, false, nullptr);
  if (!p || !target) return;
  const Vec2Int t = target->MapPos, s = p->MapPos;
  // The stack is filled backwards, target first. From (5,1) to (2,3) the corner is (2,1); from
  // (2,1) to (5,3) it is (2,3). A shared row or column needs no corner.
  PathStack path;
  path.push(t);
  if (s.x != t.x && s.y != t.y) path.push(s.x > t.x ? Vec2Int{t.x, s.y} : Vec2Int{s.x, t.y});
  StartMoving(p, std::move(path), callBack);
}

void MapComponent::ChefMoveAtPath(MoveComponent* p, engine::Vec3 position, const Callback& callBack) {
  InterComponent* target = GetNearestInterComponent(position, false, nullptr);
  if (!p || !target) return;
  const Vec2Int t = target->MapPos, s = p->MapPos;
  PathStack path;
  path.push(t);
  if (s.x != t.x && s.y != t.y) {
    // Steps one row towards the target, crosses to its column, then follows that column. From
    // (5,1) to (2,3) the walk is (4,1), (4,3), (2,3).
    const int step = t.x < s.x ? -1 : 1;
    path.push({s.x + step, t.y});
    path.push({s.x + step, s.y});
  }
  StartMoving(p, std::move(path), callBack);
}

}  // namespace Brask
