/*
 * Fills and pages the album by reusing three page objects around a slider that normally rests in
 * the centre. LShow picks the opening group, loads three neighbouring groups and only then
 * connects the slider, whose moves arrive in OnSliderMoved. Away from the ends, a move swaps the
 * roles of the three pages and reloads the one that drops out of view; at the first and last group
 * the view rests on an outer page instead. Pages hand records to their cells, and a tapped cell
 * goes on to the share panel through the canvas.
 */
#include "collection/gashapon_collection_panel.h"

#include "collection/special_slider2.h"
#include "collection/tromble_gashapon_machine.h"
#include "collection/tromble_gashapon_machine_canvas.h"
#include "engine/input/input.h"
#include "engine/core/log.h"

namespace {
template <class T>
engine::Ref<T> Find(engine::GameObject& root, const char* path) {
  // A missing object and a missing component both give an empty Ref, which is why users of these
  // fields test them first.
  engine::GameObject* g = root.Find(path);
  return engine::Ref<T>(g ? g->GetComponent<T>() : nullptr);
}
}  // namespace

// ---- GashaponItem ----

void GashaponItem::Awake() {
  // References that are already set stay as they are; the lookups by path fill in the empty ones.
  if (!hideObj) hideObj = engine::Ref<engine::GameObject>(gameObject().Find("Hide"));
  if (!showObj) showObj = engine::Ref<engine::GameObject>(gameObject().Find("Show"));
  if (!descriptionText) descriptionText = Find<engine::Text>(gameObject(), "Show/Name");
  if (!displayImage) displayImage = Find<engine::Image>(gameObject(), "Show/Display");
  if (!btn) btn = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
  if (!newImage) newImage = Find<engine::Image>(gameObject(), "New");
}

void GashaponItem::Init(std::shared_ptr<GashaponUnLockData> unLockDatas, std::function<void(GashaponItem*)> calickAction) {
  if (!unLockDatas) return;
  _unLockData = std::move(unLockDatas);
  type = _unLockData->gashaponData.collectTpye;
  id = _unLockData->gashaponData.index;
  IsUnLock = _unLockData->IsUnLock;
  if (btn) {
    // Cells are refilled as pages are recycled. Without the removal, a tap would run one handler
    // for each earlier Init.
    btn->onClick.RemoveAllListeners();
    if (calickAction) btn->onClick.AddListener([this, calickAction] { calickAction(this); });
  }
  // Raised ahead of the locked branch, so a picture still on its way for the previous item is
  // dropped even when the new item is locked.
  const int ask = ++asked_;  // a refill makes earlier answers late
  if (!IsUnLock) {
    if (hideObj) hideObj->SetActive(true);
    if (showObj) showObj->SetActive(false);
    return;
  }
  if (showObj) showObj->SetActive(true);
  if (hideObj) hideObj->SetActive(false);
  SetNewImgEnable(_unLockData->IsNew);
  // The old picture goes: it may be another item's.
  if (displayImage) displayImage->SetSprite(TrombleGashaponMachine::PlaceholderSprite());
  if (TrombleGashaponMachine* machine = TrombleGashaponMachine::GetGashaponMachine())
    machine->TryGetSprite(
        type, id,
        [this, ask](std::shared_ptr<engine::Sprite> picture) {
          // If Init ran as request 4 and again as request 5, an answer carrying 4 no longer
          // matches asked_ and leaves the picture alone.
          if (ask == asked_ && displayImage) displayImage->SetSprite(std::move(picture));
        },
        &gameObject());
  if (descriptionText) descriptionText->SetText(_unLockData->gashaponData.name);
}

void GashaponItem::SetShowObjEnable(bool isEnable) {
  if (showObj) showObj->SetActive(isEnable);
}

void GashaponItem::SetNewImgEnable(bool isEnable) {
  if (newImage) newImage->gameObject().SetActive(isEnable);
}

