#pragma once
// The prop offer dialog: names one prop, describes it with its uses so far
// in the level, and offers it for a rewarded video. The HUD's prop buttons
// open it with [prop id]; the full seat row opens it with [4, true] (revive)
// or [5, true] (two more seats) after stopping game time. Giving up one of
// those two loses the level; giving up any other offer only closes it.
//
// Each showing is one offer with its own token: a reward that comes back
// after its offer was hidden or replaced is dropped.
#include <string>
#include <vector>

#include "engine/assets/serialize.h"
#include "engine/assets/texture.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class PropPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(PropPanelComponents, "GameUI.PropPanelComponents")
 public:
  engine::Ref<engine::Button> CloseBtnBtn;  // "Context/CloseBtn"
  engine::Ref<engine::Button> VideoBtnBtn;  // "Context/VideoBtn"
  engine::Ref<engine::Image> _contextImg;
  engine::Ref<engine::Image> _iconImg;
  engine::Ref<engine::Text> _titleTextText;
  engine::Ref<engine::Text> _describeTextText;
  engine::Ref<engine::Text> _closeBtnTextText;
  engine::Ref<engine::Text> _videoBtnTextText;

  engine::Image* ContextImg();  // "Context"
  engine::Image* IconImg();     // "Context/IconBG/Icon"
  engine::Text* TitleTextText();
  engine::Text* DescribeTextText();
  engine::Text* CloseBtnTextText();
  engine::Text* VideoBtnTextText();

  void Awake() override;
};

class PropPanel : public PropPanelComponents {
  TESK_PANEL(PropPanel, "GameUI.PropPanel")
 public:
  static constexpr int kReviveProp = 4;
  static constexpr int kExtraSeatsProp = 5;

  static constexpr int kPropCount = 6;

  engine::AssetRef<engine::Sprite> bgSprite1;             // body of the revive offer
  engine::AssetRef<engine::Sprite> bgSprite2;             // body of every other offer
  std::vector<engine::AssetRef<engine::Sprite>> sprites;  // prop icons by id
  engine::Ref<engine::Button> followMeBtn;                // set in the scene
  int propID = 0;
  bool _isOverPanel = false;  // opened by the full seat row

  // Whether an offer is on display now.
  static bool IsOfferOpen();

  // Title and description of a prop at this moment of the level.
  static std::string TitleOf(int propID);
  static std::string DescribeOf(int propID);

  void LShow() override;
  void BindButtonEvent() override;
  void RefreshPropInfo(int propID);
  void Serialize(engine::FieldVisitor& v) override;

  void OnCloseBtnClick();
  void OnVideoBtnClick();
  void OnVideoRewarded();
  void OnFollowBtnClick();
  void OnFollowGiftResult(bool v);

 private:
  // The picture for the control; none (and one log line per id) when the
  // id has no loadable picture, so the control keeps its own.
  std::shared_ptr<engine::Sprite> IconOf(int id);
  std::vector<int> missingIconLogged_;
};

}  // namespace GameUI
