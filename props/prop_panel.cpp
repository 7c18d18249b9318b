/*
 * Fills the prop offer dialog and carries out the player's answer. LShow takes the prop id and the
 * full-row flag from Args, and RefreshPropInfo turns the id into texts and pictures. Closing gives
 * the offer up, while a rewarded video or a follow hides the dialog and hands propID to
 * GameManager::UsePropTool. Both results arrive later through WhileShowing, because the dialog may
 * have moved on by then.
 */
#include "props/prop_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "foundation/game_manager.h"
#include "foundation/game_state.h"
#include "passengers/hit_car.h"
#include "passengers/tromble_grid_manager.h"
#include "engine/core/log.h"
#include "platform/douyin_follow_helper.h"
#include "platform/tromble_vantrel_sdk_mono.h"
#include "props/tromble_item_manager.h"
#include "screens/screen_controls.h"

namespace GameUI {

namespace {

// Add-seat uses, read off the seat count: the offers of ids 0 and 5 come
// only at counts where this equals the level's add-seat uses.
int AddSeatUses() {
  TrombleGridManager* row = TrombleGridManager::Instance();
  if (!row) return 0;
  // Two extra seats come from an add-seat use or from a revive, so hasRevived decides what 7
  // means: 0 uses after a revive, otherwise 1.
  switch (row->MaxGridCount) {
    case 9: return 1;
    case 7: return row->hasRevived ? 0 : 1;
    default: return 0;
  }
}

}  // namespace

engine::Image* PropPanelComponents::ContextImg() {
  return ScreenControls::Find(gameObject(), "Context", _contextImg);
}

engine::Image* PropPanelComponents::IconImg() {
  return ScreenControls::Find(gameObject(), "Context/IconBG/Icon", _iconImg);
}

engine::Text* PropPanelComponents::TitleTextText() {
  return ScreenControls::Find(gameObject(), "Context/TitleText", _titleTextText);
}

engine::Text* PropPanelComponents::DescribeTextText() {
  return ScreenControls::Find(gameObject(), "Context/DescribeText", _describeTextText);
}

engine::Text* PropPanelComponents::CloseBtnTextText() {
  return ScreenControls::Find(gameObject(), "Context/CloseBtn/CloseBtnText", _closeBtnTextText);
}

engine::Text* PropPanelComponents::VideoBtnTextText() {
  return ScreenControls::Find(gameObject(), "Context/VideoBtn/VideoBtnText", _videoBtnTextText);
}

void PropPanelComponents::Awake() {
  UIPanel::Awake();
  // Both buttons are looked up before BindButtonEvent, whose override in PropPanel attaches
  // listeners only to handles that are set. Bound first, a button not yet found would get no
  // listener.
  ScreenControls::Find(gameObject(), "Context/CloseBtn", CloseBtnBtn);
  ScreenControls::Find(gameObject(), "Context/VideoBtn", VideoBtnBtn);
  BindButtonEvent();
}

std::string PropPanel::TitleOf(int id) {
  switch (id) {
    case 0: return "加两个格";
    case 1: return "直接开走";
    case 2: return "清空格子";
    case 3: return "凑人道具";
    case kReviveProp: return "复活";
    case kExtraSeatsProp: return "即将死亡";
    default: return "";
  }
}

std::string PropPanel::DescribeOf(int id) {
  const TrombleItemManager* items = TrombleItemManager::Instance();
  // Without a prop manager the texts fall back to a maximum of 2, so an offer can still be
  // described.
  const int maxAdd = items ? items->maxAddGridCount : 2;
  switch (id) {
    case 0: return fmt::format("获得2个格子\n(已使用{0}/{1})", AddSeatUses(), maxAdd);
    case 1:
      return fmt::format("当前车辆直接开走，不需要坐满!\n(已使用{0}/{1})", items ? items->useItemCount : 0,
                         items ? items->maxBusGoCount : 2);
    case 2: {
      const TrombleGridManager* row = TrombleGridManager::Instance();
      // Clean uses come from the car's own counter, which TrombleItemManager reads too; without a
      // row or a car the text shows 0.
      const HitCar* car = row ? row->hitCar.get() : nullptr;
      return fmt::format("清空格子上的人！\n(已使用{0}/{1})", car ? car->currentLevelCount : 0,
                         items ? items->maxCleanCount : 2);
    }
    case 3: return "任意移动人物并放置至车内";
    case kReviveProp: return "看视频可以复活并获得2个临时位置";
    case kExtraSeatsProp: return fmt::format("是否获得2个格子以继续游戏\n(已使用{0}/{1})", AddSeatUses(), maxAdd);
    default: return "";
  }
}

bool PropPanel::IsOfferOpen() {
  PropPanel* panel = Panel();
  return panel && panel->isShowIng && panel->gameObject().activeInHierarchy();
}

void PropPanel::LShow() {
  UIPanel::LShow();
  // A single argument means an offer from a HUD button, so the full-row flag is cleared; otherwise
  // it would linger from an earlier showing. With no arguments both fields keep their last values.
  if (Args.size() == 1) {
    propID = ArgAt<int>(0);
    _isOverPanel = false;
  } else if (Args.size() >= 2) {
    propID = ArgAt<int>(0);
    _isOverPanel = ArgAt<bool>(1);
  }
  RefreshPropInfo(propID);
  if (engine::Button* follow = followMeBtn.get()) {
    // Worked out anew at each showing, since the same button object serves every offer. It is
    // shown only when following can be queried, the full row opened the dialog with id 4 or 5, and
    // no follow is cached yet.
    const bool show = DouyinFollowHelper::IsFollowQueryEnabled() && _isOverPanel &&
                      (propID == kReviveProp || propID == kExtraSeatsProp) && !DouyinFollowHelper::IsFollowCached();
    follow->gameObject().SetActive(show);
  }
}

void PropPanel::BindButtonEvent() {
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseBtnClick(); });
  if (VideoBtnBtn) VideoBtnBtn->onClick.AddListener([this] { OnVideoBtnClick(); });
  if (followMeBtn) followMeBtn->onClick.AddListener([this] { OnFollowBtnClick(); });
}

