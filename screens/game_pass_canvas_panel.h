#pragma once
// The level-passed dialog after a won level of the normal sequence (not a
// boss level): the level's gift skin, the boss mark after every fifth level,
// the province tip and one capsule coin; Next owns the gift and moves on.
#include <memory>

#include "engine/assets/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

class GameManager;

namespace GameUI {

class GamePassCanvasPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GamePassCanvasPanelComponents, "GameUI.GamePassCanvasPanelComponents")
 public:
  engine::Ref<engine::Button> ShareButtonBtn;  // "Context/ShareButton"
  engine::Ref<engine::Button> NextButtonBtn;   // "Context/Btngroup/NextButton"
  engine::Ref<engine::Button> VideoButtonBtn;  // "Context/Btngroup/VideoButton"
  engine::Ref<engine::Image> _targetGiftImg;
  engine::Ref<engine::Text> _videoBtnTextText;

  engine::Image* TargetGiftImg();
  engine::Text* VideoBtnTextText();

  void Awake() override;
};

class GamePassCanvasPanel : public GamePassCanvasPanelComponents {
  TESK_PANEL(GamePassCanvasPanel, "GameUI.GamePassCanvasPanel")
 public:
  static constexpr int kNoGift = -1;

  int _skinIndex = kNoGift;
  std::shared_ptr<engine::Sprite> defautSprite;  // the gift image's own sprite, shown when there is no gift
  engine::Ref<engine::Text> tipsText;            // set in the scene

  // The gift skin of the level just passed: 2, 4 and 7 give skins 1, 2 and 3.
  static int GiftSkinOf(int level);
  // Saves what winning level earns besides the level itself (a coin, the
  // gift skin, the pending boss every fifth level), at the win, so quitting
  // on a result dialog loses none of it. The dialog only shows it.
  static void SaveWin(int level);

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;

  void OnNextClick();
  // A dialog that cannot be shown goes on as its Next button would.
  static void CloseUnshown(const std::vector<std::any>&);
  void OnVideoClick();
  void OnVideoDone();
  void OnShareClick() {}

  void Serialize(engine::FieldVisitor& v) override;

 private:
  // Where Next leads, through the flow's manager when there is one: the next level.
  static void LeadOn(GameManager* flow);
  void ShowGift();
};

}  // namespace GameUI
