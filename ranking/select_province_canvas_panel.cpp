/*
 * Builds a grid of province toggles from one hidden template and turns the player's choice into a
 * stored province, a login and a menu tip. Awake makes the toggles, LShow clears them for each
 * opening, and OnProvinceToggle records the index that OnConfirmProvince later reads. Confirming
 * then opens the team dialog in a game, or else updates the tip in the menu. When the rank is not
 * known yet, a listener on the ranking store waits for the standings.
 */
#include "ranking/select_province_canvas_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "engine/assets/template.h"
#include "engine/ui/graphic.h"
#include "foundation/tromble_scene_loader.h"
#include "platform/orlen_sdk.h"
#include "ranking/board_stage_canvas_panel.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"
#include "ranking/tromble_camera_controller.h"
#include "ranking/tromble_main_controller.h"
#include "screens/tromble_main_scene_panel.h"

namespace GameUI {

const std::array<const char*, 34> TrombleSelectProvinceCanvasPanel::provinceNames = {
    "黑龙江", "吉林", "辽宁", "河北", "甘肃", "青海", "陕西", "河南", "山东", "山西", "安徽", "湖北",
    "湖南",   "江苏", "四川", "贵州", "云南", "浙江", "江西", "广东", "福建", "台湾", "海南", "北京",
    "上海",   "天津", "重庆", "香港", "澳门", "新疆", "内蒙古", "宁夏", "广西", "西藏"};

// The result is cached in a Ref, so Find runs again only while the Ref is empty. Null when the
// path or its RectTransform is missing.
engine::RectTransform* SelectProvinceCanvasPanelComponents::GetContentRect() {
  if (!_contentRect)
    if (engine::GameObject* g = gameObject().Find("background/ScrollView/Viewport/Content"))
      _contentRect = g->GetComponent<engine::RectTransform>();
  return _contentRect.get();
}

void SelectProvinceCanvasPanelComponents::Awake() {
  UIPanel::Awake();
  if (engine::GameObject* g = gameObject().Find("background/OkBtn")) OkBtnBtn = g->GetComponent<engine::Button>();
  if (engine::GameObject* g = gameObject().Find("background/CloseBtn")) CloseBtnBtn = g->GetComponent<engine::Button>();
  // Runs after the lookups, because the handlers are attached only to buttons already found. The
  // call is virtual, so the derived panel's version runs.
  BindButtonEvent();
}

std::string TrombleSelectProvinceCanvasPanel::TextOf(const engine::Toggle& toggle) {
  const engine::Text* text = toggle.GetComponentInChildren<engine::Text>(true);
  return text ? text->text() : std::string();
}

void TrombleSelectProvinceCanvasPanel::Awake() {
  SelectProvinceCanvasPanelComponents::Awake();
  engine::RectTransform* content = GetContentRect();
  toggleGroup = content ? content->GetComponent<engine::ToggleGroup>() : nullptr;
  _isShow = false;
  toggles.clear();
  engine::Toggle* tmpl = toggleTemplate.get();
  if (!content || !tmpl) {
    engine::Log::Error("TrombleSelectProvinceCanvasPanel: no province list or toggle template; nothing to choose");
    return;
  }
  tmpl->gameObject().SetActive(false);
  if (toggleGroup) toggleGroup->allowSwitchOff = true;  // none chosen until the first choice
  // The toggles' listeners hold a Ref rather than this, so a toggle that outlives the panel finds
  // null and does nothing.
  engine::Ref<TrombleSelectProvinceCanvasPanel> self(this);
  for (size_t i = 0; i < provinceNames.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(tmpl->gameObject(), &content->gameObject());
    if (!copy) continue;
    copy->SetName(provinceNames[i]);
    copy->SetActive(true);
    // Rows of three from the top of the list.
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
      const float column = static_cast<float>(i % 3) - 1;
      const float row = static_cast<float>(i / 3);
      // The columns stand at x -300, 0 and 300. Entry 4 has column 0 and row 1, so it lands at x
      // 0, y -(10 + 113 + 56.5) = -179.5.
      rect->SetAnchoredPosition({column * 300, -(kMargin / 2 + kRowHeight * row + kRowHeight / 2)});
    }
    auto* toggle = copy->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    if (auto* text = copy->GetComponentInChildren<engine::Text>(true)) text->SetText(provinceNames[i]);
    toggle->SetGroup(toggleGroup.get());
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener([self](bool on) {
      if (TrombleSelectProvinceCanvasPanel* panel = self.get()) panel->OnProvinceToggle(on);
    });
    toggles.emplace_back(toggle);
  }
}

void TrombleSelectProvinceCanvasPanel::LShow() {
  UIPanel::LShow();
  TrombleCameraController::MarkPanelShowing(true);
  if (engine::RectTransform* content = GetContentRect()) {
    // 34 / 3 + 1 gives 12 rows, the last holding one province, so the content is 12 * 113 + 20 =
    // 1376 high.
    const float rows = static_cast<float>(provinceNames.size() / 3 + 1);
    content->SetSizeDelta({0, rows * kRowHeight + kMargin});
  }
  // Every opening starts with nothing chosen: a toggle kept on from an
  // opening that was closed could not be chosen again, and OK would stay off.
  if (toggleGroup) toggleGroup->allowSwitchOff = true;
  for (const engine::Ref<engine::Toggle>& toggle : toggles)
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(false);
  if (OkBtnBtn) OkBtnBtn->SetInteractable(false);
  _isShow = true;
}

