/*
 * Drives the in-level HUD: text updates are pushed in from outside, while button clicks lead out
 * to the settings, the prop offer and the city map. Awake finds the controls and remembers where
 * the boss mask rests before anything moves it. The level text update also works out the block of
 * five that the progress strip shows. The boss mask runs as a chain: it slides in, its arrival
 * turns the lock on, and it slides out again until HideBossMask ends it.
 */
#include "screens/tromble_game_canvas.h"

#include <fmt/format.h>

#include <cmath>

#include "collection/city_map_canvas.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "foundation/game_manager.h"
#include "props/prop_btn.h"
#include "props/prop_panel.h"
#include "props/tromble_item_manager.h"
#include "screens/boss_coming_panel.h"
#include "screens/level_progress_ui.h"
#include "screens/screen_controls.h"
#include "screens/screen_links.h"
#include "screens/tromble_setting_panel.h"

namespace GameUI {

engine::Text* GameCanvasComponents::LevelTextText() {
  return ScreenControls::Find(gameObject(), "LevelTitle/levelText", _levelTextText);
}
engine::Text* GameCanvasComponents::TimeTextText() {
  return ScreenControls::Find(gameObject(), "LevelTitle/TimeText", _timeTextText);
}
engine::Text* GameCanvasComponents::PeopleCountText() {
  return ScreenControls::Find(gameObject(), "PeopleCount", _peopleCountText);
}

void GameCanvasComponents::Awake() { UIPanel::Awake(); }

// The setting and city buttons have to be found before BindButtonEvent, which skips a button that
// is not set.
void TrombleGameCanvas::Awake() {
  GameCanvasComponents::Awake();
  ScreenControls::Find(gameObject(), "SettingBtn", SettingBtnBtn);
  if (engine::GameObject* holder = cityBtn.get()) cityButton_ = holder->GetComponentInChildren<engine::Button>(true);
  // The scene's own height is the target of every later slide in. Read after ShowBossMask had
  // moved the mask, it would be the off-screen height.
  if (engine::RectTransform* mask = bossMaskRectTran.get()) bossMaskRestY_ = mask->anchoredPosition().y;
  BindButtonEvent();
}

void TrombleGameCanvas::BindButtonEvent() {
  if (SettingBtnBtn) SettingBtnBtn->onClick.AddListener([this] { OnSettingClick(); });
  // The id passed on is the one the button reports, not its place in propBtns.
  for (const engine::Ref<UI::PropBtn>& prop : propBtns)
    if (prop) prop->onClickEvent = [this](int propID) { OnPropClick(propID); };
  if (cityButton_) cityButton_->onClick.AddListener([this] { OnCityButtonClick(); });
}

// The text shows the level passed in, but in a boss level the strip follows the saved boss level.
// With level 6 and boss level 5, the strip stays on the block from 1 to 5 instead of moving on to
// the one from 6.
void TrombleGameCanvas::UpdateLevelText(int level, GameMode gameMode) {
  LevelProgressUI* strip = levelProgressUI.get();
  // Challenge levels show no strip and keep whatever level text was there.
  if (gameMode != GameMode::Normal) {
    if (strip) strip->HidePanel();
    return;
  }
  const std::string label = "关卡 " + std::to_string(level);
  if (engine::Text* text = LevelTextText()) text->SetText(label);
  engine::Log::Info("HUD: " + label);
  const bool bossChange = ScreenLinks::IsBossChange();
  const int current = bossChange ? ScreenLinks::GetBossLevel() : level;
  levelBlockStart = LevelBlockStart(current);
  if (strip) strip->ShowLevel(levelBlockStart, current, bossChange, ScreenLinks::LevelSceneIds());
}

void TrombleGameCanvas::UpdatePeopleCountText(int count) {
  if (engine::Text* text = PeopleCountText()) text->SetText("人数：" + std::to_string(count));
}

// 125 splits into 2 minutes and 5 seconds, each padded below ten, giving 02:05. Minutes do not
// roll over into hours, so 3600 reads 60:00.
std::string TrombleGameCanvas::FormatTime(float time) {
  const float t = time <= 0 ? 0 : time;
  const int minutes = static_cast<int>(t / 60);
  const float seconds = std::fmod(t, 60.0f);
  return fmt::format("{}{}:{}{}", minutes < 10 ? "0" : "", minutes, seconds < 10 ? "0" : "", seconds);
}

void TrombleGameCanvas::UpdateTimeText(float time) {
  if (engine::Text* text = TimeTextText()) text->SetText(FormatTime(time));
}

// Returns null, after logging, both for an id outside the list and for a slot left empty in the
// scene; callers have to check.
UI::PropBtn* TrombleGameCanvas::PropButton(int propID) {
  UI::PropBtn* button = propID >= 0 && propID < static_cast<int>(propBtns.size()) ? propBtns[propID].get() : nullptr;
  if (!button) engine::Log::Errorf("TrombleGameCanvas: no prop button {}", propID);
  return button;
}

void TrombleGameCanvas::TrombleSetProBtnEnable(int propID, bool isEnable) {
  UI::PropBtn* button = PropButton(propID);
  if (!button) return;
  button->SetInteractable(isEnable);
  // The third child marks a button that can be used.
  if (engine::GameObject* marker = button->gameObject().GetChild(2)) marker->SetActive(isEnable);
}

// Changes only whether the button can be pressed; the marker child that TrombleSetProBtnEnable
// switches stays as it is.
void TrombleGameCanvas::SetProBtnInteractable(int propID, bool interactable) {
  if (UI::PropBtn* button = PropButton(propID)) button->SetInteractable(interactable);
}

void TrombleGameCanvas::ShowBossMask() {
  engine::RectTransform* mask = bossMaskRectTran.get();
  if (!mask) return;
  // A slide left over from an earlier show would keep writing the same height as the new one. The
  // tweens belong to the rectangle, so killing by rectangle finds them.
  engine::KillTweens(mask);
  mask->gameObject().SetActive(true);
  // Starts from the off-screen height whatever the last slide left, and keeps x.
  mask->SetAnchoredPosition({mask->anchoredPosition().x, kBossMaskOffY});
  ScreenControls::DOAnchorPosY(*mask, bossMaskRestY_, kBossMaskSeconds).OnComplete([this] { OnBossMaskShown(); });
}

// Runs when the slide in ends, so the lock comes on 0.4 seconds after ShowBossMask, and the mask
// then takes as long again to leave.
void TrombleGameCanvas::OnBossMaskShown() {
  if (engine::GameObject* lock = lockMaskgameObject.get()) lock->SetActive(true);
  // The mask stays active, out of sight, until HideBossMask.
  if (engine::RectTransform* mask = bossMaskRectTran.get())
    ScreenControls::DOAnchorPosY(*mask, kBossMaskOffY, kBossMaskSeconds);
}

void TrombleGameCanvas::HideBossMask() {
  if (engine::GameObject* lock = lockMaskgameObject.get()) lock->SetActive(false);
  if (engine::RectTransform* mask = bossMaskRectTran.get()) {
    // Stops a slide still under way; if the slide in ran on to its end, OnBossMaskShown would turn
    // the lock back on after this hide.
    engine::KillTweens(mask);
    mask->gameObject().SetActive(false);
  }
}

void TrombleGameCanvas::OnSettingClick() { TrombleSettingPanel::ShowPanel({}); }

void TrombleGameCanvas::OnPropClick(int propID) {
  // An open offer waits for its answer; replacing the full-row offer would
  // leave game time stopped with nothing left to answer.
  if (GameUI::PropPanel::IsOfferOpen()) return;
  TrombleItemManager* items = TrombleItemManager::Instance();
  // The item manager can refuse the prop; a scene without one skips this check and goes on.
  if (items && !items->CanShowItemTromble(propID)) return;
  // Develop mode uses the prop at once, without the offer panel.
  if (GameManager::IsDevelopMode) {
    if (GameManager* game = GameManager::Instance()) game->UsePropTool(propID);
    return;
  }
  GameUI::PropPanel::ShowPanel({propID});
}

void TrombleGameCanvas::OnCityButtonClick() { CityMapCanvas::ShowPanel({}); }

void TrombleGameCanvas::Serialize(engine::FieldVisitor& v) {
  // The controls looked up by path are not listed here, because Awake or the first use finds them;
  // only what the scene sets is.
  UIPanel::Serialize(v);
  engine::Field(v, "propBtns", propBtns);
  engine::Field(v, "bossComingPanel", bossComingPanel);
  engine::Field(v, "bossMaskRectTran", bossMaskRectTran);
  engine::Field(v, "lockMaskgameObject", lockMaskgameObject);
  engine::Field(v, "cityBtn", cityBtn);
  engine::Field(v, "levelProgressUI", levelProgressUI);
}

}  // namespace GameUI
