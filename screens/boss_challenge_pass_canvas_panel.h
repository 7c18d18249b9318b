#pragma once
// The boss result dialog that ends a boss level of the normal sequence:
// shown with [true] after a win and [false] after a loss. Both views lead on
// to the next level; the loss view also offers another try for a video.
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"

class GameManager;

namespace GameUI {

class BossChallengePassCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(BossChallengePassCanvasPanelComponents, "GameUI.BossChallengePassCanvasPanelComponents")
 public:
  engine::Ref<engine::Image> _passPanelImg;
  engine::Ref<engine::Image> _failPanelImg;

  engine::Image* PassPanelImg();
  engine::Image* FailPanelImg();

  void Awake() override;
};

class TrombleBossChallengePassCanvasPanel : public BossChallengePassCanvasPanelComponents {
  TESK_PANEL(TrombleBossChallengePassCanvasPanel, "GameUI.TrombleBossChallengePassCanvasPanel")
 public:
  static constexpr float kEnterFromY = 2000;
  static constexpr float kEnterSeconds = 0.5f;

  std::vector<engine::Ref<engine::Button>> nextLevelBtns;  // set in the scene
  engine::Ref<engine::Button> challengeBtn;                // set in the scene
  engine::Ref<engine::RectTransform> failRectTran;
  engine::Ref<engine::RectTransform> passRectTran;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;

  void OnNextLevelClick();
  // A dialog that cannot be shown leads on as its next-level buttons would,
  // after a win or a loss; no boss retry is offered.
  static void CloseUnshown(const std::vector<std::any>&);
  void OnChallengeClick();
  void OnChallengeVideoDone();

  void Serialize(engine::FieldVisitor& v) override;

 private:
  // Where the next-level buttons lead: no boss level pending, and the next
  // level through the flow's manager when there is one.
  static void LeadOn(GameManager* flow);
};

}  // namespace GameUI
