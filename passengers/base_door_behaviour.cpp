/*
 * Runs the queue shared by the doors: colours are drawn into it in Init, the exit cell is found in
 * GameInit, and Update then asks for a release whenever play is on and that cell is free. A
 * released figure is linked to the cell before it walks, which stops further releases until it
 * leaves. Each code that goes out by release or hand-out passes through the bus-plan count. Doors
 * with a visible line keep figures and codes in two parallel lists, so both must change together.
 */
#include "passengers/base_door_behaviour.h"

#include <algorithm>

#include "board/inter_component.h"
#include "board/level_data_map.h"
#include "board/map_component.h"
#include "board/map_move_find.h"
#include "board/point_fields.h"
#include "engine/physics/collider.h"
#include "engine/core/log.h"
#include "engine/tween/tween_transform.h"
#include "foundation/game_state.h"
#include "passengers/move_component.h"

namespace {

const engine::Vec3 kStandEuler{9, 90, 0};  // how a passenger stands on a cell
constexpr float kOnSlot = 0.01f;           // a line figure this close to its slot stays put

void SetCollider(MoveComponent& figure, bool on) {
  if (engine::Collider* c = figure.GetCollider()) c->SetEnabled(on);
}

void Face(engine::Transform& t, engine::Vec3 direction) {
  // A direction of almost no length gives no heading, so the old rotation stays.
  if (direction.SqrLength() > 1e-10f) t.SetRotation(engine::Quat::LookRotation(direction));
}

}  // namespace

void BaseDoorBehaviour::Init(Orlen::LevelDataMap& levelDataMap) {
  dataMap = &levelDataMap;
  people.clear();
  // The count comes from level content: no more than a board could hold.
  constexpr int kMaxPeople = 10000;
  const int count = std::clamp(peopleCount, 0, kMaxPeople);
  if (count != peopleCount)
    engine::Log::Errorf("BaseDoorBehaviour {}: peopleCount {} is outside 0..{}; {} used", gameObject().name(),
                        peopleCount, kMaxPeople, count);
  for (int i = 0; i < count; ++i) {
    int code = levelDataMap.GetColorId();
    if (code == -1) {
      engine::Log::Error("值取完了");
      // Skipped, not ended: a draw of 10 that gets 7 colours queues 7 and logs three errors.
      continue;
    }
    people.push_back(code);
  }
  mark = -1;
  // Every door kind shows its head passenger on the queue cell; the plan
  // counts that passenger with the cell.
  if (!people.empty()) levelDataMap.AddOneToQueueGrid(people[0], TP.x, TP.y);
}

void BaseDoorBehaviour::GameInit(Brask::MapComponent* board) {
  component = board;
  _interComponent = board ? board->GetGridTran(TP.x, TP.y) : nullptr;
  if (!board) engine::Log::Errorf("{}: GameInit without a board; the door releases nobody", gameObject().name());
  else if (!_interComponent)
    engine::Log::Errorf("{}: no exit cell at column {}, row {}; the door releases nobody", gameObject().name(), TP.x,
                        TP.y);
}

void BaseDoorBehaviour::Update() {
  Brask::InterComponent* cell = _interComponent.get();
  if (!GameState::IsStarted() || !cell || cell->playerMoveComponent) return;
  OnReplenishTarget();
}

MoveComponent* BaseDoorBehaviour::lastReleased() const {
  engine::Transform* t = curWaitPeople.get();
  return t ? t->GetComponent<MoveComponent>() : nullptr;
}

void BaseDoorBehaviour::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "peopleCount", peopleCount);
  FieldPoint(v, "TP", TP);
  engine::Field(v, "offsetHeight", offsetHeight);
}

// ---- bookkeeping against the bus plan ----