engine::RectTransform* GashaponItem::GetDisplayRect() {
  return displayImage ? displayImage->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

std::shared_ptr<engine::Sprite> GashaponItem::GetSprite() {
  return displayImage ? displayImage->spriteShared() : nullptr;
}

// ---- TrombleGashaponItemPage ----

void TrombleGashaponItemPage::Awake() {
  if (gashaponItems.empty())
    for (GashaponItem* cell : gameObject().GetComponentsInChildren<GashaponItem>(true)) gashaponItems.emplace_back(cell);
}

void TrombleGashaponItemPage::Init(TrombleGashaponMachine* machine, int groupIndex) {
  std::vector<std::shared_ptr<GashaponUnLockData>>* records = nullptr;
  if (!machine || !machine->TryGetPageData(static_cast<GashaponCollectType>(groupIndex), records, title) ||
      !IsKnownGashaponType(groupIndex)) {
    unLockDatas.clear();
    title.clear();
    index = groupIndex;
    return;
  }
  // Copies the pointers, not the records: MarkSeen on an entry here changes the same object the
  // machine's list points to.
  unLockDatas = *records;
  engine::Log::Infof("当初数量-->{}", unLockDatas.size());
  bool anyOwned = false;
  for (auto& r : unLockDatas) anyOwned = anyOwned || r->IsUnLock;
  // Replaces the title obtained from TryGetPageData, so a group's name stays hidden until one of
  // its items is owned.
  if (!anyOwned) title = "???";
  if (unLockDatas.size() > gashaponItems.size())
    engine::Log::Warningf("album: group {} has {} items for {} cells; the rest are not shown", groupIndex,
                          unLockDatas.size(), gashaponItems.size());
  for (size_t i = 0; i < gashaponItems.size(); ++i) {
    if (!gashaponItems[i]) continue;
    // Cells past the group's items show nothing rather than an old item.
    gashaponItems[i]->gameObject().SetActive(i < unLockDatas.size());
    if (i < unLockDatas.size()) gashaponItems[i]->Init(unLockDatas[i], [this](GashaponItem* item) { OnClickBtn(item); });
  }
  index = groupIndex;
}

void TrombleGashaponItemPage::OnClickBtn(GashaponItem* item) {
  if (!item || !item->IsUnLock) return;
  // The action runs later, from the share panel's side, so it holds a Ref and tests it instead of
  // trusting the raw pointer.
  engine::Ref<GashaponItem> cell(item);
  hideAction = [cell] {
    if (!cell) return;
    cell->SetShowObjEnable(true);
    cell->SetNewImgEnable(false);
  };
  std::shared_ptr<GashaponUnLockData> record = item->GetUnLockData();
  // The record is marked as soon as the item is opened, while the cell's badge stays until
  // hideAction runs.
  if (record && record->IsNew) record->MarkSeen();
  // The cell's own view is hidden while the share panel displays the item; hideAction brings it
  // back.
  item->SetShowObjEnable(false);
  TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponSharePanel),
                                           engine::Ref<engine::RectTransform>(item->GetDisplayRect()), record,
                                           hideAction, false});
}

engine::RectTransform* TrombleGashaponItemPage::GetRectTransform() {
  return gameObject().GetComponent<engine::RectTransform>();
}

// ---- GashaponCollectionPanel ----

engine::Text* GashaponCollectionPanelComponents::TitleTextText() {
  // Looked up on first use and kept; while nothing is found, the next call searches again.
  if (!_titleTextText) _titleTextText = Find<engine::Text>(gameObject(), "Title/TitleText");
  return _titleTextText.get();
}

engine::Text* GashaponCollectionPanelComponents::OwnerTextText() {
  if (!_ownerTextText) _ownerTextText = Find<engine::Text>(gameObject(), "DownBar/ownerText");
  return _ownerTextText.get();
}

void GashaponCollectionPanelComponents::Awake() {
  UIPanel::Awake();
  BackBtnBtn = Find<engine::Button>(gameObject(), "BackBtn");
  // Must follow the lookup of BackBtnBtn, because the panel's BindButtonEvent attaches its
  // listener to that button.
  BindButtonEvent();
}