void TrombleSelectProvinceCanvasPanel::BindButtonEvent() {
  if (OkBtnBtn) OkBtnBtn->onClick.AddListener([this] { OnConfirmProvince(); });
  if (CloseBtnBtn) CloseBtnBtn->onClick.AddListener([this] { OnCloseClick(); });
}

void TrombleSelectProvinceCanvasPanel::LHide() {
  UIPanel::LHide();
  TrombleCameraController::MarkPanelShowing(false);
}

void TrombleSelectProvinceCanvasPanel::OnProvinceToggle(bool isOn) {
  if (!_isShow || !isOn) return;
  engine::Log::Info("选择指定");
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::Toggle* t = toggles[i].get();
    if (!t || !t->isOn()) continue;
    // The index counts entries in toggles, not in provinceNames: the two differ if Awake skipped a
    // copy. The name is therefore read from the toggle's own label.
    selectIndex = static_cast<int>(i);
    // OK is still disabled only at the first choice of an opening. From then on the group may not
    // be emptied, so a choice remains while OK is enabled.
    if (OkBtnBtn && !OkBtnBtn->interactable() && toggleGroup) toggleGroup->allowSwitchOff = false;
    if (OkBtnBtn) OkBtnBtn->SetInteractable(true);
    engine::Log::Info("选择了:" + TextOf(*t));
  }
}

void TrombleSelectProvinceCanvasPanel::OnConfirmProvince() {
  const size_t index = static_cast<size_t>(selectIndex);
  engine::Toggle* chosen = index < toggles.size() ? toggles[index].get() : nullptr;
  if (chosen) PlayerProfilePrefs::SetProvince(TextOf(*chosen));
  // The province is stored before this, because the login reads it back from the prefs. With no
  // toggle at the index, the login carries the province stored earlier.
  if (IRankingUserData* client = RankingDataAccess::GetRankingUserData())
    client->Login(PlayerProfilePrefs::GetUUID(), PlayerProfilePrefs::GetNickName(), PlayerProfilePrefs::GetProvince());
  if (Orlen::CoreSDK* core = Orlen::SDK::CoreSDk(); core && !core->IsLogin()) core->Login(nullptr);
  if (TrombleSceneLoader::TrombleIsGaming()) {
    BoardStageCanvasPanel::ShowPanel({});
  } else if (TrombleMainScenePanel::Panel()) {
    engine::Log::Info(PlayerProfilePrefs::GetProvince());
    engine::Log::Info("点击确认");
    UpdateMenuTip(chosen ? TextOf(*chosen) : std::string());
  }
  Hide({});
}

void TrombleSelectProvinceCanvasPanel::UpdateMenuTip(const std::string& name) {
  // The parade keeps the player's place (Locate glides to it) and writes the tip.
  if (TrombleMainController* parade = TrombleMainController::Instance()) {
    parade->TrombleUpdateTip(name);
    return;
  }
  TrombleMainScenePanel* menu = TrombleMainScenePanel::Panel();
  if (!menu) return;
  const int rank = MenuRankOf(name);
  menu->TrombleUpdateTipText(rank);
  // Rank 0 for a real name means the standings lack it so far, so the tip waits. An empty name
  // gets rank 0 whatever the list holds, so no listener is added for it.
  if (rank != 0 || name.empty()) return;
  // The standings may still be on their way (the client is made on first
  // use): the tip is written again when they come.
  IRankingUserData* client = RankingDataAccess::GetRankingUserData();
  RankingStore* store = client ? client->Data() : nullptr;
  // _tipListener is nonzero while a listener waits, which keeps it to one at a time.
  if (!store || _tipListener) return;
  _tipListener = store->StartListener(
      [this, name](const std::string& key, const std::any&) {
        if (key != RankingDataAccess::KEY_RankingList) return;
        const int found = MenuRankOf(name);
        if (found == 0) return;
        if (TrombleMainScenePanel* panel = TrombleMainScenePanel::Panel()) panel->TrombleUpdateTipText(found);
        // Notify walks its own copy of the chain, so this lambda and its captures outlive their
        // removal here and _tipListener can still be cleared afterwards.
        if (IRankingUserData* c = RankingDataAccess::GetRankingUserData())
          if (RankingStore* st = c->Data()) st->StopListener(_tipListener);
        _tipListener = 0;
      },
      false, this);
}

// Sorts the shared list in place, so the rank is the index plus one. Scores 5, 9, 9 become 9, 9,
// 5: the 9 that came later ranks 2 and the 5 ranks 3.
int TrombleSelectProvinceCanvasPanel::MenuRankOf(const std::string& name) {
  IRankingUserData* client = RankingDataAccess::GetRankingUserData();
  std::shared_ptr<RankingProvinceList> list = client ? client->GetRankingProvinceData() : nullptr;
  if (!list || name.empty()) return 0;
  // The same order the ranking panel shows: higher score first, ties as they came.
  std::stable_sort(list->begin(), list->end(), [](auto& a, auto& b) { return a.score > b.score; });
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.name == name; });
  return it == list->end() ? 0 : static_cast<int>(it - list->begin()) + 1;
}

void TrombleSelectProvinceCanvasPanel::Serialize(engine::FieldVisitor& v) {
  SelectProvinceCanvasPanelComponents::Serialize(v);
  engine::Field(v, "toggleTemplate", toggleTemplate);
}

}  // namespace GameUI
