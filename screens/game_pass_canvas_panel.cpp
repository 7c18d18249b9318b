/*
 * Presents a won level: the gift skin, if the level has one, and the points brought to the
 * player's province. SaveWin stores what the win earns, while LShow only displays it, working out
 * the skin again from the map level and keeping it in _skinIndex for ShowGift and OnVideoDone. The
 * next button and CloseUnshown both move on through LeadOn.
 */
#include "screens/game_pass_canvas_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "collection/tromble_gashapon_machine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/assets/serialize.h"
#include "foundation/game_manager.h"
#include "platform/tromble_vantrel_sdk_mono.h"
#include "screens/screen_controls.h"
#include "screens/screen_links.h"

namespace GameUI {

engine::Image* GamePassCanvasPanelComponents::TargetGiftImg() {
  return ScreenControls::Find(gameObject(), "Context/TargetGift", _targetGiftImg);
}

engine::Text* GamePassCanvasPanelComponents::VideoBtnTextText() {
  return ScreenControls::Find(gameObject(), "Context/Btngroup/VideoButton/VideoBtnText", _videoBtnTextText);
}

void GamePassCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  ScreenControls::Find(gameObject(), "Context/ShareButton", ShareButtonBtn);
  ScreenControls::Find(gameObject(), "Context/Btngroup/NextButton", NextButtonBtn);
  ScreenControls::Find(gameObject(), "Context/Btngroup/VideoButton", VideoButtonBtn);
  BindButtonEvent();
}

void GamePassCanvasPanel::Awake() {
  GamePassCanvasPanelComponents::Awake();
  // Keeps the scene's own picture before ShowGift replaces it, so a later level without a gift can
  // have it back.
  if (engine::Image* gift = TargetGiftImg()) defautSprite = gift->spriteShared();
}

// SaveWin and LShow share this table, so the skin shown is the one granted: level 4 gives skin 2,
// level 5 gives kNoGift.
int GamePassCanvasPanel::GiftSkinOf(int level) {
  switch (level) {
    case 2: return 1;
    case 4: return 2;
    case 7: return 3;
    default: return kNoGift;
  }
}

void GamePassCanvasPanel::SaveWin(int level) {
  if (int skin = GiftSkinOf(level); skin != kNoGift) ScreenLinks::SetSkinOwned(skin);
  // The level > 0 test is needed because 0 % 5 is 0 as well. A boss still pending is not
  // overwritten: with 5 stored, passing level 10 leaves 5 in place.
  if (level > 0 && level % 5 == 0 && ScreenLinks::GetBossLevel() == 0) {
    engine::Log::Info("--------------->当前boss关" + std::to_string(level));
    ScreenLinks::SetBossLevel(level);
  }
  // The call without an argument reads the balance, the other stores it; min holds the result at
  // kMaxSavedCount.
  TrombleGashaponMachine::Coin(std::min(TrombleGashaponMachine::Coin() + 1, engine::kMaxSavedCount));
}

void GamePassCanvasPanel::LShow() {
  UIPanel::LShow();
  const int level = ScreenLinks::MapLevel();
  // Must be set before ShowGift, which reads it.
  _skinIndex = GiftSkinOf(level);
  ShowGift();

  // The video claim is not offered; the win already granted the gift.
  if (VideoButtonBtn) VideoButtonBtn->gameObject().SetActive(false);
  // Nor is sharing: no platform this build runs on has a share service.
  if (ShareButtonBtn) ShareButtonBtn->gameObject().SetActive(false);

  if (engine::Text* tip = tipsText.get()) {
    // Only a point that was reported for this win, with the province it went
    // to (none without a province or a user id at the win).
    const std::string province = ScreenLinks::ProvinceScoredFor(level);
    // The province is the player's stored pick: shown as written, never as markup.
    tip->richText = false;
    // The levels passed before this one: the win's own point is already saved.
    tip->SetText(fmt::format("你为{0}队增加了{1}分", province, std::max(level - 1, 0)));
    // Hidden at level 1, where the count would be 0, and when no province was scored; level 4 with
    // a province shows 3.
    tip->gameObject().SetActive(level != 1 && !province.empty());
  }
}

void GamePassCanvasPanel::ShowGift() {
  engine::Image* gift = TargetGiftImg();
  if (!gift) return;
  std::shared_ptr<engine::Sprite> sprite = defautSprite;
  float scale = 1;
  if (_skinIndex != kNoGift) {
    // Gift icons are drawn at half size, the default picture at full size. If the icon is missing,
    // the default sprite stays in and the miss is logged.
    scale = 0.5f;
    if (std::shared_ptr<engine::Sprite> icon = ScreenLinks::PeopleIcon(_skinIndex))
      sprite = std::move(icon);
    else
      engine::Log::Errorf("GamePassCanvasPanel: no icon for skin {}", _skinIndex);
  }
  gift->SetSprite(std::move(sprite));
  // Takes its size from the current sprite, so it has to follow SetSprite.
  gift->SetNativeSize();
  gift->transform().SetLocalScale({scale, scale, scale});
}

void GamePassCanvasPanel::BindButtonEvent() {
  if (NextButtonBtn) NextButtonBtn->onClick.AddListener([this] { OnNextClick(); });
  if (VideoButtonBtn) VideoButtonBtn->onClick.AddListener([this] { OnVideoClick(); });
  if (ShareButtonBtn) ShareButtonBtn->onClick.AddListener([this] { OnShareClick(); });
}

void GamePassCanvasPanel::LeadOn(GameManager* flow) {
  // A null flow is allowed, because CloseUnshown passes on whatever its search finds.
  if (flow) flow->NextLevel();
}

void GamePassCanvasPanel::OnNextClick() {
  LeadOn(GameManager::Instance());
  Hide({});
}

void GamePassCanvasPanel::CloseUnshown(const std::vector<std::any>&) {
  LeadOn(engine::FindObjectOfType<GameManager>());
}

void GamePassCanvasPanel::OnVideoClick() {
  TrombleVantrelSDKMono::TrombleShowRewardVideo(
      WhileShowing([this] { OnVideoDone(); }, "GamePassCanvasPanel: a video for a win no longer on display; ignored"),
      nullptr);
}

void GamePassCanvasPanel::OnVideoDone() {
  // Sets the same skin SaveWin grants for this level; the label and the disabled button then rule
  // out a second claim.
  if (_skinIndex != kNoGift) ScreenLinks::SetSkinOwned(_skinIndex);
  if (engine::Text* label = VideoBtnTextText()) label->SetText("已领取");
  if (VideoButtonBtn) VideoButtonBtn->SetInteractable(false);
}

void GamePassCanvasPanel::Serialize(engine::FieldVisitor& v) {
  UIPanel::Serialize(v);
  // The tip comes from scene data, while the buttons are found by path in Awake.
  engine::Field(v, "tipsText", tipsText);
}

}  // namespace GameUI
