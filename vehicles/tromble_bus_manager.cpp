/*
 * Runs the level's line of vehicles: builds them, parks two at the station, boards passengers into
 * the current one and changes vehicles when it is full. With A, B, C queued, A is current, B next
 * and C waits in BusComponents. DriveBus sends A out and B in together; A's exit makes B current,
 * and B's arrival takes C as next. An exit with no next vehicle wins the level unless the game is
 * already over. Station callbacks and timers hold Refs and compare against CurrentBus, so a report
 * from before a reset is dropped.
 */
#include "vehicles/tromble_bus_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/map_component.h"
#include "board/map_move_find.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "engine/core/timer.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/my_debug.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/pool_manager.h"
#include "passengers/hit_car.h"
#include "passengers/level_bus_station.h"
#include "passengers/move_component.h"
#include "passengers/skin_manager.h"
#include "passengers/tromble_grid_manager.h"
#include "passengers/waiting_area_manager.h"
#include "props/tromble_item_manager.h"
#include "vehicles/vehicle_links.h"

namespace {

constexpr int kHitCarButton = 2;
constexpr int kFillBusButton = 1;

// Looked up, never made: a level manager made here would publish no board.
TrombleLevelManager* LevelManager() { return engine::FindObjectOfType<TrombleLevelManager>(); }

}  // namespace

// Asked anew on each call and not kept, so callers get the station the level manager holds now, or
// null.
LevelBusStation* TrombleBusManager::GetLevelBusStation() const {
  TrombleLevelManager* levels = LevelManager();
  return levels ? levels->curLevelBusStation.get() : nullptr;
}

// ---- building ----

void TrombleBusManager::BuildBus(SkinType colour, int specialCount) {
  // Each failure logs and returns with the queue unchanged; the caller is not told, so a level can
  // end up with fewer vehicles than it asked for.
  SkinManager* skins = SkinManager::Instance();
  engine::GameObject* tmplObj = skins ? skins->BusTemplate() : nullptr;
  BaseVehicleMono* tmpl = tmplObj ? tmplObj->GetComponent<BaseVehicleMono>() : nullptr;
  if (!tmpl) {
    engine::Log::Errorf("TrombleBusManager: no vehicle template loaded; no {} vehicle is built", SkinTypeName(colour));
    return;
  }
  LevelBusStation* station = GetLevelBusStation();
  engine::Transform* spawn = station ? station->GetLastTran() : nullptr;
  if (!spawn) {
    engine::Log::Errorf("TrombleBusManager: no station spawn point; no {} vehicle is built", SkinTypeName(colour));
    return;
  }
  BaseVehicleMono* vehicle = nullptr;
  if (PoolManager* pool = PoolManager::Instance()) {
    vehicle = pool->GetBus(spawn, tmpl);
  } else {
    engine::GameObject* copy = engine::Instantiate(*tmplObj, &spawn->gameObject());
    vehicle = copy ? copy->GetComponent<BaseVehicleMono>() : nullptr;
  }
  if (!vehicle) {
    engine::Log::Errorf("TrombleBusManager: the {} vehicle could not be made", SkinTypeName(colour));
    return;
  }
  vehicle->gameObject().SetActive(true);
  engine::Transform& t = vehicle->transform();
  // Read before SetParent and put back after it, so the vehicle keeps its own local scale under
  // the new parent while position and rotation become the spawn point's.
  const engine::Vec3 scale = t.localScale();
  t.SetParent(spawn, true);
  t.SetLocalPosition({});
  t.SetLocalRotation(engine::Quat());
  t.SetLocalScale(scale);
  // Colour comes before Init: the sleigh paints its seats too, and Init gives them the free look
  // again. The other way round they would start in the vehicle colour.
  vehicle->ChangeColor(colour);
  vehicle->skinType = colour;
  vehicle->Init(specialCount);
  BusComponents.emplace_back(vehicle);
}