void BaseDoorBehaviour::CountRelease(int code) {
  // With a queue of 2, 5, 2 and mark -1, the first release counts nothing, the second adds 5 and
  // the third adds 2. With mark 3 the three releases only lower it to 0.
  if (mark >= 1) {
    --mark;  // counted by the plan's final count
    return;
  }
  // Zero means the counted entries are used up, so nothing more is counted.
  if (mark != -1) return;
  if (_isFirst) {
    _isFirst = false;  // counted with the queue cell
    return;
  }
  if (Orlen::LevelDataMap* data = dataMap.get()) data->AddOneToArry(code);
  else engine::Log::Errorf("{}: no level data to count colour {} into", gameObject().name(), code);
}

void BaseDoorBehaviour::CountHandOut(int index, int code) {
  // While mark is -1 every index is larger, so the colour is counted now, even for the head. With
  // mark 3 an entry at index 2 is already in the plan, and mark drops to 2.
  if (index > mark) {
    if (Orlen::LevelDataMap* data = dataMap.get()) data->AddOneToArry(code);
    else engine::Log::Errorf("{}: no level data to count colour {} into", gameObject().name(), code);
  } else {
    --mark;
  }
}

int BaseDoorBehaviour::IndexOfCode(int C) const {
  for (size_t i = 0; i < people.size(); ++i)
    if (people[i] == C) return static_cast<int>(i);
  return -1;
}

// ---- the exit cell ----

void BaseDoorBehaviour::ReserveExitCell() {
  if (Brask::InterComponent* cell = _interComponent.get()) cell->IsTroop = !people.empty();
}

void BaseDoorBehaviour::OpenExitCellAfterHandOut() {
  Brask::InterComponent* cell = _interComponent.get();
  // An unreserved cell is already open, so the flood is not run again for it.
  if (!people.empty() || !cell || !cell->IsTroop) return;
  cell->IsTroop = false;
  if (component) MapMoveFind::Instance()->UpdateGridState();
}

void BaseDoorBehaviour::WalkOntoExitCell(MoveComponent& figure, bool faceFlat, bool setOperable) {
  Brask::InterComponent* cell = _interComponent.get();
  if (!cell) return;
  engine::Transform& cellT = cell->transform();
  engine::Transform& t = figure.transform();
  // The parent comes first: the walk below ends at local zero, which is the cell's own position
  // only for a child of the cell.
  t.SetParent(&cellT, true);
  // From here the cell holds a passenger: no further release until it leaves.
  figure.SetInterPoint(cell);
  figure.Run();
  engine::Vec3 toCell = cellT.position() - t.position();
  if (faceFlat) toCell.y = 0;
  Face(t, toCell);
  // Not tappable while walking in.
  SetCollider(figure, false);

  // The walk outlasts this call, so the callback holds Refs and looks each object up again on
  // arrival.
  engine::Ref<MoveComponent> who = &figure;
  engine::Ref<Brask::InterComponent> onto = cell;
  engine::Ref<Brask::MapComponent> map = component;
  // TP has the column first: TP (4, 2) becomes map position (2, 4).
  const Vec2Int at{TP.y, TP.x};  // the figure's (row, column)
  engine::DOLocalMove(t, {}, kWalkInTime).OnComplete([who, onto, map, at, setOperable] {
    MoveComponent* f = who.get();
    // Taken off the cell on the way (the fill-bus prop): it is not standing here.
    if (!f || f->interPoint() != onto.get()) return;
    engine::DOLocalRotate(f->transform(), kStandEuler, kTurnTime, engine::RotateMode::Fast);
    f->MapPos = at;
    f->MapPos_Old = at;
    f->Idle();
    SetCollider(*f, true);
    if (setOperable) f->IsCanOperable = true;
    // Asked on arrival, since the paths may have changed during the walk.
    if (Brask::MapComponent* b = map.get(); b && b->IsCanShowOutline(at.x, at.y)) f->ShowOutline();
  });
}

// ---- doors that show their queue in line ----

