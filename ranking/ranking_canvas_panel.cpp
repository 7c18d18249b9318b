#include "ranking/ranking_canvas_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/stacked_rows.h"
#include "ranking/tromble_camera_controller.h"

namespace GameUI {

void RankingUIItem::UpdateView(int number, const RankingProvinceData& data) {
  const bool medal = number >= 1 && number <= 3;
  if (engine::Image* icon = numberIcon.get()) {
    icon->gameObject().SetActive(medal);
    const size_t at = static_cast<size_t>(number - 1);
    // The medal keeps the row's own box for it: at its picture's size it
    // stands taller than the row and pokes above the list's top.
    if (medal && at < icons.size()) icon->SetSprite(icons[at].shared());
  }
  if (engine::Text* t = numberText.get()) {
    t->gameObject().SetActive(number >= 4);
    if (number >= 4) t->SetText(std::to_string(number));
  }
  if (engine::Text* t = scoreText.get()) {
    t->ellipsis = true;  // one line beside the name
    t->SetText(std::to_string(data.score));
  }
  if (engine::Text* t = nameText.get()) {
    t->richText = false;  // names come from the rank server: shown as written
    t->ellipsis = true;   // on one line, cut with "…": the score keeps its place
    t->SetText(data.name);
  }
}

void RankingUIItem::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "icons", icons);
  engine::Field(v, "numberIcon", numberIcon);
  engine::Field(v, "numberText", numberText);
  engine::Field(v, "nameText", nameText);
  engine::Field(v, "scoreText", scoreText);
}

void RankingCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("Context/CloseBtn")) CloseBtnBtn = g->GetComponent<engine::Button>();
  BindButtonEvent();
}

void RankingCanvasPanel::Awake() {
  RankingCanvasPanelComponents::Awake();
  _dict.clear();
  if (RankingUIItem* tmpl = rowTemplate.get(); tmpl && contextRect) {
    tmpl->gameObject().SetActive(false);
    for (int k = 0; k < kRows; ++k) {
      RankingUIItem* row = AddStackedRow(*tmpl, contextRect->gameObject(), k, kRowHeight);
      if (!row) break;
      _dict.emplace_back(row);
    }
  } else {
    engine::Log::Error("RankingCanvasPanel: no row template or list; the standings show no rows");
  }
  // Bound to this panel: once it is destroyed the store skips the listener
  // (and the scene loader drops it at the next switch), so no clean-up is needed.
  if (IRankingUserData* client = RankingDataAccess::GetRankingUserData())
    if (RankingStore* store = client->Data())
      store->StartListener([this](const std::string& key, const std::any& value) { OnRankingDataChanged(key, value); },
                           false, this);
}

void RankingCanvasPanel::LShow() {
  UIPanel::LShow();
  TrombleCameraController::MarkPanelShowing(true);
  IRankingUserData* client = RankingDataAccess::GetRankingUserData();
  data = client ? client->GetRankingProvinceData() : nullptr;
  if ((!data || data->empty()) && client) client->TromblePullAllProvincesData();
  Redraw();
}

void RankingCanvasPanel::Redraw() {
  if (provinceName.empty()) provinceName = PlayerProfilePrefs::GetProvince();
  static const RankingProvinceList kNone;
  if (data)
    // Equal scores keep the order they came in, so a redraw never swaps them.
    std::stable_sort(data->begin(), data->end(), [](auto& a, auto& b) { return a.score > b.score; });
  const RankingProvinceList& list = data ? *data : kNone;
  const int n = static_cast<int>(list.size());
  for (int k = 0; k < static_cast<int>(_dict.size()); ++k) {
    RankingUIItem* row = _dict[static_cast<size_t>(k)].get();
    if (!row) continue;
    if (k < n) row->UpdateView(k + 1, list[static_cast<size_t>(k)]);
    row->gameObject().SetActive(k < n);
  }
  if (RankingUIItem* mine = myRankingUIItem.get()) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.name == provinceName; });
    if (it != list.end())
      mine->UpdateView(static_cast<int>(it - list.begin()) + 1, *it);
    else
      mine->UpdateView(0, RankingProvinceData{kUnknown, 0});
  }
  if (contextRect) contextRect->SetSizeDelta({0, static_cast<float>(n) * kRowHeight});
}

void RankingCanvasPanel::LHide() {
  UIPanel::LHide();
  TrombleCameraController::MarkPanelShowing(false);
}

void RankingCanvasPanel::BindButtonEvent() {
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseClick(); });
}

void RankingCanvasPanel::OnRankingDataChanged(const std::string& key, const std::any& value) {
  if (key != RankingDataAccess::KEY_RankingList) return;
  const auto* list = std::any_cast<std::shared_ptr<RankingProvinceList>>(&value);
  if (!list || !*list || (*list)->empty()) return;
  // A closed panel stays closed; the next show reads the list anyway.
  if (!gameObject().activeSelf()) return;
  IRankingUserData* client = RankingDataAccess::GetRankingUserData();
  data = client ? client->GetRankingProvinceData() : *list;
  Redraw();
}

void RankingCanvasPanel::Serialize(engine::FieldVisitor& v) {
  RankingCanvasPanelComponents::Serialize(v);
  engine::Field(v, "myRankingUIItem", myRankingUIItem);
  engine::Field(v, "rowTemplate", rowTemplate);
  engine::Field(v, "contextRect", contextRect);
}

}  // namespace GameUI
