/*
 * Keeps clicks and painting apart. A switch button's click inverts the shared switch, and the
 * handlers subscribed in Awake repaint the button when the change is reported, so the panel holds
 * no on/off state of its own. LShow paints all three buttons from the current values, since Awake
 * subscribes without painting. The restart and home buttons follow the game state instead, checked
 * on each show and again on every Update. Subscriptions last from Awake to OnDestroy, so a hidden
 * dialog stays subscribed.
 */
#include "screens/tromble_setting_panel.h"

#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "foundation/game_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/tromble_scene_loader.h"
#include "ranking/tromble_camera_controller.h"

namespace GameUI {

namespace {

// These return references, so clicks, painting and subscriptions all work on the one switch object
// in the services hub; a copy taken here would change without anyone hearing it.
SwitchProperty<bool>& BgmSwitch() { return GameServices::GetBgmSound().GetSwitch(); }
SwitchProperty<bool>& EfxSwitch() { return GameServices::GetEfxSound().GetSwitch(); }
SwitchProperty<bool>& VibSwitch() { return GameServices::GetVibrate().GetSwitch(); }

// Looked up, never made: a game controller made in the menu would have no level.
GameManager* Game() { return engine::FindObjectOfType<GameManager>(); }

// A button reference left empty in the scene is skipped, and the other buttons are still bound.
void Bind(engine::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace

// The call is virtual, so it binds the derived panel's buttons; their references must be loaded
// before Awake runs.
void SettingPanelComponents::Awake() {
  UIPanel::Awake();
  BindButtonEvent();
}

bool TrombleSettingPanel::CanRestart() { return GameState::IsStarted() && Game() != nullptr; }

void TrombleSettingPanel::Awake() {
  SettingPanelComponents::Awake();
  VibSwitch().Subscribe({this, &TrombleSettingPanel::OnVibSwitchChanged}, false);
  EfxSwitch().Subscribe({this, &TrombleSettingPanel::OnEfxSwitchChanged}, false);
  BgmSwitch().Subscribe({this, &TrombleSettingPanel::OnBgmSwitchChanged}, false);
  // Tells OnDestroy that there is something to undo; a panel destroyed before its Awake leaves the
  // switches alone.
  subscribed_ = true;
}

void TrombleSettingPanel::BindButtonEvent() {
  Bind(vibBtn.get(), [this] { OnVibBtnClick(); });
  Bind(efxBtn.get(), [this] { OnEfxBtnClick(); });
  Bind(bgmBtn.get(), [this] { OnBgmBtnClick(); });
  Bind(closeBtn.get(), [this] { OnCloseClick(); });
  Bind(restartBtn.get(), [this] { OnRestartClick(); });
  Bind(backHomeBtn.get(), [this] { OnBackHomeClick(); });
}

void TrombleSettingPanel::ShowPlayButtons() {
  if (engine::Button* restart = restartBtn.get()) {
    // This runs every frame, so SetActive is called only when the wanted state differs from the
    // present one.
    const bool on = CanRestart();
    if (restart->gameObject().activeSelf() != on) restart->gameObject().SetActive(on);
  }
  if (engine::Button* home = backHomeBtn.get()) {
    // Asks for less than restart does: with a game controller present but play not started, home
    // shows and restart is hidden.
    const bool on = Game() != nullptr;
    if (home->gameObject().activeSelf() != on) home->gameObject().SetActive(on);
  }
}

void TrombleSettingPanel::LShow() {
  UIPanel::LShow();
  TrombleCameraController::MarkPanelShowing(true);  // in the menu scene only
  SetToggleView(bgmBtn.get(), BgmSwitch().GetValue());
  SetToggleView(efxBtn.get(), EfxSwitch().GetValue());
  SetToggleView(vibBtn.get(), VibSwitch().GetValue());
  ShowPlayButtons();
}

void TrombleSettingPanel::LHide() {
  UIPanel::LHide();
  TrombleCameraController::MarkPanelShowing(false);
}

// Play can leave Start under an open dialog (the countdown runs out).
void TrombleSettingPanel::Update() { ShowPlayButtons(); }

void TrombleSettingPanel::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The same object and method pairs as in Awake. The switches are not owned by the panel, so a
  // pair left behind would go on naming a destroyed object.
  VibSwitch().Unsubscribe({this, &TrombleSettingPanel::OnVibSwitchChanged});
  EfxSwitch().Unsubscribe({this, &TrombleSettingPanel::OnEfxSwitchChanged});
  BgmSwitch().Unsubscribe({this, &TrombleSettingPanel::OnBgmSwitchChanged});
}

void TrombleSettingPanel::OnBgmBtnClick() { BgmSwitch().SetValue(!BgmSwitch().GetValue()); }
void TrombleSettingPanel::OnEfxBtnClick() { EfxSwitch().SetValue(!EfxSwitch().GetValue()); }
void TrombleSettingPanel::OnVibBtnClick() { VibSwitch().SetValue(!VibSwitch().GetValue()); }

void TrombleSettingPanel::OnCloseClick() { Hide(); }

void TrombleSettingPanel::OnRestartClick() {
  // Asked again at the click, because play may have stopped since the last Update showed the
  // button. It also ensures that the controller used below was found.
  if (!CanRestart()) {
    engine::Log::Warning("TrombleSettingPanel: 没有进行中的关卡, 不重新开始");
    return;
  }
  Game()->Restart();
  Hide();
}

void TrombleSettingPanel::OnBackHomeClick() {
  // The scene change removes the dialog; it is not hidden first.
  if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance())
    loader->TrombleStartScene({});
  else
    engine::Log::Error("TrombleSettingPanel: 没有场景加载器");
}

void TrombleSettingPanel::OnBgmSwitchChanged(bool isOn) { SetToggleView(bgmBtn.get(), isOn); }
void TrombleSettingPanel::OnEfxSwitchChanged(bool isOn) { SetToggleView(efxBtn.get(), isOn); }
void TrombleSettingPanel::OnVibSwitchChanged(bool isOn) { SetToggleView(vibBtn.get(), isOn); }

// For isOn true the face gets onSprite, "T1" is hidden and "T2" is shown. Each part is optional:
// with no sprite the old face stays while the two children still switch.
void TrombleSettingPanel::SetToggleView(engine::Button* button, bool isOn) {
  if (!button) return;
  engine::GameObject& object = button->gameObject();
  if (engine::Image* face = object.GetComponent<engine::Image>())
    if (std::shared_ptr<engine::Sprite> sprite = (isOn ? onSprite : offSprite).shared()) face->SetSprite(sprite);
  if (engine::GameObject* t1 = object.Find("T1")) t1->SetActive(!isOn);
  if (engine::GameObject* t2 = object.Find("T2")) t2->SetActive(isOn);
}

// The strings are the keys the scene's references are read by, so renaming a member must leave its
// string as it is.
void TrombleSettingPanel::Serialize(engine::FieldVisitor& v) {
  UIPanel::Serialize(v);
  engine::Field(v, "vibBtn", vibBtn);
  engine::Field(v, "efxBtn", efxBtn);
  engine::Field(v, "bgmBtn", bgmBtn);
  engine::Field(v, "closeBtn", closeBtn);
  engine::Field(v, "restartBtn", restartBtn);
  engine::Field(v, "backHomeBtn", backHomeBtn);
  engine::Field(v, "onSprite", onSprite);
  engine::Field(v, "offSprite", offSprite);
}

}  // namespace GameUI