// Takes the first vehicle that still exists and drops the dead entries before it, so null means
// the queue is used up.
BaseVehicleMono* TrombleBusManager::PopQueuedBus() {
  while (!BusComponents.empty()) {
    BaseVehicleMono* first = BusComponents.front().get();
    BusComponents.erase(BusComponents.begin());
    if (first) return first;
  }
  return nullptr;
}

void TrombleBusManager::TrombleInitFindAllBus() {
  SkinManager* skins = SkinManager::Instance();
  while (!_hasFindAllBus && skins) {
    // Assumed done until a build clears it, so the loop ends after the first pass that builds
    // nothing. It then stays true, and a second call builds no more until TrombleResycleAllBus
    // resets it. With a kLoad of 3, counts of 7 and 3 queue first colour, second, first, and leave
    // 1.
    _hasFindAllBus = true;
    // At most one vehicle per colour and pass, in colour order; a remainder of 1 or 2 builds none.
    for (int key = 0; key < static_cast<int>(skins->SkinCount.size()); ++key) {
      auto it = skins->SkinCount.find(static_cast<SkinType>(key));
      if (it == skins->SkinCount.end() || it->second < kLoad) continue;
      engine::Log::Info(fmt::format("8898:找到了一辆{}的车", SkinTypeName(it->first)));
      BuildBus(it->first, 0);
      // Taken off even when BuildBus failed; otherwise the count would stay high and the loop
      // would not end.
      it->second -= kLoad;
      _hasFindAllBus = false;
    }
  }
  if (!skins) engine::Log::Error("TrombleBusManager: no skin manager; no vehicle is built from the colour counts");
  _onDriveBusAction = nullptr;
  CurrentBus = PopQueuedBus();
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  if (PlayerProgressPrefs::IsGuidancePending() && maps && maps->Level == 1)
    VehicleLinks::SetGuideTargetBus(CurrentBus.get());
  NextBus = PopQueuedBus();
  ParkFirstBuses();
}

void TrombleBusManager::TrombleCreateBus(SkinType type, int specialNums) { BuildBus(type, specialNums); }

void TrombleBusManager::Init(Callback onDriveBusAction) {
  // Expects the vehicles to be queued already, through TrombleCreateBus. An empty queue leaves
  // both slots null, and ParkFirstBuses warns.
  _onDriveBusAction = std::move(onDriveBusAction);
  CurrentBus = PopQueuedBus();
  NextBus = PopQueuedBus();
  ParkFirstBuses();
}

void TrombleBusManager::ParkFirstBuses() {
  if (!CurrentBus) engine::Log::Warning("TrombleBusManager: the level starts without a vehicle");
  if (LevelBusStation* station = GetLevelBusStation())
    station->Init(CurrentBus.get(), NextBus.get());  // either may be absent
  else
    engine::Log::Error("TrombleBusManager: no station to park the first vehicles at");
}

// ---- boarding ----

bool TrombleBusManager::TrombleIsCanAboardCurrentBus(MoveComponent* passenger) const {
  // A passenger boards only a standing vehicle of its own colour that has a place of its kind: a
  // free plain seat does not admit a special passenger, nor the reverse.
  BaseVehicleMono* bus = CurrentBus.get();
  if (!bus || !passenger || bus->IsFilled()) return false;
  if (bus->IsBusMoving || bus->skinType != passenger->skinType) return false;
  return passenger->IsSpecial() ? bus->IsNeedSpecialPeople() : bus->IsNeedNomralPeople();
}

bool TrombleBusManager::TrombleIsCurrentBusIsFilled() const {
  BaseVehicleMono* bus = CurrentBus.get();
  return bus && bus->IsFilled();
}

bool TrombleBusManager::TrombleIsCurrentBusMoving() const {
  BaseVehicleMono* bus = CurrentBus.get();
  return bus && bus->IsBusMoving;
}

SkinType TrombleBusManager::TrombleGetCurrentBusSkinType() const {
  BaseVehicleMono* bus = CurrentBus.get();
  return bus ? bus->skinType : SkinType::None;
}