void GashaponCollectionPanel::Awake() {
  if (!specialSlider2) specialSlider2 = Find<SpecialSlider2>(gameObject(), "ScrollView");
  if (!gashaponDownBarUI) gashaponDownBarUI = Find<GashaponDownBarUI>(gameObject(), "DownBar");
  // The order of the paths matters: LShow takes the entries as previous, current and next page.
  if (gashaponItemPages.empty())
    for (const char* name : {"ScrollView/Viewport/Content/Page0", "ScrollView/Viewport/Content/Page1",
                             "ScrollView/Viewport/Content/Page2"})
      gashaponItemPages.push_back(Find<TrombleGashaponItemPage>(gameObject(), name));
  GashaponCollectionPanelComponents::Awake();
  if (gashaponDownBarUI) gashaponDownBarUI->init(kGashaponGroupCount, 0);
}

void GashaponCollectionPanel::BindButtonEvent() {
  if (BackBtnBtn) BackBtnBtn->onClick.AddListener([this] { OnBackButtonClick(); });
}

TrombleGashaponMachine* GashaponCollectionPanel::Machine() { return TrombleGashaponMachine::GetGashaponMachine(); }

void GashaponCollectionPanel::Place(TrombleGashaponItemPage* page, float x, float y) {
  if (engine::RectTransform* r = page ? page->GetRectTransform() : nullptr) r->SetAnchoredPosition({x, y});
}

void GashaponCollectionPanel::Follow(TrombleGashaponItemPage* page) {
  if (!page) return;
  if (engine::Text* t = TitleTextText()) t->SetText(page->title);
  if (gashaponDownBarUI) gashaponDownBarUI->UpdateCurIndex(page->index);
}

void GashaponCollectionPanel::LShow() {
  UIPanel::LShow();
  if (gashaponItemPages.size() < 3 || !gashaponItemPages[0] || !gashaponItemPages[1] || !gashaponItemPages[2] ||
      !specialSlider2) {
    engine::Log::Error("album: its pages or its slider are missing");
    return;
  }
  // Disconnected first, so that no slider move reaches OnSliderMoved while pages and curIndex are
  // half set.
  specialSlider2->sliderAction = nullptr;
  preGashaponItemPage = gashaponItemPages[0];
  curGashaponItemPage = gashaponItemPages[1];
  nextGashaponItemPage = gashaponItemPages[2];
  const float y = gashaponItemPages[2]->GetRectTransform() ? gashaponItemPages[2]->GetRectTransform()->anchoredPosition().y : 0;
  // The pointer form of any_cast gives null for an argument of another type instead of throwing,
  // and the panel then opens as it does without a record.
  const auto* record = Args.size() == 2 ? std::any_cast<std::shared_ptr<GashaponUnLockData>>(&Args[1]) : nullptr;
  int first = 0;
  if (record && *record) {
    int g = static_cast<int>((*record)->gashaponData.collectTpye);
    engine::Log::Infof("-->{}", g);
    // With twelve groups, group 0 loads 0 to 2 and rests on the left page, group 11 loads 9 to 11
    // and rests on the right page, and group 5 loads 4 to 6 and rests in the centre. The ends
    // differ because they have a neighbour on one side only.
    if (g <= 0) {
      specialSlider2->RestRectToCenter(0);
      curIndex = 0;
      first = 0;
    } else if (g >= kGashaponGroupCount - 1) {
      specialSlider2->RestRectToCenter(1);
      curIndex = kGashaponGroupCount - 1;
      first = kGashaponGroupCount - 3;
    } else {
      specialSlider2->RestRectToCenter(0.5f);
      curIndex = g;
      first = g - 1;
    }
  } else {
    specialSlider2->RestRectToCenter(0.5f);
    // Without a record first stays 0, so groups 0 to 2 are loaded and group 1 is in view.
    curIndex = 1;
  }
  for (int i = 0; i < 3; ++i) gashaponItemPages[static_cast<size_t>(i)]->Init(Machine(), first + i);
  Place(preGashaponItemPage.get(), -kPageX, y);
  Place(curGashaponItemPage.get(), 0, y);
  Place(nextGashaponItemPage.get(), kPageX, y);
  specialSlider2->preTargethorizontal = specialSlider2->targethorizontal;
  // Connected after the pages are filled and placed, since the handler relies on their roles and
  // on curIndex.
  specialSlider2->sliderAction = [this](int value) { OnSliderMoved(value); };
  if (engine::Text* owner = OwnerTextText())
    owner->SetText(std::string(kOwnedPrefix) + (Machine() ? Machine()->TrombleGetUnLockProgress() : "0/0"));
  // Title and dot must come from the page in view, which is an outer one at either end.
  if (curIndex == 0) Follow(preGashaponItemPage.get());
  else if (curIndex == kGashaponGroupCount - 1) Follow(nextGashaponItemPage.get());
  else Follow(curGashaponItemPage.get());
}

