/*
 * Fills the skin dialog's entries from saved progress and keeps them in step with the skin in use.
 * On waking the panel loads the icons, collects the entries and gives them their picture,
 * ownership and use status. A select click goes from the entry to the panel's UpdateStatus, which
 * marks all entries again, saves the choice and announces it. A video reward stays within its
 * entry: it saves ownership and redraws, but does not put the skin on.
 */
#include "collection/tromble_skin_panel.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "foundation/player_progress_prefs.h"
#include "passengers/game_res_loader.h"
#include "passengers/skin_materials_data_config.h"
#include "platform/tromble_vantrel_sdk_mono.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_dance_pool.h"

namespace GameUI {

namespace {

// A missing child is logged and returned as null. SetShown skips null, so an incomplete entry
// loses that part of its view and still works.
engine::GameObject* Child(engine::GameObject& root, const char* path) {
  engine::GameObject* g = root.Find(path);
  if (!g) engine::Log::Warningf("TrombleSkinItem: {} has no child {}", root.name(), path);
  return g;
}

void SetShown(engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// ---- one entry ----

void TrombleSkinItem::Init() {
  engine::GameObject& self = gameObject();
  UnlockedParent = Child(self, "UnLocked");
  lockedParent = Child(self, "Locked");
  LevelLocked = Child(self, "Locked/LevelLocked");
  VideoLocked = Child(self, "Locked/VideoLocked");
  UnUse = Child(self, "UnLocked/UnUse");
  InUse = Child(self, "UnLocked/InUse");
  LockImg = Child(self, "LockImg");
  if (engine::GameObject* t = self.Find("Locked/LevelLocked/LevelText")) LevelText = t->GetComponent<engine::Text>();
  if (bound_) return;  // a second Init must not bind the buttons twice
  bound_ = true;
  if (SelectBtn) SelectBtn->onClick.AddListener([this] { OnSelectButtonClick(); });
  if (VideoBtn) VideoBtn->onClick.AddListener([this] { OnVideoButtonClick(); });
}

// Shows one of two groups. For a locked entry, UnlockLevel 12 shows the level lock with 12 in its
// text, while -1 shows the video lock; the text is written for -1 too, but sits under the hidden
// LevelLocked.
void TrombleSkinItem::RefreshStatusView() {
  const bool owned = LockStatus == 1;
  SetShown(UnlockedParent, owned);
  SetShown(lockedParent, !owned);
  SetShown(LockImg, !owned);
  if (owned) {
    SetShown(InUse, UseStatus == 1);
    SetShown(UnUse, UseStatus != 1);
    return;
  }
  SetShown(VideoLocked, UnlockLevel == -1);
  SetShown(LevelLocked, UnlockLevel != -1);
  if (LevelText) LevelText->SetText(fmt::format("关卡{0}解锁", UnlockLevel));
}

void TrombleSkinItem::OnSelectButtonClick() {
  // A locked skin is not the player's to wear: the choice changes nothing.
  if (LockStatus != 1) {
    engine::Log::Infof("TrombleSkinItem: skin {} is locked; not chosen", Id);
    return;
  }
  if (TrombleSkinPanel* panel = TrombleSkinPanel::Panel()) panel->UpdateStatus(Id);
}

void TrombleSkinItem::OnVideoButtonClick() {
  // The reward can arrive after the entry is gone, so the callback holds a Ref and tests it
  // instead of using this directly.
  engine::Ref<TrombleSkinItem> self(this);
  TrombleVantrelSDKMono::TrombleShowRewardVideo(
      [self] {
        if (TrombleSkinItem* item = self.get()) item->OnVideoUnlockReward();
      },
      nullptr);
}

// UseStatus is left alone, so a skin that was not in use shows as owned but unused and still has
// to be selected.
void TrombleSkinItem::OnVideoUnlockReward() {
  LockStatus = 1;
  PlayerProgressPrefs::SetSkinOwned(Id);
  RefreshStatusView();
}

// Only the entry's settings are stored. The statuses and child references are filled again by
// InitSkinItems and Init.
void TrombleSkinItem::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "Id", Id);
  engine::Field(v, "UnlockLevel", UnlockLevel);
  engine::Field(v, "SelectBtn", SelectBtn);
  engine::Field(v, "VideoBtn", VideoBtn);
}

// ---- the dialog ----

engine::RectTransform* SkinPanelComponents::ContentRect() {
  if (!_contentRect)
    if (engine::GameObject* g = gameObject().Find("BackGround/Content")) _contentRect = g->GetComponent<engine::RectTransform>();
  return _contentRect.get();
}

void SkinPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("BackButton")) BackButtonBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void TrombleSkinPanel::Awake() {
  SkinPanelComponents::Awake();
  // The icons have to be loaded before InitSkinItems, which hands them to the entries. Without a
  // config they stay null.
  if (auto config = GameResLoader::GetSkinMaterialsConfig())
    for (int i = 0; i < kSkinCount; ++i) sprites[static_cast<size_t>(i)] = config->GetPeopleIcon(i);
  InitSkinItems();
}

