/*
 * Logs challenge cups as JSON, switches a ranking box between its friends and challenge headings,
 * and hides the ranking widget as soon as it starts. The box's two modes set the same three
 * buttons to opposite states, so either can follow the other without a reset.
 */
#include "ranking/host_rank_remnants.h"

#include "engine/core/log.h"
#include "foundation/json_list_helper.h"

namespace TTRanking {

void TiktokRank::ReportRankingChallengeScore(int /*score*/, const std::vector<int>& arry) {
  engine::Log::Info(JsonListHelper::ToJson(arry));
}

}  // namespace TTRanking

namespace WXRanking {

namespace {

// An unset button is passed over, so a scene may leave out any of them.
void Show(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(on);
}

}  // namespace

void RankingBox::ShowRankListPanel() {
  if (engine::Text* t = titleText.get()) t->SetText("好友排行榜");
  Show(closeBtn, true);
  Show(shareBtn, true);
  Show(backBtn, false);
}

void RankingBox::ShowRankChallengePanel() {
  if (engine::Text* t = titleText.get()) t->SetText("挑战排行榜");
  Show(backBtn, true);
  Show(closeBtn, false);
  Show(shareBtn, false);
}

void RankingBox::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "titleText", titleText);
  engine::Field(v, "closeBtn", closeBtn);
  engine::Field(v, "backBtn", backBtn);
  engine::Field(v, "shareBtn", shareBtn);
  engine::Field(v, "RankBody", RankBody);
}

// The show button is switched off by itself, since hiding this object would not hide a button
// placed outside it.
void Ranking::Start() {
  Show(ShowButton, false);
  gameObject().SetActive(false);
}

// "RankingBox" and "rankingBox" are two separate fields that differ only in case: the first refers
// to a game object, the second to the component.
void Ranking::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "ShowButton", ShowButton);
  engine::Field(v, "ShowChallengeButton", ShowChallengeButton);
  engine::Field(v, "ReportButton", ReportButton);
  engine::Field(v, "HideButton", HideButton);
  engine::Field(v, "BackButton", BackButton);
  engine::Field(v, "ShareButton", ShareButton);
  engine::Field(v, "RankBody", RankBody);
  engine::Field(v, "RankMask", RankMask);
  engine::Field(v, "RankingBox", RankingBox);
  engine::Field(v, "GetScore", GetScore);
  engine::Field(v, "rankingBox", rankingBox);
}

}  // namespace WXRanking
