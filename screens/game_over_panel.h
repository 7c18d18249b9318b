#pragma once
// The result dialog of every lost normal level and every challenge level.
// Shown with [page (int), title (std::string)]: page -1 is the fail page
// (retry, or in BossComing mode a retry after a video), any other page the
// pass page, which fades in and leads back to the challenge-mode screen.
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class GameOverPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GameOverPanelComponents, "GameUI.GameOverPanelComponents")
 public:
  engine::Ref<engine::Button> RetryBtnBtn;    // "FailPanel/RetryBtn"
  engine::Ref<engine::Button> NextBtnBtn;     // "PassPanel/NextBtn"
  engine::Ref<engine::Button> videoRetryBtn;  // "FailPanel/VideoRetryBtn"
  engine::Ref<engine::RectTransform> _failPanelRect;
  engine::Ref<engine::RectTransform> _passPanelRect;
  engine::Ref<engine::Text> _titleTextText;
  engine::Ref<engine::Text> _passTextText;

  engine::RectTransform* FailPanelRect();
  engine::RectTransform* PassPanelRect();
  engine::Text* TitleTextText();
  engine::Text* PassTextText();

  void Awake() override;
};

class GameOverPanel : public GameOverPanelComponents {
  TESK_PANEL(GameOverPanel, "GameUI.GameOverPanel")
 public:
  static constexpr int kFailPage = -1;
  static constexpr float kPassFadeSeconds = 0.5f;

  engine::Ref<engine::Button> backHomeButton;  // set in the scene

  void Awake() override { GameOverPanelComponents::Awake(); }
  void LShow() override;
  void BindButtonEvent() override;

  void OnRetryClick();
  void OnVideoRetryClick();
  void OnVideoRetryDone();
  void OnNextClick();
  void OnBackHomeClick();
  // A dialog that cannot be shown leads on as its pass page's next button
  // or, after a loss, its home button would.
  static void CloseUnshown(const std::vector<std::any>& args);

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void ShowFailPage(const std::string& title);
  void ShowPassPage(const std::string& title);

  engine::Tween fade_;
};

}  // namespace GameUI
