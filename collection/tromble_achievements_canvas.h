#pragma once
// The challenge-mode screen of the menu: one entry per challenge mode, each
// with its win count, a grey icon while the mode has no win, and a tap that
// starts the game scene in that mode 0.5 s later (the entry grows and shrinks
// back first). BusFive stays locked until BusFour has a cup; BossComing starts
// only after a rewarded video. The trophy shelf opens from here.
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/game_state.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class TrombleChallengeUIBtnItem : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kShrinkSeconds = 0.2f;

  engine::Ref<engine::Button> button;
  GameMode gameType = GameMode::BusFour;
  engine::Ref<engine::Text> tipsText;
  engine::Ref<engine::Image> icon;
  engine::Tween _scaleTween;
  std::function<void(GameMode)> _onClickAction;

  void Init(std::function<void(GameMode)> onClickAction);
  // Redraws the entry from the saved cups and stops a running start.
  void Show();

  void OnClickBtn();
  void OnChallengeVideoRewarded();
  void ShrinkThenStart();
  void StartChallenge();
  // A start (or the video before one) is under way: further taps wait.
  bool Starting() const { return starting_; }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void RunStartSequence();
  bool starting_ = false;
  bool bound_ = false;
};

class AchievementsCanvasComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(AchievementsCanvasComponents, "GameUI.AchievementsCanvasComponents")
 public:
  engine::Ref<engine::Button> CloseBtnBtn;   // "Context/CloseBtn"
  engine::Ref<engine::Button> TrophyBtnBtn;  // "Context/TrophyBtn"

  void Awake() override;
};

class TrombleAchievementsCanvas : public AchievementsCanvasComponents {
  TESK_PANEL(TrombleAchievementsCanvas, "GameUI.TrombleAchievementsCanvas")
 public:
  std::vector<engine::Ref<TrombleChallengeUIBtnItem>> challengeUIBtnItems;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;

  void OnModeClicked(GameMode mode);
  void OnCloseButtonClick() { Hide({}); }
  void OnTrophyButtonClick();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  // Entries found inactive at creation are set up once they are active.
  void BindNewEntries();
};

}  // namespace GameUI
