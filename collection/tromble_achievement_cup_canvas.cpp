/*
 * Switches the trophy screen between its browsing and its single-trophy panel and passes button
 * clicks on to achievementCup, which calls for the matching view. Showing the screen starts the
 * cup's panel, opens the main panel and hides hideObjects; hiding it reverses this.
 * ShowDisplayPanel keeps its buttons disabled until a bounce tween ends in OnDisplayButtonShown.
 */
#include "collection/tromble_achievement_cup_canvas.h"

#include <fmt/format.h>

#include "collection/achievement_cup.h"
#include "engine/tween/tween_transform.h"
#include "screens/screen_controls.h"

namespace GameUI {

void AchievementCupCanvasComponents::Awake() {
  UIPanel::Awake();
  auto find = [this](const char* path, engine::Ref<engine::Button>& out) {
    if (engine::GameObject* g = gameObject().Find(path)) out = g->GetComponent<engine::Button>();
  };
  find("DisplayPanel/HideButton", HideButtonBtn);
  find("DisplayPanel/ChangeButton", ChangeButtonBtn);
  find("MainPanel/BackButton", BackButtonBtn);
  // Must follow the lookups, since buttons still empty at this point get no listener.
  BindButtonEvent();
}

engine::Text* AchievementCupCanvasComponents::TipsTextText() {
  return ScreenControls::Find(gameObject(), "DisplayPanel/TipsText", tipsText_);
}

engine::Text* AchievementCupCanvasComponents::ChangeTextText() {
  return ScreenControls::Find(gameObject(), "DisplayPanel/ChangeButton/ChangeText", changeText_);
}

void TrombleAchievementCupCanvas::LShow() {
  UIPanel::LShow();
  if (achievementCup) achievementCup->ShowPanel();
  ShowMainPanel();
}

void TrombleAchievementCupCanvas::LHide() {
  UIPanel::LHide();
  if (achievementCup) achievementCup->HidePanel();
  // Brings back what ShowMainPanel hid; without it those objects would stay inactive after the
  // screen closes.
  ShowAllObjet();
}

void TrombleAchievementCupCanvas::ShowMainPanel() {
  if (mainPanel) mainPanel->gameObject().SetActive(true);
  HideAllObjet();
  if (displayPanel) displayPanel->gameObject().SetActive(false);
}

void TrombleAchievementCupCanvas::DisableMainPanel() {
  if (mainPanel) mainPanel->gameObject().SetActive(false);
}

void TrombleAchievementCupCanvas::DisableDisplayPanel() {
  if (displayPanel) displayPanel->gameObject().SetActive(false);
}

void TrombleAchievementCupCanvas::ShowDisplayPanel(int count) {
  if (mainPanel) mainPanel->gameObject().SetActive(false);
  if (displayPanel) displayPanel->gameObject().SetActive(true);
  // Both buttons and the tip wait for OnDisplayButtonShown, so a click cannot leave or start a
  // challenge during the bounce.
  if (ChangeButtonBtn) ChangeButtonBtn->SetInteractable(false);
  if (HideButtonBtn) HideButtonBtn->SetInteractable(false);
  if (engine::Text* tips = TipsTextText()) tips->gameObject().SetActive(false);
  if (titleText) titleText->SetText(fmt::format("您成功挑战{}关", count));
  // A count of 0 or less offers a first challenge, a higher one a repeat: 0 gives "挑战", 3 gives
  // "再次挑战".
  if (engine::Text* change = ChangeTextText()) change->SetText(count <= 0 ? "挑战" : "再次挑战");
  // With no Change button there is nothing to bounce, so the final step is called directly;
  // otherwise Hide would stay disabled and the tip hidden.
  if (!ChangeButtonBtn) {
    OnDisplayButtonShown();
    return;
  }
  engine::Transform& t = ChangeButtonBtn->transform();
  // Ends a bounce left from an earlier showing, so that two tweens do not drive the same scale.
  engine::KillTweens(&t);
  // Starts folded flat in X, which the tween opens to full width.
  t.SetLocalScale({0, 1, 1});
  engine::DOScaleX(t, 1, kBounceSeconds).SetEase(engine::Ease::OutBounce).OnComplete([this] { OnDisplayButtonShown(); });
}

void TrombleAchievementCupCanvas::OnDisplayButtonShown() {
  if (ChangeButtonBtn) ChangeButtonBtn->SetInteractable(true);
  if (HideButtonBtn) HideButtonBtn->SetInteractable(true);
  if (engine::Text* tips = TipsTextText()) tips->gameObject().SetActive(true);
}

// Activates each object whatever its state was before, so hideObjects should list just those meant
// to be visible while this screen is closed.
void TrombleAchievementCupCanvas::ShowAllObjet() {
  for (auto& o : hideObjects)
    if (o) o->gameObject().SetActive(true);
}

void TrombleAchievementCupCanvas::HideAllObjet() {
  for (auto& o : hideObjects)
    if (o) o->gameObject().SetActive(false);
}

void TrombleAchievementCupCanvas::OnHideButtonClick() {
  if (achievementCup) achievementCup->HideDisplayCub();
}

void TrombleAchievementCupCanvas::OnChangeButtonClick() {
  if (achievementCup) achievementCup->OnChallengeGameClick();
}

void TrombleAchievementCupCanvas::OnBackButtonClick() {
  // The cup decides how to leave the shelf; without one the screen closes itself, so Back still
  // works.
  if (achievementCup) achievementCup->OnBackHome();
  else Hide({});
}

void TrombleAchievementCupCanvas::BindButtonEvent() {
  if (HideButtonBtn) HideButtonBtn->onClick.AddListener([this] { OnHideButtonClick(); });
  if (ChangeButtonBtn) ChangeButtonBtn->onClick.AddListener([this] { OnChangeButtonClick(); });
  if (BackButtonBtn) BackButtonBtn->onClick.AddListener([this] { OnBackButtonClick(); });
}

void TrombleAchievementCupCanvas::Serialize(engine::FieldVisitor& v) {
  // The base class goes first, then this screen's own references.
  AchievementCupCanvasComponents::Serialize(v);
  engine::Field(v, "displayPanel", displayPanel);
  engine::Field(v, "mainPanel", mainPanel);
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "achievementCup", achievementCup);
  engine::Field(v, "hideObjects", hideObjects);
}

}  // namespace GameUI
