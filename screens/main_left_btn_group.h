#pragma once
// The column of three buttons at the left of the menu: challenge modes, the
// capsule machine and the city map. A plain scene behaviour, not a screen:
// its buttons are set in the scene and it keeps no state.
#include "engine/core/object.h"
#include "engine/assets/serialize.h"

namespace GameUI {

class MainLeftBtnGroup : public engine::Behaviour {
 public:
  static constexpr const char* kIconAtlas = "MainIcon";
  static constexpr const char* kGashaponMachineKey = "PANEL_GashaponMachinePanel";
  // Registry keys of the screens the buttons open.
  static constexpr const char* kAchievementsScreen = "GameUI.TrombleAchievementsCanvas";
  static constexpr const char* kGashaponScreen = "TrombleGashaponMachineCanvas";
  static constexpr const char* kCityMapScreen = "CityMapCanvas";

  engine::Ref<engine::GameObject> ChangeBtn;    // challenge modes: a button and an image
  engine::Ref<engine::GameObject> GashaponBtn;  // capsule machine
  engine::Ref<engine::GameObject> cityMapBtn;   // city map

  // Binds the three buttons, then gives the challenge button its atlas picture. Once.
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

  void OnChallengeButtonClick();
  void OnGashaponButtonClick();
  void OnCityMapButtonClick();
};

}  // namespace GameUI