void GashaponCollectionPanel::OnSliderMoved(int value) {
  // With the sign turned, a positive value means a step to the group before and a negative one a
  // step to the group after.
  const int a = -value;
  engine::Log::Infof("当前滑动值{} curIndex{}", a, curIndex);
  const int last = kGashaponGroupCount - 1;
  // At an end the view rests on an outer page, so 0 means it came back to the centre page:
  // curIndex goes from 0 to 1, or from 11 to 10. The pages keep their groups.
  if (curIndex == 0 || curIndex == last) {
    if (a == 0) {
      Follow(curGashaponItemPage.get());
      curIndex = curIndex == 0 ? 1 : last - 1;
    }
    return;
  }
  // Stepping onto an end group needs no reload, as the outer page already holds it. The view stays
  // off centre there, and the recycling below is skipped.
  if (curIndex == 1 && a > 0) {
    Follow(preGashaponItemPage.get());
    curIndex = 0;
    return;
  }
  if (curIndex == last - 1 && a < 0) {
    Follow(nextGashaponItemPage.get());
    curIndex = last;
    return;
  }
  if (a != 0) {
    const float y = preGashaponItemPage->GetRectTransform() ? preGashaponItemPage->GetRectTransform()->anchoredPosition().y : 0;
    // Here curIndex lies between 2 and 9, so g - 2 and g + 2 stay within 0 to 11.
    const int g = curGashaponItemPage->index;
    specialSlider2->RestRectToCenter(0.5f);
    // From group 5 with pages 4, 5, 6: page 5 moves to the right, page 4 to the centre, and the
    // object that showed 6 is reloaded with 3 and placed on the left.
    if (a > 0) {
      --curIndex;
      // The old roles are copied first, because the assignments below overwrite the members they
      // are read from.
      auto oldCur = curGashaponItemPage, oldPre = preGashaponItemPage, oldNext = nextGashaponItemPage;
      Place(oldCur.get(), kPageX, y);
      Place(oldPre.get(), 0, y);
      oldNext->Init(Machine(), g - 2);
      Place(oldNext.get(), -kPageX, y);
      curGashaponItemPage = oldPre;
      preGashaponItemPage = oldNext;
      nextGashaponItemPage = oldCur;
    } else {
      ++curIndex;
      auto oldCur = curGashaponItemPage, oldPre = preGashaponItemPage, oldNext = nextGashaponItemPage;
      Place(oldCur.get(), -kPageX, y);
      Place(oldNext.get(), 0, y);
      oldPre->Init(Machine(), g + 2);
      Place(oldPre.get(), kPageX, y);
      curGashaponItemPage = oldNext;
      nextGashaponItemPage = oldPre;
      preGashaponItemPage = oldCur;
    }
    // Matches the view that was just recentred, as LShow does with the target after its own reset.
    specialSlider2->preTargethorizontal = 0.5f;
    Follow(curGashaponItemPage.get());
  }
  engine::Log::Infof("当前值{} 移动:{}", curIndex, a);
}

void GashaponCollectionPanel::Update() {
  engine::Input& input = engine::Input::Get();
  if (input.GetKeyDown(engine::KeyCode::RightArrow)) TurnPage(1);
  if (input.GetKeyDown(engine::KeyCode::LeftArrow)) TurnPage(-1);
}

void GashaponCollectionPanel::TurnPage(int index) {
  // Key presses during an easing are dropped, not queued.
  if (!specialSlider2 || index == 0 || specialSlider2->easing()) return;
  // As a swipe: right pulls the page before into view, left the next one.
  if (index > 0) specialSlider2->onLeftArrowClk();
  else specialSlider2->onRightArrowClk();
}

void GashaponCollectionPanel::OnBackButtonClick() {
  Hide({});
  TrombleGashaponMachineCanvas::ShowPanel({std::string(TrombleGashaponMachineCanvas::PANEL_GashaponMachinePanel)});
}
