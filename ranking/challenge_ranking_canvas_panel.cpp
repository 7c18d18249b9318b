/*
 * Builds a scrolling list of ranking rows from a template and defines how one row shows a player's
 * place, score, cups and avatar. The panel's Awake creates the rows once, and LShow hides them
 * behind the loading picture at each showing. A row gets its content through UpdateView, which
 * passes the cups to ShowModeCups and the avatar address to LoadAvatar; the picture arrives later
 * in OnAvatarLoaded.
 */
#include "ranking/challenge_ranking_canvas_panel.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "collection/achievement_cup_record.h"
#include "ranking/stacked_rows.h"

namespace GameUI {

// The index is the place counted from 1, not an array position. Place 2 shows icons[1] and hides
// the number, place 4 hides the medal and shows "4", and 0 or less shows kUnranked.
void RankingChallengeUIItem::UpdateView(int index, const RankingChallengeItemData& data) {
  const bool medal = index >= 1 && index <= 3;
  if (engine::Image* icon = numberIcon.get()) {
    icon->gameObject().SetActive(medal);
    // With fewer than three sprites set, a medal place beyond them keeps the sprite the image
    // already has.
    if (medal && static_cast<size_t>(index - 1) < icons.size()) {
      icon->SetSprite(icons[static_cast<size_t>(index - 1)].shared());
      icon->SetNativeSize();
    }
  }
  if (engine::Text* t = numberText.get()) {
    t->gameObject().SetActive(!medal);
    if (!medal) t->SetText(index <= 0 ? kUnranked : std::to_string(index));
  }
  ShowModeCups(data.arry);
  if (engine::Text* t = scoreText.get()) {
    t->ellipsis = true;  // one line beside the name
    t->SetText(fmt::format("{0}分", data.score));
  }
  if (engine::Text* t = nameText.get()) {
    t->richText = false;  // a player's name is shown as written
    t->ellipsis = true;   // on one line, cut with "…": the score keeps its place
    t->SetText(data.Nickname);
  }
  LoadAvatar(data.UserImg);
}

// Cups and cells are paired by position up to the shorter list, so cells beyond the data keep what
// they showed. A count of 0 hides the icon but still writes "0".
void RankingChallengeUIItem::ShowModeCups(const std::vector<int>& arry) {
  for (size_t i = 0; i < arry.size() && i < items.size(); ++i) {
    engine::RectTransform* cell = items[i].get();
    if (!cell) continue;
    if (engine::GameObject* icon = cell->gameObject().Find("icon")) icon->SetActive(arry[i] > 0);
    if (engine::GameObject* number = cell->gameObject().Find("Number"))
      if (auto* text = number->GetComponentInChildren<engine::Text>(true)) text->SetText(std::to_string(arry[i]));
  }
}

bool RankingChallengeUIItem::IsConfiguredServer(const std::string& url) {
  // Whether it goes over https is the web requests' check.
  return !engine::WebRequests::Get().settings().ServersHolding(url).empty();
}

void RankingChallengeUIItem::LoadAvatar(const std::string& url) {
  engine::WebRequests& web = engine::WebRequests::Get();
  // A row can be filled again while its last avatar is still loading; cancelling keeps the earlier
  // player's picture from landing on the new one. An id of 0 means that no request is pending.
  if (avatarRequest_) web.Cancel(avatarRequest_);
  avatarRequest_ = 0;
  if (url.empty()) return;
  if (!IsConfiguredServer(url)) {
    engine::Log::Warning("RankingChallengeUIItem: an avatar outside the game's servers is not fetched");
    return;
  }
  // The request carries the settings' time-out; a destroyed row is not called.
  avatarRequest_ = web.GetTexture(
      url, [this](const engine::WebResponse& r) { OnAvatarLoaded(r); }, this);
}

void RankingChallengeUIItem::OnAvatarLoaded(const engine::WebResponse& response) {
  // Cleared before any early return, so that a later LoadAvatar does not cancel a request that has
  // already ended. On failure the head picture stays as it was.
  avatarRequest_ = 0;
  if (response.refused) return;  // the web requests have said why, once for every row
  if (!response.success() || !response.texture) {
    engine::Log::Warning("RankingChallengeUIItem: no avatar: " +
                         (response.error.empty() ? std::string("not a picture") : response.error));
    return;
  }
  engine::Log::Info("使用远程数据");
  if (engine::RawImage* head = headIcon.get()) head->SetTexture(response.texture);
}

void RankingChallengeUIItem::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "icons", icons);
  engine::Field(v, "numberIcon", numberIcon);
  engine::Field(v, "numberText", numberText);
  engine::Field(v, "nameText", nameText);
  engine::Field(v, "scoreText", scoreText);
  engine::Field(v, "items", items);
  engine::Field(v, "headIcon", headIcon);
}