void TrombleBusManager::TrombleAddPeopleToBus(MoveComponent* passenger) {
  if (BaseVehicleMono* bus = CurrentBus.get()) bus->AddPeopleToCar(passenger);
}

bool TrombleBusManager::TromblePeopleMoveToBus(MoveComponent* passenger, const Callback& callBack) {
  BaseVehicleMono* bus = CurrentBus.get();
  // False here means no walk was begun and callBack will not run.
  if (!bus || !passenger) return false;
  LevelBusStation* station = GetLevelBusStation();
  engine::Transform* point = station ? station->boardingPoint.get() : nullptr;
  // Without a station (board tools) the passenger walks to the vehicle itself.
  const engine::Vec3 target = point ? point->position() : bus->transform().position();
  return bus->PeopleMoveToCar(passenger, target, callBack);
}

void TrombleBusManager::TromblePeopleFlyToBus(MoveComponent* passenger, const Callback& callBack) {
  // Without a current vehicle nothing flies and callBack is not run.
  if (BaseVehicleMono* bus = CurrentBus.get()) bus->FlyToTarget(passenger, callBack);
}

// ---- vehicle change ----

void TrombleBusManager::DriveBus() {
  BaseVehicleMono* current = CurrentBus.get();
  if (!current) {
    engine::Log::Warning("TrombleBusManager: DriveBus without a current vehicle");
    return;
  }
  if (current->IsBusMoving) {
    // Already on its way (out, or still in): one drive-off per stop.
    engine::Log::Warning("TrombleBusManager: DriveBus while the current vehicle moves; ignored");
    return;
  }
  LevelBusStation* station = GetLevelBusStation();
  if (!station) {
    engine::Log::Error("TrombleBusManager: no station to drive the vehicles through");
    return;
  }
  current->PlaySound(VehicleSoundType::LeaveOut);
  // Both prop buttons stay off while vehicles change; OnNextBusArrived switches them on again.
  UpdatePropButtons(false);
  engine::Ref<TrombleBusManager> self(this);
  station->DriveCurrentBus(current, [self](BaseVehicleMono* v) {
    if (TrombleBusManager* queue = self.get()) queue->OnBusDrivenAway(v);
  });
  if (BaseVehicleMono* next = NextBus.get()) {
    // Done before the move in starts, so waiting passengers can fill the vehicle on its way;
    // OnNextBusArrived handles one that arrives full.
    if (WaitingAreaManager* area = WaitingAreaManager::Instance()) area->CheakBus(next);
    next->PlaySound(VehicleSoundType::MoveIn);
    station->DriveNextBusMoveIn(next, [self](BaseVehicleMono* v) {
      if (TrombleBusManager* queue = self.get()) queue->OnNextBusArrived(v);
    });
  }
  if (_onDriveBusAction) {
    // The copy also keeps the function alive while it runs, should the action reset the queue and
    // so clear the member.
    Callback action = _onDriveBusAction;  // the callback may build a vehicle, which leaves it alone
    action();
  }
}

void TrombleBusManager::OnBusDrivenAway(BaseVehicleMono* vehicle) {
  if (!vehicle || vehicle != CurrentBus.get()) {
    engine::Log::Warning("TrombleBusManager: a vehicle that is no longer current has driven out; ignored");
    return;
  }
  if (!InDeleteList(vehicle)) DeleteListBus.emplace_back(vehicle);
  // Emptied before recycling, so nothing reached from ResycleSelf still finds the leaving vehicle
  // as the current one.
  CurrentBus = nullptr;
  RecycleDeletedBuses();
  if (BaseVehicleMono* next = NextBus.get()) {
    // OnNextBusArrived accepts only the current vehicle, so this step has to come before the next
    // one reports its arrival.
    CurrentBus = next;  // still moving in: nobody boards it yet
    NextBus = nullptr;
    if (LevelBusStation* station = GetLevelBusStation()) station->ChangeBoardColor(next->skinType);
    return;
  }
  // No next vehicle: the last one has left. Without a level manager there is no game-over flag to
  // ask, and the level counts as passed.
  TrombleLevelManager* levels = LevelManager();
  if (levels && levels->isGameOver) return;
  MyDebug::Log("游戏胜利");
  GameManager::PassLevel();
}

