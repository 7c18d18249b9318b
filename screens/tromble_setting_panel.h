#pragma once
// The settings dialog of both scenes: music, sound-effect and vibration
// switches, close, restart and (in the game scene) back to the menu. It only
// flips the services hub's switches; the settings binder saves each change and
// the channels hear it at once. Opening it changes neither play nor speed.
// In the menu it marks the camera's panel flag while it shows.
//
// Restart shows and acts only while a level is in play in a scene with a game
// controller: a restart from a banner or a result dialog would rebuild a level
// that is already being torn down or shown as finished, and the menu has no
// level to rebuild. Back-home likewise only exists where there is a level to
// leave.
#include "engine/assets/texture.h"
#include "engine/ui/button.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class SettingPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(SettingPanelComponents, "GameUI.SettingPanelComponents")
 public:
  void Awake() override;
};

class TrombleSettingPanel : public SettingPanelComponents {
  TESK_PANEL(TrombleSettingPanel, "GameUI.TrombleSettingPanel")
 public:
  // Set in the scene.
  engine::Ref<engine::Button> vibBtn;
  engine::Ref<engine::Button> efxBtn;
  engine::Ref<engine::Button> bgmBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> restartBtn;
  engine::Ref<engine::Button> backHomeBtn;  // may be left empty
  engine::AssetRef<engine::Sprite> onSprite;
  engine::AssetRef<engine::Sprite> offSprite;

  // Whether Restart can act now: a level in play and a game controller.
  static bool CanRestart();

  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;
  void Update() override;
  void OnDestroy() override;

  void OnBgmBtnClick();
  void OnEfxBtnClick();
  void OnVibBtnClick();
  void OnCloseClick();
  void OnRestartClick();
  void OnBackHomeClick();

  void OnBgmSwitchChanged(bool isOn);
  void OnEfxSwitchChanged(bool isOn);
  void OnVibSwitchChanged(bool isOn);

  // Paints one switch button: its face, "T1" while off, "T2" while on.
  void SetToggleView(engine::Button* button, bool isOn);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void ShowPlayButtons();

  bool subscribed_ = false;
};

}  // namespace GameUI
