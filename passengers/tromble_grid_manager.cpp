/*
 * Moves passengers between the board, the row of seats and the current vehicle. A tapped passenger
 * either boards directly or is registered on a seat at once and then walks there; its arrival
 * triggers the check that boards whoever the vehicle takes or raises the seats-full rule. Fullness
 * compares the size of _moveComponents with MaxGridCount, so that list and the seats' moveComp
 * have to change together. Walk callbacks hold Refs and test them, because a figure, seat or
 * manager may be gone when the walk ends.
 */
#include "passengers/tromble_grid_manager.h"

#include <algorithm>
#include <any>

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "passengers/hit_car.h"
#include "passengers/move_component.h"
#include "passengers/tromble_gris_component.h"
#include "passengers/waiting_area_manager.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace {

constexpr int kReviveProp = 4;
constexpr int kExtraSeatsProp = 5;

Brask::MapComponent* CurrentMap() {
  Brask::TrombleMapManager* manager = TrombleLevelManager::MapManager();
  return manager ? manager->currentMap.get() : nullptr;
}

// Looked up, never made: a level manager made here would publish no board.
TrombleLevelManager* LevelManager() { return engine::FindObjectOfType<TrombleLevelManager>(); }

void StopTime() { engine::World::Get().time().SetTimeScale(0); }

}  // namespace

void TrombleGridManager::SetBoardInput(bool open) {
  if (Brask::MapComponent* map = CurrentMap()) map->CanMovePlayer = open;
}

// Gives null both for an index outside the row and for an entry that is not set, so callers need
// only one pointer test.
TrombleGrisComponent* TrombleGridManager::Seat(int index) const {
  return index >= 0 && index < SeatCount() ? GrisComps[static_cast<size_t>(index)].get() : nullptr;
}

void TrombleGridManager::Serialize(engine::FieldVisitor& v) {
  Mirot_MonoSingleton::Serialize(v);
  engine::Field(v, "GrisComps", GrisComps);
  engine::Field(v, "hitCar", hitCar);
}

// ---- registration ----

void TrombleGridManager::AddPeoplTrombleeToGrids(MoveComponent* component) {
  // A second registration of the same passenger is ignored; otherwise it would count as two places
  // in IsFilled.
  if (!component) return;
  for (auto& ref : _moveComponents)
    if (ref.get() == component) return;
  _moveComponents.emplace_back(component);
}

void TrombleGridManager::RemovePeopleFromGridTromble(MoveComponent* component) {
  std::erase_if(_moveComponents, [component](const engine::Ref<MoveComponent>& r) { return r.get() == component; });
}

bool TrombleGridManager::CheckPlayerCountTromble() const {
  // Asks the seats rather than the registration list, so a passenger waiting in a scene without
  // seats does not count here.
  return std::any_of(GrisComps.begin(), GrisComps.end(), [](const auto& s) { return s && s->moveComp; });
}

// ---- routing ----

void TrombleGridManager::TryToGrisTromble(MoveComponent* mc, Callback onCompleted) {
  if (!mc) return;
  mc->HideOutline();
  mc->gameObject().SetParent(&gameObject(), true);
  if (Brask::MapComponent* map = CurrentMap()) map->UpdatePlayerState(mc->MapPos_Old);

  TrombleBusManager* buses = TrombleBusManager::Instance();
  if (buses && buses->TrombleIsCanAboardCurrentBus(mc)) {
    if (mc->MoveToCar) return;  // already handed to the fill-bus prop
    // The place on the vehicle is reserved before the walk out starts, so the check for the next
    // tapped passenger already sees it as used.
    buses->TrombleAddPeopleToBus(mc);
    mc->Run();
    engine::Ref<MoveComponent> walker(mc);
    engine::Ref<TrombleBusManager> queue(buses);
    mc->MoveOut([walker, queue, onCompleted]() {
      if (walker && queue) queue->TromblePeopleMoveToBus(walker.get(), onCompleted);
    });
    return;
  }
  MoveToGridTromble(mc, std::move(onCompleted));
}