std::shared_ptr<engine::Sprite> PropPanel::IconOf(int id) {
  // The range is tested before the cast, so a negative id cannot become a huge index. An id
  // outside the list and a picture that fails to load both end as null.
  std::shared_ptr<engine::Sprite> icon =
      id >= 0 && id < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(id)].shared() : nullptr;
  if (!icon && std::find(missingIconLogged_.begin(), missingIconLogged_.end(), id) == missingIconLogged_.end()) {
    missingIconLogged_.push_back(id);
    engine::Log::Errorf("PropPanel: no icon for prop {}; the default picture stays", id);
  }
  return icon;
}

void PropPanel::RefreshPropInfo(int id) {
  const engine::AssetRef<engine::Sprite>& body = id == kReviveProp ? bgSprite1 : bgSprite2;
  if (std::shared_ptr<engine::Sprite> s = body.shared())
    if (engine::Image* img = ContextImg()) img->SetSprite(s);
  if (engine::Text* t = TitleTextText()) t->SetText(TitleOf(id));
  if (engine::Text* t = DescribeTextText()) t->SetText(DescribeOf(id));
  if (std::shared_ptr<engine::Sprite> s = IconOf(id))
    if (engine::Image* img = IconImg()) {
      // The size changes only together with the picture, so a prop without an icon leaves the
      // control's current picture and size as they are.
      img->SetSprite(s);
      img->SetNativeSize();
    }
  if (engine::Text* t = CloseBtnTextText()) t->SetText("放弃");
  if (engine::Text* t = VideoBtnTextText()) t->SetText(id == kReviveProp ? "复活" : "获得");
}

void PropPanel::OnCloseBtnClick() {
  // Giving up the revive or the extra seats at the full row is the loss.
  if (propID == kReviveProp || propID == kExtraSeatsProp) {
    // The flag is set whatever the game state, but SetOver is called only from a started game, so
    // a late close does not end a game that has already left that state.
    TrombleLevelManager::Instance()->isGameOver = true;
    if (GameState::IsStarted()) GameState::SetOver();
  }
  Hide({});
}

void PropPanel::OnVideoBtnClick() {
  // OnVideoRewarded reads propID when the reward arrives, not when the video starts. It must
  // therefore be tied to this showing: if the dialog had been reopened for prop 2 meanwhile, a
  // late reward for prop 0 would be paid out as prop 2.
  TrombleVantrelSDKMono::TrombleShowRewardVideo(
      WhileShowing([this] { OnVideoRewarded(); }, "PropPanel: a reward for an offer no longer on display; ignored"),
      nullptr);
}

void PropPanel::OnFollowBtnClick() {
  // The follow result reads propID late as well and needs the same tie to the showing; the bool
  // tells whether the player followed.
  DouyinFollowHelper::TryFollowDouYin(WhileShowing<bool>([this](bool v) { OnFollowGiftResult(v); }, ""));
}

void PropPanel::OnFollowGiftResult(bool v) {
  // Not following is no choice to give up: the offer stays open for the
  // video or the give-up button.
  if (!v) {
    engine::Log::Info("PropPanel: not followed; the offer stays open");
    return;
  }
  // A follow earns exactly what a watched video does: the dialog closes and the offered prop is
  // used.
  Hide({});
  GameManager::Instance()->UsePropTool(propID);
}

void PropPanel::Serialize(engine::FieldVisitor& v) {
  PropPanelComponents::Serialize(v);
  engine::Field(v, "bgSprite1", bgSprite1);
  engine::Field(v, "bgSprite2", bgSprite2);
  engine::Field(v, "sprites", sprites);
  engine::Field(v, "followMeBtn", followMeBtn);
}

void PropPanel::OnVideoRewarded() {
  Hide({});
  GameManager::Instance()->UsePropTool(propID);
}

}  // namespace GameUI
