/*
 * Applies used props to the level. InitInstance subscribes to GameManager's prop event; OnUseProp
 * turns the id into seats, a drive-off, a clean or a revive, and for the counted props announces
 * the uses through UpdateText and switches the HUD button off at the limit. A drive-off that finds
 * no vehicle to fill waits in busGoOwed until OnVehicleArrived can spend it.
 */
#include "props/tromble_item_manager.h"

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "passengers/hit_car.h"
#include "passengers/tromble_grid_manager.h"
#include "vehicles/tromble_bus_manager.h"

namespace {

constexpr int kAddSeatButton = 0;
constexpr int kFillBusButton = 1;
constexpr int kHitCarButton = 2;

void SetTimeScale(float s) { engine::World::Get().time().SetTimeScale(s); }

void SetBoardInput(bool open) {
  // The board is looked up at each call, so the flag goes to the map that is current now; without
  // a map or a board nothing happens.
  if (Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager())
    if (Brask::MapComponent* board = maps->currentMap.get()) board->CanMovePlayer = open;
}

}  // namespace

void TrombleItemManager::InitInstance() {
  // Looked up, never made: the game scene places its GameManager before this.
  GameManager* game = engine::FindObjectOfType<GameManager>();
  if (!game) {
    engine::Log::Warning("TrombleItemManager: no GameManager in the scene; props are not applied");
    return;
  }
  engine::Ref<TrombleItemManager> self(this);
  game->onUsePropToolAction.AddListener([self](int key) {
    if (TrombleItemManager* items = self.get()) items->OnUseProp(key);
  });
}

void TrombleItemManager::AddTwoSeats() {
  // Game time restarts before the row is checked, because the full-row offer has stopped it and
  // the early return would leave the game frozen.
  SetTimeScale(1);
  TrombleGridManager* row = TrombleGridManager::Instance();
  if (!row) {
    engine::Log::Error("TrombleItemManager: no seat row to add seats to");
    return;
  }
  row->MaxGridCount += 2;
  // The seat count of the last allowed add-seat use (a revive adds two seats too).
  const int seats = row->MaxGridCount;
  // Decided from the seat count after the addition. With a limit of 2 and no revive, going from 7
  // to 9 is the last use; after a revive two of those 9 seats came from it, so the button stays on
  // until 11.
  const bool last = maxAddGridCount == 1 ? (seats == 9 || (seats == 7 && !row->hasRevived))
                                         : (seats == 11 || (seats == 9 && !row->hasRevived));
  if (last) GameManager::Instance()->SetPropBtnInteractable(kAddSeatButton, false);
  SetBoardInput(true);
  row->ReTromblefreshGridStatus();
  ++AddGridCount;
  UpdateText.Invoke(kAddSeatButton, AddGridCount, maxAddGridCount);
}

void TrombleItemManager::OnUseProp(int key) {
  switch (key) {
    // Id 5 is the full row's offer of the same two seats, so it counts as a use of the add-seat
    // button.
    case 0:
    case 5: AddTwoSeats(); break;
    case 1: {
      // A watched video always gives the drive-off: without a vehicle to
      // fill now it goes to the next one that stops at the station.
      if (CanFillCurrentVehicle()) {
        DriveCurrentVehicleOff();
      } else {
        busGoOwed = true;
        engine::Log::Info("TrombleItemManager: no vehicle to fill at the station; prop 1 goes to the next one");
      }
      // An owed drive-off is counted here at once, so OnVehicleArrived must not count it again.
      ++useItemCount;
      if (GameManager::IsDevelopMode) break;
      if (useItemCount >= maxBusGoCount) GameManager::Instance()->SetPropBtnInteractable(kFillBusButton, false);
      UpdateText.Invoke(kFillBusButton, useItemCount, maxBusGoCount);
      break;
    }
    case 2: {
      TrombleGridManager* row = TrombleGridManager::Instance();
      if (!row) break;
      row->TrombleDoHitCar();
      if (GameManager::IsDevelopMode) break;
      const HitCar* car = row->hitCar.get();
      const int uses = car ? car->currentLevelCount : 0;
      if (uses >= maxCleanCount) GameManager::Instance()->SetPropBtnInteractable(kHitCarButton, false);
      UpdateText.Invoke(kHitCarButton, uses, maxCleanCount);
      break;
    }
    case 4: {
      // Time restarts first for the same reason as in AddTwoSeats. The revive's two seats leave
      // AddGridCount alone; the limit test there allows for them through hasRevived.
      SetTimeScale(1);
      TrombleGridManager* row = TrombleGridManager::Instance();
      if (!row) break;
      row->TrombleReVivePlayer();
      row->MaxGridCount += 2;
      break;
    }
    default: break;  // 3 and unknown ids do nothing
  }
}

bool TrombleItemManager::CanFillCurrentVehicle() {
  TrombleBusManager* buses = TrombleBusManager::Instance();
  return buses && buses->CurrentBus && !buses->TrombleIsCurrentBusMoving() && !buses->TrombleIsCurrentBusIsFilled();
}

// Call this only after CanFillCurrentVehicle has returned true, as the bus manager is used
// unchecked. Board input closes before the vehicle is filled and opens again after kCanMoveDelay,
// when the delayed call reaches CanMoveTromble.
void TrombleItemManager::DriveCurrentVehicleOff() {
  SetBoardInput(false);
  TrombleBusManager::Instance()->AddCurrentPTrombleeople();
  engine::Ref<TrombleItemManager> self(this);
  engine::Invoke(*this, kCanMoveCall, kCanMoveDelay, [self] {
    if (TrombleItemManager* items = self.get()) items->CanMoveTromble();
  });
}

void TrombleItemManager::OnVehicleArrived() {
  // A full seat row's offer stops game time: the vehicle after it gets the use.
  if (!busGoOwed || !GameState::IsStarted() || engine::World::Get().time().timeScale() == 0) return;
  if (!CanFillCurrentVehicle()) return;
  // Cleared only after all checks have passed, so an arrival that cannot be filled leaves the use
  // owed for a later one, and before the drive-off, so one owed use fills one vehicle.
  busGoOwed = false;
  engine::Log::Info("TrombleItemManager: the owed prop 1 fills the vehicle that has arrived");
  DriveCurrentVehicleOff();
}

void TrombleItemManager::CanMoveTromble() { SetBoardInput(true); }

bool TrombleItemManager::CanShowItemTromble(int propID) {
  // Only the fill prop has a condition. It needs a board whose CheckPlayerCount agrees; with no
  // board, or a refusal, the tip is shown instead, if the scene has one.
  if (propID != kFillBusButton) return true;
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  Brask::MapComponent* board = maps ? maps->currentMap.get() : nullptr;
  if (board && board->CheckPlayerCount()) return true;
  if (!UIItemTip) UIItemTip = engine::FindObjectOfType<::UIItemTip>();
  if (::UIItemTip* tip = UIItemTip.get()) tip->ShowTip(1);
  return false;
}

void TrombleItemManager::InitProBtnTromble() {
  // A drive-off still owed is dropped, so it cannot fill a vehicle after this reset.
  busGoOwed = false;
  // The test group's limits must be set before the announcement below, which carries a maximum to
  // the labels.
  if (GameManager::isAbTest) {
    maxAddGridCount = 1;
    maxBusGoCount = 1;
    maxCleanCount = 1;
  }
  for (int id : {kAddSeatButton, kFillBusButton, kHitCarButton}) UpdateText.Invoke(id, 0, maxBusGoCount);
}