void TrombleGridManager::MoveToGridTromble(MoveComponent* mc, Callback onCompleted) {
  if (!mc) return;
  if (GrisComps.empty()) {
    WaitWithoutSeat(mc, std::move(onCompleted));
    return;
  }
  TrombleGrisComponent* seat = nullptr;
  for (int i = 0; i < SeatCount() && !seat; ++i) {
    TrombleGrisComponent* s = Seat(i);
    // Base seats are candidates at any MaxGridCount, extra seats only below it. At 7, seats 5 and
    // 6 can be chosen and seat 7 is passed over.
    if (!s || (i >= kBaseSeats && i >= MaxGridCount)) continue;
    // Tests the taken flag rather than arrival, so a seat whose passenger is still walking is not
    // given out twice.
    if (!s->hasPlayerEnter) seat = s;
  }
  if (!seat) {
    // The board's gate keeps this from happening: the passenger stays put.
    engine::Log::Warning("TrombleGridManager: no free seat; the passenger stays where it stands");
    return;
  }
  // Registers the passenger with the row too, so the IsFilled test that follows already counts it:
  // at MaxGridCount 5, the fifth passenger closes the input.
  seat->AddToGrTrombleid(mc);
  if (IsFilled()) SetBoardInput(false);  // at once, while the passenger is still on its way
  mc->Run();
  mc->gameObject().SetParent(&seat->gameObject(), true);
  seat->hasPlayerEnter = true;

  engine::Ref<MoveComponent> walker(mc);
  engine::Ref<TrombleGrisComponent> target(seat);
  engine::Ref<TrombleGridManager> self(this);
  mc->MoveOut([walker, target, self, onCompleted]() {
    TrombleGrisComponent* s = target.get();
    MoveComponent* w = walker.get();
    // During the walk out the seat may have been emptied or given to someone else, for example by
    // the hit car or a level reset. The walk to the seat and the callback are then both dropped.
    if (!s || !w || s->moveComp.get() != w) return;
    // The seat marks its passenger as arrived before it runs this callback, so TrombleCheckGris
    // can board that passenger straight away.
    s->MoveToTargetTromble(w, [self, onCompleted] {
      if (onCompleted) onCompleted();
      if (TrombleGridManager* row = self.get()) row->TrombleCheckGris();
    });
  });
}

void TrombleGridManager::WaitWithoutSeat(MoveComponent* mc, Callback onCompleted) {
  // When the count is already full, the passenger is neither registered nor moved and the callback
  // does not run.
  if (IsFilled()) return;
  if (!warnedNoSeats_) {
    warnedNoSeats_ = true;
    engine::Log::Warning("TrombleGridManager: the scene gives no seat objects; passengers wait where they stop");
  }
  AddPeoplTrombleeToGrids(mc);
  if (IsFilled()) SetBoardInput(false);
  mc->Run();
  engine::Ref<MoveComponent> walker(mc);
  mc->MoveOut([walker, onCompleted]() {
    if (MoveComponent* w = walker.get()) w->Idle();
    if (onCompleted) onCompleted();
  });
}

// ---- the seat check and the seats-full rule ----

void TrombleGridManager::TrombleCheckGris() {
  // Goes through the seats in index order, so lower seats get the vehicle's places first.
  // Passengers still walking are only counted, and a single one holds back the seats-full rule;
  // its arrival calls this check again.
  TrombleBusManager* buses = TrombleBusManager::Instance();
  int walking = 0;
  for (int i = 0; i < SeatCount(); ++i) {
    TrombleGrisComponent* seat = Seat(i);
    MoveComponent* p = seat ? seat->moveComp.get() : nullptr;
    if (!p) continue;
    if (!seat->IsArrived()) {
      ++walking;
      continue;
    }
    // Each test sees the places reserved for lower seats.
    if (!buses || !buses->TrombleIsCanAboardCurrentBus(p)) continue;
    p->Run();
    buses->TrombleAddPeopleToBus(p);
    buses->TromblePeopleMoveToBus(p, nullptr);
    seat->LeavePlayerTromble();
    // LeavePlayerTromble has just unregistered the passenger, so a full row of 5 drops to 4 here
    // and the board opens again.
    if (!IsFilled()) SetBoardInput(true);
  }
  // A full or moving vehicle will be replaced; the next one's arrival checks again.
  if (walking == 0 && IsFilled() && buses && buses->CurrentBus && !buses->TrombleIsCurrentBusIsFilled() &&
      !buses->TrombleIsCurrentBusMoving())
    ShowSeatsFullOffer();
}

void TrombleGridManager::ShowSeatsFullOffer() {
  // The flag is set when the offer is shown, whether or not the player takes it, so the next full
  // row goes on to the extra seats or the loss.
  if (!hasRevived) {
    hasRevived = true;
    StopTime();
    GameUI::PropPanel::ShowPanel({std::any(kReviveProp), std::any(true)});
    return;
  }
  const int cap = GameManager::isAbTest ? kOfferCapAbTest : kOfferCap;
  TrombleLevelManager* levels = LevelManager();
  const bool boss = levels && levels->isBossChange;
  // With the cap of 10, the offer is still made at 5, 7 and 9 places and 11 loses; with the cap of
  // 8, 9 already loses. A boss change or the BossComing mode loses at any count.
  const bool lost = MaxGridCount > cap || boss || GameManager::Instance()->GetGameMode() == GameMode::BossComing;
  if (lost) {
    if (GameState::IsStarted()) GameState::SetOver();
    if (levels) levels->isGameOver = true;
    return;
  }
  StopTime();
  GameUI::PropPanel::ShowPanel({std::any(kExtraSeatsProp), std::any(true)});
}

// ---- props on the row ----

