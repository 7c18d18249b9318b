#include "foundation/tap_btn_efx.h"

#include "engine/input/input.h"
#include "foundation/game_services.h"

namespace {

// One saver per key for the whole run; a second binder subscribes them again.
void SaveBgm(bool on) { GameServices::GetSaveStore().SetInt("BGM", on ? 1 : 0); }
void SaveEfx(bool on) { GameServices::GetSaveStore().SetInt("EFX", on ? 1 : 0); }
void SaveVib(bool on) { GameServices::GetSaveStore().SetInt("VIB", on ? 1 : 0); }

// Loads the switch before its saver listens, so loading writes nothing back.
void LoadAndSave(SwitchProperty<bool>& sw, const char* key, void (*saver)(bool)) {
  sw.SetValue(GameServices::GetSaveStore().GetInt(key, 1) == 1);
  sw.Subscribe(saver, false);
}

}  // namespace

void TapBtnEFX::Awake() { eventSystem = &engine::EventSystem::Get(); }

void TapBtnEFX::Start() {
  LoadAndSave(GameServices::GetBgmSound().GetSwitch(), "BGM", &SaveBgm);
  LoadAndSave(GameServices::GetEfxSound().GetSwitch(), "EFX", &SaveEfx);
  LoadAndSave(GameServices::GetVibrate().GetSwitch(), "VIB", &SaveVib);
}

engine::GameObject* TapBtnEFX::GetFirstPickObject(engine::Vec2 screenPos) const {
  return eventSystem ? eventSystem->FirstHit(screenPos) : nullptr;
}

void TapBtnEFX::Update() {
  engine::Input& input = engine::Input::Get();
  if (!input.GetMouseButtonDown(0)) return;
  clickObject = GetFirstPickObject(input.mousePosition());
  if (!clickObject) return;
  // Only the hit object itself: a label inside a button gives no feedback.
  button = clickObject->GetComponent<engine::Button>();
  if (!button || !button->interactable()) return;
  GameServices::GetVibrate().Vibrate(HapticType::Selection, -1);
  GameServices::GetEfxSound().Play(0, false);
}

void TapBtnEFX::OnDestroy() {
  GameServices::GetVibrate().GetSwitch().ClearListeners();
  GameServices::GetBgmSound().GetSwitch().ClearListeners();
  GameServices::GetEfxSound().GetSwitch().ClearListeners();
}
