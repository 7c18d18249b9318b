/*
 * Runs the main menu: its buttons lead to the settings, the skins, the rankings and the start of
 * the game, and one glides the camera to the player's province. The base Awake finds the controls
 * and binds them, then the panel's own Awake adjusts the level rank button. Showing and hiding the
 * panel is reported to the camera controller. The locate button is the one action that spans time:
 * it stays disabled until OnLocateDone.
 */
#include "screens/tromble_main_scene_panel.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/core_sdk.h"
#include "platform/orlen_sdk.h"
#include "platform/sdk_interfaces.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/select_province_canvas_panel.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_main_controller.h"
#include "screens/screen_controls.h"
#include "screens/tromble_setting_panel.h"

namespace GameUI {

engine::Text* MainScenePanelComponents::TipTextText() {
  return ScreenControls::Find(gameObject(), "TipText", _tipTextText);
}

void MainScenePanelComponents::Awake() {
  UIPanel::Awake();
  ScreenControls::Find(gameObject(), "SettingBtn", SettingBtnBtn);
  ScreenControls::Find(gameObject(), "SkinButton", SkinButtonBtn);
  ScreenControls::Find(gameObject(), "LocatButton", LocatButtonBtn);
  ScreenControls::Find(gameObject(), "StartButton", StartButtonBtn);
  ScreenControls::Find(gameObject(), "ProvinceRankButton", ProvinceRankButtonBtn);
  ScreenControls::Find(gameObject(), "LevelRankButton", LevelRankButtonBtn);
  // Virtual, so this reaches the derived panel's binding, and it has to follow the lookups because
  // unset buttons are skipped. A derived Awake must not bind again, or each click would run its
  // handler twice.
  BindButtonEvent();
}

// Rank 0 means no known region. Any other rank is put in colour markup, so 3 becomes
// 我的地区排名:<color=red>第3名</color>, and the text control has to read rich text.
std::string TrombleMainScenePanel::TipFor(int rankId) {
  if (rankId == 0) return kNoRegionTip;
  return fmt::format("我的地区排名:<color=red>第{0}名</color>", rankId);
}

void TrombleMainScenePanel::Awake() {
  // Has to come first, since it finds the level rank button hidden below. Without a core SDK the
  // button is left as the scene has it.
  MainScenePanelComponents::Awake();
  // Only Douyin has a level rank list of its own; elsewhere the button never shows.
  if (Orlen::CoreSDK* core = Orlen::SDK::CoreSDk(); core && !core->IsTikTokPlatform())
    if (engine::Button* button = LevelRankButtonBtn.get()) button->gameObject().SetActive(false);
}

void TrombleMainScenePanel::LShow() {
  UIPanel::LShow();
  // Paired with the call in LHide; a change that drops one of them leaves the camera controller
  // with a stale mark.
  TrombleCameraController::MarkPanelShowing(true);
}

void TrombleMainScenePanel::LHide() {
  UIPanel::LHide();
  TrombleCameraController::MarkPanelShowing(false);
}

void TrombleMainScenePanel::BindButtonEvent() {
  if (SettingBtnBtn) SettingBtnBtn->onClick.AddListener([this] { OnSettingClick(); });
  if (SkinButtonBtn) SkinButtonBtn->onClick.AddListener([this] { OnSkinClick(); });
  if (LocatButtonBtn) LocatButtonBtn->onClick.AddListener([this] { OnLocateClick(); });
  if (StartButtonBtn) StartButtonBtn->onClick.AddListener([this] { OnStartClick(); });
  if (ProvinceRankButtonBtn) ProvinceRankButtonBtn->onClick.AddListener([this] { OnProvinceRankClick(); });
  if (LevelRankButtonBtn) LevelRankButtonBtn->onClick.AddListener([this] { OnLevelRankClick(); });
}

void TrombleMainScenePanel::TrombleUpdateTipText(int rankId) {
  engine::Log::Info("修改ID成功");
  engine::Text* tip = TipTextText();
  if (!tip) return;
  tip->SetText(TipFor(rankId));
  engine::Log::Info(tip->text());
}

void TrombleMainScenePanel::OnSettingClick() {
  if (TrombleSettingPanel* settings = TrombleSettingPanel::Panel()) settings->Show();
}

void TrombleMainScenePanel::OnSkinClick() {
  // Reached by its registry key: the registry logs a scene without it.
  if (Tesk::UIPanel* skins = Tesk::UIManager::Lookup(kSkinScreen)) skins->Show({});
}

void TrombleMainScenePanel::OnLocateClick() {
  // Keeps a second press from starting another glide during the first. Every path from here
  // therefore has to end in OnLocateDone, or the button stays dead.
  if (engine::Button* locate = LocatButtonBtn.get()) locate->SetInteractable(false);
  // The player's province bus stands 25 units a place down the road; the
  // button comes back when the camera's glide there ends.
  TrombleMainController* parade = TrombleMainController::Instance();
  TrombleCameraController* camera = TrombleCameraController::Instance();
  // 0 stands for no known rank, as it does in TipFor.
  const int id = parade ? parade->ID : 0;
  if (id != 0 && camera && camera->Player) {
    // Rank 4 puts the target at z -100. It is moved before the glide is asked for.
    camera->Player->SetLocalPosition({0, 0, id * -25.0f});
    // The panel may be gone when the glide ends, so the callback holds a Ref and checks it instead
    // of capturing this.
    engine::Ref<TrombleMainScenePanel> self(this);
    camera->TrombleResetCameraPos(60, [self] {
      if (TrombleMainScenePanel* panel = self.get()) panel->OnLocateDone();
    });
    return;
  }
  // No known rank (the standings have not come, or there is no parade): a
  // player without a province is offered the picker.
  if (PlayerProfilePrefs::GetProvince().empty()) TrombleSelectProvinceCanvasPanel::ShowPanel({});
  // No glide was started, so nothing else would enable the button again.
  OnLocateDone();
}

void TrombleMainScenePanel::OnLocateDone() {
  if (engine::Button* locate = LocatButtonBtn.get()) locate->SetInteractable(true);
}

// Starting the game is left to the scene loader; without one the press is logged and the menu
// stays.
void TrombleMainScenePanel::OnStartClick() {
  if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance())
    loader->TrombleMainScene({});
  else
    engine::Log::Error("TrombleMainScenePanel: no scene loader to start the game");
}

void TrombleMainScenePanel::OnProvinceRankClick() {
  // The province ranking panel, by its registry key.
  if (Tesk::UIPanel* ranking = Tesk::UIManager::Lookup(kProvinceRankScreen)) ranking->Show({});
}

void TrombleMainScenePanel::OnLevelRankClick() {
  // On a platform without a ranking list service the press does nothing.
  if (Orlen::IRankingListSDK* ranks = Orlen::SDK::RankingList())
    ranks->GetImRankList("all", 0, "default", "关", kLevelRankTitle, nullptr);
}

}  // namespace GameUI
