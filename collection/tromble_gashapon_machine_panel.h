#pragma once
// The capsule machine screen: the coin counter, the draw button, the album
// button with its new-item dot, the video-coin button and the back button.
//
// A draw spends one coin, unlocks one locked item, opens the capsule with the
// item's picture (the placeholder when it cannot be had) and half a second
// later hands the item to the share panel; when that closes, the album
// button lights its dot and bounces. The draw button rests meanwhile, and a
// draw is refused, its coin kept, when every item is owned.
#include <functional>
#include <memory>

#include "collection/gashapon_records.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

class TrombleGashaponMachine;
class GashaponTipsPanel;

class GashaponMachinePanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GashaponMachinePanelComponents, "GashaponMachinePanelComponents")
 public:
  engine::Ref<engine::Button> BackBtnBtn;  // "BackBtn"
  engine::Ref<engine::Button> Btn1Btn;     // "BtnGroup/Btn1": the album
  engine::Ref<engine::Button> Btn2Btn;     // "BtnGroup/Btn2": draw
  engine::Ref<engine::Button> Btn3Btn;     // "BtnGroup/Btn3": video coin

  engine::Text* NumTextText();     // "TopCoin/NumText"
  engine::Image* IconImg();        // "TopCoin/Icon"
  engine::Image* Btn1Img();        // "BtnGroup/Btn1"
  engine::Image* RedImage();       // "BtnGroup/Btn1/red"
  engine::Image* GashaponGImg();   // "GashaponG"
  engine::Image* TargetImg();      // "GashaponG/Target"
  engine::Text* TipTextText();     // "TipText": the all-owned tip

  void Awake() override;

 private:
  template <class T>
  T* Cached(engine::Ref<T>& ref, const char* path);
  engine::Ref<engine::Text> _numTextText, _tipTextText;
  engine::Ref<engine::Image> _iconImg, _btn1Img, _redImage, _gashaponGImg, _targetImg;
};

class TrombleGashaponMachinePanel : public GashaponMachinePanelComponents {
  TESK_PANEL(TrombleGashaponMachinePanel, "TrombleGashaponMachinePanel")
 public:
  static constexpr const char* GASHAPON_DATA = "GASHAPON_DATA";
  static constexpr const char* kNoCoinLog = "钱不够";
  static constexpr const char* kAllOwnedTip = "已集齐全部扭蛋";
  // From the capsule's opening to the share panel.
  static constexpr float kRevealSeconds = 0.5f;

  // Found in the scene unless set there.
  engine::Ref<TrombleGashaponMachine> gashaponMachine;
  engine::Ref<GashaponTipsPanel> gashaponTipsPanel;
  engine::Ref<engine::RectTransform> rectTran;  // "FlyAnchor": where the share card flies from and back to

  std::shared_ptr<GashaponUnLockData> unLockData;
  std::function<void()> hideAction;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;

  void OnBackButtonClick();
  void OnCollectionButtonClick();
  void OnBtn2BtnClick();
  void OnVideoButtonClick();
  void OnVideoCoinReward();

  bool drawing() const { return drawing_; }

 private:
  void ShowCoin();
  void ShakeCoin();
  void Reveal(int draw, const GashaponData& item, std::shared_ptr<engine::Sprite> picture);
  void Share(int draw, const GashaponData& item);
  void EndDraw();

  bool drawing_ = false;
  int draw_ = 0;            // the draw a late callback belongs to
  GashaponData drawnItem_;  // the item of the draw running now
};
