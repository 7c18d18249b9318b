/*
 * Shows the fail or the pass page of a level result and routes its buttons. LShow reads page and
 * title and hands over to ShowFailPage or ShowPassPage, each of which turns its own page on and
 * the other off. The retry buttons restart the level through the game manager, one of them after a
 * reward video. Next and home load the menu scene, and CloseUnshown takes the same two menu routes
 * without the dialog.
 */
#include "screens/game_over_panel.h"

#include <string>

#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "engine/ui/canvas.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/tromble_vantrel_sdk_mono.h"
#include "screens/screen_controls.h"

namespace GameUI {

engine::RectTransform* GameOverPanelComponents::FailPanelRect() {
  return ScreenControls::Find(gameObject(), "FailPanel", _failPanelRect);
}
engine::RectTransform* GameOverPanelComponents::PassPanelRect() {
  return ScreenControls::Find(gameObject(), "PassPanel", _passPanelRect);
}
engine::Text* GameOverPanelComponents::TitleTextText() {
  return ScreenControls::Find(gameObject(), "FailPanel/FailTitle/TitleText", _titleTextText);
}
engine::Text* GameOverPanelComponents::PassTextText() {
  return ScreenControls::Find(gameObject(), "PassPanel/PassTitle/PassText", _passTextText);
}

void GameOverPanelComponents::Awake() {
  UIPanel::Awake();
  // The lookups must come before BindButtonEvent, which skips a null button and would leave it
  // without a listener.
  ScreenControls::Find(gameObject(), "FailPanel/RetryBtn", RetryBtnBtn);
  ScreenControls::Find(gameObject(), "PassPanel/NextBtn", NextBtnBtn);
  ScreenControls::Find(gameObject(), "FailPanel/VideoRetryBtn", videoRetryBtn);
  BindButtonEvent();
}

void GameOverPanel::LShow() {
  UIPanel::LShow();
  // Without both entries the pages keep what the last show put on them.
  if (Args.size() != 2) return;
  const int page = ArgAt<int>(0, kFailPage);
  const std::string title = ArgAt<std::string>(1);
  if (page == kFailPage)
    ShowFailPage(title);
  else
    ShowPassPage(title);
}

void GameOverPanel::ShowFailPage(const std::string& title) {
  // One retry button is offered at a time: the video one in BossComing mode, the plain one in any
  // other.
  const bool bossMode = TrombleGlobalGameMono::GetGameMode() == GameMode::BossComing;
  if (RetryBtnBtn) RetryBtnBtn->gameObject().SetActive(!bossMode);
  if (videoRetryBtn) videoRetryBtn->gameObject().SetActive(bossMode);
  if (engine::RectTransform* fail = FailPanelRect()) fail->gameObject().SetActive(true);
  if (engine::RectTransform* pass = PassPanelRect()) pass->gameObject().SetActive(false);
  if (engine::Text* text = TitleTextText()) text->SetText(title);
}

void GameOverPanel::ShowPassPage(const std::string& title) {
  const GameMode mode = TrombleGlobalGameMono::GetGameMode();
  if (engine::RectTransform* pass = PassPanelRect()) {
    pass->gameObject().SetActive(true);
    engine::CanvasGroup* group = pass->GetComponent<engine::CanvasGroup>();
    // Added on the first pass show when the scene gave the page no group; later shows find it
    // again.
    if (!group) group = pass->gameObject().AddComponent<engine::CanvasGroup>();
    // Every pass show fades from nothing, even over a fade still running.
    fade_.Kill();
    group->alpha = 0;
    // The tween outlives this call, so its two lambdas hold a reference they can test. Once the
    // group is gone, the getter reports 1, the fade's end value, and the setter does nothing.
    engine::Ref<engine::CanvasGroup> ref(group);
    fade_ = engine::To(
        group, [ref] { return ref ? ref->alpha : 1.0f; },
        [ref](float a) {
          if (ref) ref->alpha = a;
        },
        1.0f, kPassFadeSeconds);
  }
  if (engine::RectTransform* fail = FailPanelRect()) fail->gameObject().SetActive(false);
  if (engine::Text* text = PassTextText()) text->SetText(title);
  // The challenge's cup was saved with the win, before this page.
  engine::Log::Info("完成挑战" + std::string(GameModeName(mode)));
}

void GameOverPanel::BindButtonEvent() {
  if (RetryBtnBtn) RetryBtnBtn->onClick.AddListener([this] { OnRetryClick(); });
  if (NextBtnBtn) NextBtnBtn->onClick.AddListener([this] { OnNextClick(); });
  if (backHomeButton) backHomeButton->onClick.AddListener([this] { OnBackHomeClick(); });
  if (videoRetryBtn) videoRetryBtn->onClick.AddListener([this] { OnVideoRetryClick(); });
}

void GameOverPanel::OnRetryClick() {
  GameManager::Instance()->Restart();
  Hide({});
}

void GameOverPanel::OnVideoRetryClick() {
  // WhileShowing guards the restart: a video that ends after this result has left the display must
  // not restart whatever is being played by then.
  TrombleVantrelSDKMono::TrombleShowRewardVideo(
      WhileShowing([this] { OnVideoRetryDone(); }, "GameOverPanel: a video for a result no longer on display; ignored"),
      nullptr);
}

void GameOverPanel::OnVideoRetryDone() {
  GameManager::Instance()->Restart();
  Hide({});
}

namespace {

// The arguments tell the menu where to open: home passes none, the pass page its mode and true.
// Without a loader the error is logged and the scene stays as it is.
void StartMenuScene(std::vector<std::any> args) {
  if (TrombleSceneLoader* loader = TrombleSceneLoader::Instance())
    loader->TrombleStartScene(std::move(args));
  else
    engine::Log::Error("GameOverPanel: no scene loader to return to the menu");
}

// Where the pass page's next button leads: the menu, on the mode just passed.
void LeadOnFromPass() { StartMenuScene({TrombleGlobalGameMono::GetGameMode(), true}); }

}  // namespace

void GameOverPanel::OnNextClick() {
  // Hiding first is fine here, since LeadOnFromPass is a free function that reads the global game
  // mode and nothing of this panel.
  Hide({});
  LeadOnFromPass();
}

// The scene change ends the dialog; it is not hidden first.
void GameOverPanel::OnBackHomeClick() { StartMenuScene({}); }

// The checks run left to right: the size test guards args[0], and the type test keeps any_cast
// from throwing. {0, title} counts as a pass; {-1, title}, an empty list or a page that is not an
// int leads home.
void GameOverPanel::CloseUnshown(const std::vector<std::any>& args) {
  // The pass page's next button; on the fail page the way on that costs no
  // video in any mode, home.
  const bool pass = args.size() == 2 && args[0].type() == typeid(int) && std::any_cast<int>(args[0]) != kFailPage;
  if (pass)
    LeadOnFromPass();
  else
    StartMenuScene({});
}

void GameOverPanel::Serialize(engine::FieldVisitor& v) {
  UIPanel::Serialize(v);
  // The one button taken from scene data; the others are found by path in Awake.
  engine::Field(v, "backHomeButton", backHomeButton);
}

}  // namespace GameUI