void TrombleSkinPanel::BindButtonEvent() {
  if (BackButtonBtn) BackButtonBtn->onClick.AddListener([this] { OnBackButtonClick(); });
}

void TrombleSkinPanel::InitSkinItems() {
  skinItems.clear();
  engine::RectTransform* content = ContentRect();
  if (!content) {
    engine::Log::Error("TrombleSkinPanel: no BackGround/Content; the dialog has no skins");
    return;
  }
  // The panel wakes while it is being switched on: entries are taken by
  // their own switch, not by what the hierarchy reads yet.
  for (TrombleSkinItem* item : content->gameObject().GetComponentsInChildren<TrombleSkinItem>(true)) {
    if (!item->gameObject().activeSelf()) continue;
    // Entries beyond kSkinCount are not taken: they get no Init, so their buttons stay unbound.
    if (static_cast<int>(skinItems.size()) == kSkinCount) break;
    skinItems.emplace_back(item);
  }
  const int used = TrombleUsedSkin();
  for (auto& ref : skinItems) {
    TrombleSkinItem* item = ref.get();
    // The picture follows the skin, whatever the entry's place in the list.
    if (item->Id >= 0 && item->Id < kSkinCount)
      if (engine::GameObject* img = item->gameObject().Find("SkinImg"))
        if (auto* image = img->GetComponent<engine::Image>()) image->SetSprite(sprites[static_cast<size_t>(item->Id)]);
    // Init finds the child objects that the status update below switches on and off, so it must
    // run first.
    item->Init();
    item->UseStatus = item->Id == used ? 1 : 0;
    // Skin 0 counts as owned even without a saved record, so there is at least one skin to wear.
    item->LockStatus = PlayerProgressPrefs::IsSkinOwned(item->Id) == 1 || item->Id == 0 ? 1 : 0;
    item->TrombleUpdateStatusOut();
  }
}

void TrombleSkinPanel::LShow() {
  UIPanel::LShow();
  TrombleCameraController::MarkPanelShowing(true);
  // Marks the saved skin again on each show. This also saves it and raises the change once more,
  // even when the choice is the same.
  UpdateStatus(TrombleUsedSkin());
}

void TrombleSkinPanel::LHide() {
  UIPanel::LHide();
  TrombleCameraController::MarkPanelShowing(false);
}

// Does not check ownership; OnSelectButtonClick does that before calling. An id that matches no
// entry clears all the marks but is still saved.
void TrombleSkinPanel::UpdateStatus(int id) {
  for (auto& ref : skinItems) {
    if (TrombleSkinItem* item = ref.get()) {
      item->UseStatus = item->Id == id ? 1 : 0;
      item->TrombleUpdateStatusOut();
    }
  }
  // Saved before the change is raised, so whoever reads the used skin in response gets the new
  // one.
  PlayerProgressPrefs::SetUsedSkin(id);
  if (TrombleDancePool* pool = TrombleDancePool::Instance()) pool->RaiseChangeSkin();
}

}  // namespace GameUI
