#pragma once
// The collection album: twelve groups, one a page, paged through three page
// objects in a snapping scroll view. Above the page its group's name ("???"
// while nothing of it is owned), below it the page dots and "已拥有" with the
// overall progress. Tapping an owned cell opens the share panel's display
// view, flying out of the cell.
//
// Shown through the capsule canvas with [key] or [key, shared
// GashaponUnLockData of the item drawn last], whose group it opens on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/gashapon_records.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/tesk/ui_manager.h"

class TrombleGashaponMachine;
class SpecialSlider2;
class GashaponDownBarUI;

// One cell of a page.
class GashaponItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hideObj;      // "Hide": the locked look
  engine::Ref<engine::GameObject> showObj;      // "Show": the owned look
  engine::Ref<engine::Text> descriptionText;    // "Show/Name"
  engine::Ref<engine::Image> displayImage;      // "Show/Display"
  engine::Ref<engine::Button> btn;              // on the cell
  engine::Ref<engine::Image> newImage;          // "New"
  GashaponCollectType type = GashaponCollectType::colorfulChristmas;
  int id = 0;
  bool IsUnLock = false;

  void Awake() override;
  void Init(std::shared_ptr<GashaponUnLockData> unLockDatas, std::function<void(GashaponItem*)> calickAction);
  void SetShowObjEnable(bool isEnable);
  void SetNewImgEnable(bool isEnable);
  engine::RectTransform* GetDisplayRect();
  std::shared_ptr<engine::Sprite> GetSprite();
  std::shared_ptr<GashaponUnLockData> GetUnLockData() { return _unLockData; }

 private:
  std::shared_ptr<GashaponUnLockData> _unLockData;
  int asked_ = 0;  // tags picture requests: only the latest answers
};

// One page = one group.
class TrombleGashaponItemPage : public engine::Behaviour {
 public:
  std::vector<engine::Ref<GashaponItem>> gashaponItems;  // the cells, found under the page unless set
  std::vector<std::shared_ptr<GashaponUnLockData>> unLockDatas;
  int index = 0;
  std::string title;
  std::function<void()> hideAction;

  void Awake() override;
  void Init(TrombleGashaponMachine* machine, int index);
  void OnClickBtn(GashaponItem* item);
  engine::RectTransform* GetRectTransform();
};

class GashaponCollectionPanelComponents : public Tesk::UIPanel, public Tesk::IUIPanelComponents {
  TESK_PANEL(GashaponCollectionPanelComponents, "GashaponCollectionPanelComponents")
 public:
  engine::Ref<engine::Button> BackBtnBtn;  // "BackBtn"
  engine::Text* TitleTextText();           // "Title/TitleText"
  engine::Text* OwnerTextText();           // "DownBar/ownerText"
  void Awake() override;

 private:
  engine::Ref<engine::Text> _titleTextText, _ownerTextText;
};

class GashaponCollectionPanel : public GashaponCollectionPanelComponents {
  TESK_PANEL(GashaponCollectionPanel, "GashaponCollectionPanel")
 public:
  static constexpr float kPageX = 750;
  static constexpr const char* kOwnedPrefix = "已拥有";

  std::vector<engine::Ref<TrombleGashaponItemPage>> gashaponItemPages;  // three, found under the view unless set
  engine::Ref<SpecialSlider2> specialSlider2;        // on "ScrollView"
  engine::Ref<GashaponDownBarUI> gashaponDownBarUI;  // on "DownBar"
  engine::Ref<TrombleGashaponItemPage> preGashaponItemPage, curGashaponItemPage, nextGashaponItemPage;
  int curIndex = 1;

  void Awake() override;
  void LShow() override;
  void BindButtonEvent() override;
  void Update() override;

  // The arrow keys page through the slider, so the view and the page index
  // move together: right brings the page before, left the next (as a swipe).
  void TurnPage(int index);
  void OnSliderMoved(int value);
  void OnBackButtonClick();

 private:
  void Place(TrombleGashaponItemPage* page, float x, float y);
  void Follow(TrombleGashaponItemPage* page);
  TrombleGashaponMachine* Machine();
};