void TrombleGridManager::TrombleReVivePlayer() {
  // Searches from the first seat that is not yet usable, so with MaxGridCount 5 it starts at seat
  // 5. If no empty seat is found, nobody is moved.
  int k = -1;
  for (int i = std::max(0, MaxGridCount); i < SeatCount() && k < 0; ++i)
    if (TrombleGrisComponent* s = Seat(i); s && !s->moveComp) k = i;
  if (k < 0) {
    engine::Log::Warning("TrombleGridManager: no free extra seat for the revive");
    return;
  }
  for (int j = 0; j < 2; ++j) {
    TrombleGrisComponent* from = Seat(j);
    TrombleGrisComponent* to = Seat(k + j);
    MoveComponent* p = from ? from->moveComp.get() : nullptr;
    if (!p) continue;
    if (!to) {
      engine::Log::Errorf("TrombleGridManager: the row has no seat {} for the revive", k + j);
      continue;
    }
    // Has to come before AddToGrTrombleid. In the other order the new registration would be
    // ignored as a duplicate and then removed here, leaving a seated passenger that the row does
    // not count.
    from->LeavePlayerTromble();
    to->hasPlayerEnter = true;
    p->gameObject().SetParent(&to->gameObject(), true);
    to->ShowBaseLook(false);
    to->ShowExtraLook(true);
    to->AddToGrTrombleid(p);
    // The passenger is unregistered and registered again, so the move does not lower the count and
    // the seat's own reopening cannot rely on it; this callback opens the input instead.
    to->MoveToTargetTromble(p, [] { SetBoardInput(true); });
  }
}

void TrombleGridManager::ReTromblefreshGridStatus() {
  for (int i = 0; i < std::min(kBaseSeats, SeatCount()); ++i)
    if (TrombleGrisComponent* s = Seat(i)) s->ShowBaseLook(i < MaxGridCount);
  if (MaxGridCount > kBaseSeats) {
    // Only the unlocked extra seats are touched: at 7 these are seats 5 and 6, and seats from 7 up
    // keep the look they have.
    for (int i = kBaseSeats; i < std::min(MaxGridCount, SeatCount()); ++i)
      if (TrombleGrisComponent* s = Seat(i)) {
        s->ShowBaseLook(false);
        s->ShowExtraLook(true);
      }
  } else {
    for (int i = kBaseSeats; i < SeatCount(); ++i)
      if (TrombleGrisComponent* s = Seat(i)) {
        s->ShowBaseLook(false);
        s->ShowExtraLook(false);
      }
  }
}

void TrombleGridManager::TrombleDoHitCar() {
  SetBoardInput(false);
  WaitingAreaManager* area = WaitingAreaManager::Instance();
  for (int i = 0; i < SeatCount(); ++i) {
    TrombleGrisComponent* seat = Seat(i);
    MoveComponent* p = seat ? seat->moveComp.get() : nullptr;
    if (!p) continue;
    // A passenger still on its way stops here: its walk never reaches the seat.
    engine::KillTweens(&p->transform());
    p->DoHit();
    if (area) area->AddPeople(p);
    else engine::Log::Error("TrombleGridManager: no waiting area; a knocked-off passenger is lost");
    // The seat is emptied field by field without unregistering its passenger; the whole list is
    // cleared once after the loop.
    seat->moveComp = nullptr;
    seat->hasPlayerEnter = false;
    seat->_isArrived = false;
  }
  _moveComponents.clear();
  if (HitCar* car = hitCar.get()) {
    car->HitPeople([] { SetBoardInput(true); });
  } else {
    engine::Log::Error("TrombleGridManager: no hit car set; the row is cleared without a run");
    // With no car there is no end-of-run callback, so the input closed at the top is opened here.
    SetBoardInput(true);
  }
}

void TrombleGridManager::ClearAllGrisTromble() {
  hasRevived = false;
  // Set before the refresh, which then takes the branch that hides the extra seats.
  MaxGridCount = kBaseSeats;
  ReTromblefreshGridStatus();
  std::vector<engine::Ref<MoveComponent>> registered;
  // The loop runs over a swapped-out list, so a change to _moveComponents during recycling cannot
  // invalidate its iteration.
  registered.swap(_moveComponents);
  for (auto& ref : registered)
    if (MoveComponent* p = ref.get()) p->ResycleSelf();
  for (int i = 0; i < SeatCount(); ++i) {
    TrombleGrisComponent* seat = Seat(i);
    if (!seat) continue;
    // The pool takes a figure once only, so a second return is harmless.
    if (MoveComponent* p = seat->moveComp.get()) p->ResycleSelf();
    // Also called for a seat without a passenger, because hasPlayerEnter can still be set there
    // after RemoveGridTromble.
    seat->LeavePlayerTromble();
  }
  if (HitCar* car = hitCar.get()) car->Refresh();
  if (TrombleItemManager* items = TrombleItemManager::Instance()) {
    items->useItemCount = 0;
    items->AddGridCount = 0;
  }
  if (WaitingAreaManager* area = WaitingAreaManager::Instance()) area->Clean();
}
