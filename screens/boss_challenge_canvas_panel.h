#pragma once
// The boss challenge dialog between two levels of the normal sequence: take
// on the boss level that follows every fifth level, or skip it.
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class BossChallengeCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(BossChallengeCanvasPanelComponents, "GameUI.BossChallengeCanvasPanelComponents")
 public:
  engine::Ref<engine::Button> NextButtonBtn;   // "Context/Btngroup/NextButton": skip
  engine::Ref<engine::Button> VideoButtonBtn;  // "Context/Btngroup/VideoButton": accept

  void Awake() override;
};

class BossChallengeCanvasPanel : public BossChallengeCanvasPanelComponents {
  TESK_PANEL(BossChallengeCanvasPanel, "GameUI.BossChallengeCanvasPanel")
 public:
  static constexpr float kEnterFromY = 1000;
  static constexpr float kEnterSeconds = 0.4f;

  engine::Ref<engine::RectTransform> contextRect;  // set in the scene: the frame that slides in

  void Awake() override { BossChallengeCanvasPanelComponents::Awake(); }
  void LShow() override;
  void BindButtonEvent() override;

  void OnNextClick();
  void OnVideoClick();
  // A dialog that cannot be shown goes on as its skip button would: the
  // ordinary next level.
  static void CloseUnshown(const std::vector<std::any>&) { SkipBoss(); }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  static void SkipBoss();
};

}  // namespace GameUI
