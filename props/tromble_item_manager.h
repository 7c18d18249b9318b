#pragma once
// Applies a used prop within its per-level limits: the one listener of
// GameManager's prop-use event. Also sets the limits at each level start and
// announces use counts to the counter labels.
//
// Prop ids: 0 two more seats, 1 the current vehicle filled and driven off,
// 2 the hit car, 3 nothing, 4 the revive, 5 two more seats at the full row.
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/ui/ui_event.h"
#include "foundation/mono_singleton.h"
#include "props/ui_item_tip.h"

class TrombleItemManager : public Mirot_MonoSingleton<TrombleItemManager> {
 public:
  static constexpr const char* kCanMoveCall = "CanMoveTromble";
  static constexpr float kCanMoveDelay = 3;  // game seconds from prop 1 to taps again

  engine::Ref<engine::GameObject> UITip;  // set in the scene
  engine::Ref<::UIItemTip> UIItemTip;     // set in the scene; else the scene's first tip
  int useItemCount = 0;                   // fill-bus uses in this level
  engine::UIEvent<int, int, int> UpdateText;  // prop id, uses, maximum
  int AddGridCount = 0;                   // add-seat uses (offered or bought) in this level
  int maxAddGridCount = 2;
  int maxBusGoCount = 2;
  int maxCleanCount = 2;
  // A drive-off granted while no vehicle stood at the station with a free
  // place (one leaving, one still moving in): the next vehicle to stop there
  // gets it. Cleared at every level start.
  bool busGoOwed = false;

  // Listens to the scene's prop-use event.
  void InitInstance() override;
  void OnUseProp(int key);
  // The board takes taps again (after prop 1).
  void CanMoveTromble();
  // Whether the prop may be offered now; prop 1 needs two passengers on the
  // board, else the tip floats and it is refused.
  bool CanShowItemTromble(int propID);
  // A new level: the A/B limits and every counter label at 0.
  void InitProBtnTromble();
  // The bus queue: a vehicle has stopped at the station; an owed drive-off
  // is given to it.
  void OnVehicleArrived();

  void Serialize(engine::FieldVisitor& v) override {
    Mirot_MonoSingleton::Serialize(v);
    engine::Field(v, "UITip", UITip);
    engine::Field(v, "UIItemTip", UIItemTip);
  }

 private:
  void AddTwoSeats();
  // Whether a vehicle stands at the station with a place left to fill.
  static bool CanFillCurrentVehicle();
  void DriveCurrentVehicleOff();
};