engine::Image* ChallengeRankingCanvasPanelComponents::GetLoadingImg() {
  if (!_loadingImg)
    if (engine::GameObject* g = gameObject().Find("loading")) _loadingImg = g->GetComponent<engine::Image>();
  return _loadingImg.get();
}

void ChallengeRankingCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("Context/BackBtn")) BackBtnBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

// The base Awake comes first: it finds the back button and binds it through the virtual
// BindButtonEvent. The cups are read before the template check, so they are filled even when no
// rows can be made.
void ChallengeRankingCanvasPanel::Awake() {
  ChallengeRankingCanvasPanelComponents::Awake();
  cupArry = AchievementCupRecord::BuildCupArray();
  rankingChallengeUIItem.clear();
  rankingChallengeItemData.clear();
  RankingChallengeUIItem* tmpl = rowTemplate.get();
  if (!tmpl || !contentRect) {
    engine::Log::Error("ChallengeRankingCanvasPanel: no row template or list; the ranking shows no rows");
    return;
  }
  tmpl->gameObject().SetActive(false);
  // One below the other, so the list scrolls through them in order.
  for (int i = 0; i < pageSize; ++i) {
    RankingChallengeUIItem* row = AddStackedRow(*tmpl, contentRect->gameObject(), i, kRowHeight);
    // A row that could not be made is skipped, so the vector may hold fewer than pageSize entries;
    // use its size, not pageSize, to walk it.
    if (!row) continue;
    rankingChallengeUIItem.emplace_back(row);
  }
  // Only the height changes, to fit all rows: 20 rows of 116 give 2320. The width stays as the
  // scene set it.
  engine::Vec2 size = contentRect->sizeDelta();
  contentRect->SetSizeDelta({size.x, kRowHeight * static_cast<float>(pageSize)});
}

void ChallengeRankingCanvasPanel::LShow() {
  UIPanel::LShow();
  for (auto& row : rankingChallengeUIItem)
    if (row) row->gameObject().SetActive(false);
  if (engine::Image* loading = GetLoadingImg()) loading->gameObject().SetActive(true);
  if (RankingChallengeUIItem* mine = yourSelfRankingChallengeUIItem.get()) mine->gameObject().SetActive(false);
}

void ChallengeRankingCanvasPanel::BindButtonEvent() {
  if (BackBtnBtn) BackBtnBtn->onClick.AddListener([this] { OnBackButtonClick(); });
}

void ChallengeRankingCanvasPanel::Serialize(engine::FieldVisitor& v) {
  ChallengeRankingCanvasPanelComponents::Serialize(v);
  engine::Field(v, "rowTemplate", rowTemplate);
  engine::Field(v, "contentRect", contentRect);
  engine::Field(v, "tiktokRank", tiktokRank);
  engine::Field(v, "challengeListBtn", challengeListBtn);
  engine::Field(v, "yourSelfRankingChallengeUIItem", yourSelfRankingChallengeUIItem);
  engine::Field(v, "isFriend", isFriend);
  engine::Field(v, "pageSize", pageSize);
}

}  // namespace GameUI
