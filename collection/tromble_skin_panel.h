#pragma once
// The menu's skin dialog: nine looks for the player's own figure. An owned
// skin is chosen with its select button; a locked one is unlocked by its
// rewarded video (or granted by passing levels elsewhere). The choice is
// saved as the skin in use and told to every parade bus.
#include <array>
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tesk/ui_manager.h"

namespace GameUI {

class TrombleSkinItem : public engine::Behaviour {
 public:
  int Id = 0;
  int UnlockLevel = -1;  // -1: unlocked by video; else the level shown on the lock
  int LockStatus = 0;    // 1 owned
  int UseStatus = 0;     // 1 in use
  engine::Ref<engine::Button> SelectBtn;
  engine::Ref<engine::Button> VideoBtn;
  engine::Ref<engine::GameObject> UnlockedParent, lockedParent, LevelLocked, VideoLocked, UnUse, InUse, LockImg;
  engine::Ref<engine::Text> LevelText;

  void Init();
  void TrombleUpdateStatusOut() { RefreshStatusView(); }

  void Serialize(engine::FieldVisitor& v) override;

 private:
  void RefreshStatusView();
  void OnSelectButtonClick();
  void OnVideoButtonClick();
  void OnVideoUnlockReward();
  bool bound_ = false;
};

class SkinPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(SkinPanelComponents, "GameUI.SkinPanelComponents")
 public:
  engine::Ref<engine::Button> BackButtonBtn;  // "BackButton"
  engine::Ref<engine::RectTransform> _contentRect;

  engine::RectTransform* ContentRect();  // "BackGround/Content"
  void Awake() override;
};

class TrombleSkinPanel : public SkinPanelComponents {
  TESK_PANEL(TrombleSkinPanel, "GameUI.TrombleSkinPanel")
 public:
  static constexpr int kSkinCount = 9;

  std::vector<engine::Ref<TrombleSkinItem>> skinItems;
  std::array<std::shared_ptr<engine::Sprite>, kSkinCount> sprites;

  void Awake() override;
  void LShow() override;
  void LHide() override;
  void BindButtonEvent() override;

  // Marks skin id in use, saves it and tells the parade.
  void UpdateStatus(int id);

 private:
  void InitSkinItems();
  void OnBackButtonClick() { Hide({}); }
};

}  // namespace GameUI