void BaseDoorBehaviour::BuildLine(std::vector<engine::Ref<MoveComponent>>& line) {
  for (auto& ref : line)
    if (MoveComponent* f = ref.get()) f->ResycleSelf();
  line.clear();
  Brask::MapComponent* b = component.get();
  if (!b) return;
  for (int code : people) {
    engine::Transform* t = b->CreatePeople(code, &transform());
    MoveComponent* f = t ? t->GetComponent<MoveComponent>() : nullptr;
    if (!f) {
      engine::Log::Errorf("{}: no figure for colour {}; the line misses one", gameObject().name(), code);
      // The empty entry keeps line[i] matched with people[i].
      line.emplace_back();
      continue;
    }
    line.emplace_back(f);
  }
  // Taps pass through a waiting line.
  for (auto& ref : line)
    if (MoveComponent* f = ref.get()) SetCollider(*f, false);
}

MoveComponent* BaseDoorBehaviour::LineFigure(std::vector<engine::Ref<MoveComponent>>& line, size_t i) {
  if (i >= people.size()) return nullptr;
  // New entries are empty Refs, which the code below fills one at a time when asked.
  if (line.size() < people.size()) line.resize(people.size());
  if (MoveComponent* f = line[i].get()) return f;
  engine::Log::Warningf("{}: figure {} of the line is gone; a new one stands in", gameObject().name(), i);
  Brask::MapComponent* b = component.get();
  engine::Transform* t = b ? b->CreatePeople(people[i], &transform()) : nullptr;
  MoveComponent* f = t ? t->GetComponent<MoveComponent>() : nullptr;
  if (f) SetCollider(*f, false);
  // A failed creation stores an empty entry, so the next request for it tries again.
  line[i] = f;
  return f;
}

bool BaseDoorBehaviour::ReleaseLineHead(std::vector<engine::Ref<MoveComponent>>& line) {
  if (people.empty()) return false;
  if (Brask::InterComponent* cell = _interComponent.get()) cell->CheakPlayerGrid();
  // Fetched before the erases, because a lost figure is rebuilt from the code still at people[0].
  MoveComponent* head = LineFigure(line, 0);
  const int code = people.front();
  people.erase(people.begin());
  if (!line.empty()) line.erase(line.begin());
  CountRelease(code);
  // Without a figure the code has still left the queue and been counted, but nothing is linked to
  // the cell.
  if (head) {
    curWaitPeople = &head->transform();
    // Its tap flag is still set from when it was made.
    WalkOntoExitCell(*head, true, false);
  }
  // The reservation ends with the last release, while that figure is still walking in.
  if (people.empty())
    if (Brask::InterComponent* cell = _interComponent.get()) cell->IsTroop = false;
  return true;
}

MoveComponent* BaseDoorBehaviour::HandOutFromLine(std::vector<engine::Ref<MoveComponent>>& line, int C) {
  if (people.empty()) return nullptr;
  const int index = IndexOfCode(C);
  if (index < 0) return nullptr;
  // Looked up while index still points to the same passenger in both lists.
  MoveComponent* figure = LineFigure(line, static_cast<size_t>(index));
  CountHandOut(index, C);
  people.erase(people.begin() + index);
  if (static_cast<size_t>(index) < line.size()) line.erase(line.begin() + index);
  // It stays where it stood, a child of the door; the gap stays until the next release.
  if (figure) SetCollider(*figure, false);
  OpenExitCellAfterHandOut();
  return figure;
}

void BaseDoorBehaviour::StepToSlot(MoveComponent& figure, engine::Vec3 slot, engine::Vec3 facing) {
  engine::Transform& t = figure.transform();
  // Returning here also keeps a figure that is already in place from starting its run.
  if (engine::Vec3::Distance(t.position(), slot) < kOnSlot) return;
  figure.Run();
  Face(t, facing);
  engine::Ref<MoveComponent> who = &figure;
  engine::DOMove(t, slot, kStepTime).OnComplete([who] {
    if (MoveComponent* f = who.get()) f->Idle();
  });
}