void TrombleBusManager::OnNextBusArrived(BaseVehicleMono* vehicle) {
  if (!vehicle || vehicle != CurrentBus.get()) {
    engine::Log::Warning("TrombleBusManager: a vehicle arrived that is not the current one; ignored");
    return;
  }
  UpdatePropButtons(true);
  // Cleared before everything below, since boarding and DriveBus both refuse a vehicle that is
  // marked as moving.
  vehicle->IsBusMoving = false;
  // With an empty queue NextBus stays null, which is how OnBusDrivenAway later recognises the last
  // vehicle.
  if (!BusComponents.empty()) {
    NextBus = PopQueuedBus();
    if (LevelBusStation* station = GetLevelBusStation()) station->MoveToWaitPoint(NextBus.get());
  }
  if (vehicle->IsPass()) {
    // Filled from the waiting area on its way in: it leaves again at once.
    UpdatePropButtons(false);
    engine::Ref<BaseVehicleMono> arrived(vehicle);
    engine::Ref<TrombleBusManager> self(this);
    // Started under the name kDriveBusCall so that TrombleResycleAllBus can cancel it. The buttons
    // go off already now, so no prop is used during the delay.
    engine::Invoke(*this, kDriveBusCall, kFullArrivalDelay, [self, arrived] {
      TrombleBusManager* queue = self.get();
      // Never another vehicle's drive-off, never one of a reset queue.
      if (queue && arrived && queue->CurrentBus.get() == arrived.get()) queue->DriveBus();
    });
    return;
  }
  if (TrombleGridManager* row = TrombleGridManager::Instance()) row->TrombleCheckGris();
  // After the seated passengers: a drive-off granted while no vehicle stood here.
  if (TrombleItemManager* items = TrombleItemManager::Instance()) items->OnVehicleArrived();
}

bool TrombleBusManager::InDeleteList(const BaseVehicleMono* vehicle) const {
  // Asked before each add, so a vehicle held in two places is recycled once.
  return std::any_of(DeleteListBus.begin(), DeleteListBus.end(),
                     [vehicle](const auto& r) { return r.get() == vehicle; });
}

void TrombleBusManager::RecycleDeletedBuses() {
  std::vector<engine::Ref<BaseVehicleMono>> list;
  // Swapped out first: a ResycleSelf that led back to this list would otherwise change it under
  // the loop.
  list.swap(DeleteListBus);
  for (auto& ref : list)
    if (BaseVehicleMono* v = ref.get()) v->ResycleSelf();
}

// ---- fill-bus prop ----

void TrombleBusManager::AddCurrentPTrombleeople() {
  if (!CurrentBus) {
    engine::Log::Warning("TrombleBusManager: the fill-bus prop without a current vehicle");
    return;
  }
  engine::StartRoutine(*this, FillBusRoutine());
}

engine::Routine TrombleBusManager::FillBusRoutine() {
  BaseVehicleMono* start = CurrentBus.get();
  // An upper bound fixed at the start: with 3 places and 1 taken, at most two tries, one per
  // frame. Without a vehicle it is 0 and only the closing grid update runs.
  int count = start ? start->Capacity() - start->PeopleCount() : 0;
  while (count > 0) {
    // Read again each frame, as the vehicle may have changed or gone since the last one.
    BaseVehicleMono* bus = CurrentBus.get();
    // Seated passengers may have taken the last places meanwhile: a passenger
    // taken off the board now would find no place.
    if (!bus || bus->IsFilled()) break;
    // Only the kind the vehicle's next place is kept for; a search that finds none is spent.
    const bool need = bus->IsNeedSpecialPeople();
    Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
    Brask::MapComponent* map = maps ? maps->currentMap.get() : nullptr;
    if (MoveComponent* passenger = map ? map->FindOnePlayer(bus->skinType, need) : nullptr) {
      // Added to the vehicle before the flight starts, so the next frame's IsFilled is asked with
      // this passenger already handed over.
      TrombleAddPeopleToBus(passenger);
      TromblePeopleFlyToBus(passenger, nullptr);
    } else if (!map) {
      engine::Log::Error("TrombleBusManager: no board to take passengers from");
    }
    // Counted down whether or not a passenger was found, so a board without a match cannot keep
    // the routine going.
    --count;
    co_await engine::NextFrame{};
  }
  // Reached after a break as well; the grid update runs one frame after the last passenger was
  // taken.
  co_await engine::NextFrame{};
  MapMoveFind::Instance()->UpdateGridState();
}

// ---- level reset and start ----

void TrombleBusManager::TrombleResycleAllBus() {
  _hasFindAllBus = false;
  // A full arrival's pending drive-off and a running fill belong to the old level.
  engine::CancelInvoke(*this, kDriveBusCall);
  // Comes before the slots are emptied. It ends FillBusRoutine wherever it waits, so its closing
  // grid update does not run either.
  engine::StopAllRoutines(*this);
  // Current, next and queued vehicles are gathered in DeleteListBus, with any already there, and
  // recycled in one go after every slot and the queue are empty.
  for (engine::Ref<BaseVehicleMono>* slot : {&CurrentBus, &NextBus}) {
    if (BaseVehicleMono* v = slot->get(); v && !InDeleteList(v)) DeleteListBus.emplace_back(v);
    *slot = nullptr;
  }
  _onDriveBusAction = nullptr;
  for (auto& ref : BusComponents)
    if (BaseVehicleMono* v = ref.get(); v && !InDeleteList(v)) DeleteListBus.emplace_back(v);
  BusComponents.clear();
  RecycleDeletedBuses();
  // Last, for whatever vehicles the station's own positions still hold.
  if (LevelBusStation* station = GetLevelBusStation()) station->ResycleAllPosChildCar();
}

void TrombleBusManager::OnTrombleGameStart() {
  UpdatePropButtons(true);
  if (BaseVehicleMono* bus = CurrentBus.get()) bus->PlaySound(VehicleSoundType::DiDi);
}

void TrombleBusManager::UpdatePropButtons(bool isStay) {
  TrombleLevelManager* levels = LevelManager();
  // During a boss change both buttons keep the state they have, whatever isStay says.
  if (levels && levels->isBossChange) return;
  GameManager* game = GameManager::Instance();
  if (!isStay) {
    game->SetPropBtnInteractable(kHitCarButton, false);
    game->SetPropBtnInteractable(kFillBusButton, false);
    return;
  }
  if (GameManager::IsDevelopMode) {
    game->SetPropBtnInteractable(kHitCarButton, true);
    game->SetPropBtnInteractable(kFillBusButton, true);
    return;
  }
  // A button whose limit is reached keeps its state.
  TrombleItemManager* items = TrombleItemManager::Instance();
  TrombleGridManager* row = TrombleGridManager::Instance();
  const HitCar* car = row ? row->hitCar.get() : nullptr;
  const int hitUses = car ? car->currentLevelCount : 0;
  const int maxClean = items ? items->maxCleanCount : 2;
  const int fillUses = items ? items->useItemCount : 0;
  const int maxFill = items ? items->maxBusGoCount : 2;
  // Only ever switches on. After DriveBus turned both off, a button with 2 of 2 uses spent stays
  // off, while one with 1 of 2 comes back. Without an item manager the limits are 2 and the fill
  // count 0.
  if (hitUses < maxClean) game->SetPropBtnInteractable(kHitCarButton, true);
  if (fillUses < maxFill) game->SetPropBtnInteractable(kFillBusButton, true);
}
