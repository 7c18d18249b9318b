/*
 * Sorts the province standings by score and turns them into the numbered road and the player's tip
 * line. The list arrives two ways, read from the rank client in Start or handed to the listener
 * that Awake registers, and both end in Refresh. Refresh sorts first, then looks up the player's
 * rank, renumbers the buses and writes the tip, because each later step reads the sorted order.
 * The list is shared by pointer, so the sort also reorders it for others that hold it.
 */
#include "ranking/tromble_main_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/tromble_scene_loader.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/tromble_bus_node.h"
#include "ranking/tromble_camera_controller.h"
#include "screens/tromble_main_scene_panel.h"

std::string TrombleMainController::provinceName() const { return PlayerProfilePrefs::GetProvince(); }

std::shared_ptr<engine::Material> TrombleMainController::MaterialAt(const std::vector<std::string>& table,
                                                                    DanceSkinType type) {
  // A negative value turns into a huge size_t here, so the single comparison below also rejects
  // it.
  const auto i = static_cast<size_t>(type);
  if (i >= table.size()) return nullptr;
  return engine::Material::Load(table[i]);
}

const RankingProvinceData* TrombleMainController::TrombleSelectData(int id) const {
  // Ids count from 1: in a list of three, id 3 gives index 2, while 0 and 4 give none.
  if (!data || id < 1 || id > static_cast<int>(data->size())) return nullptr;
  return &(*data)[static_cast<size_t>(id - 1)];
}

// The position is a rank only if the list is already sorted. 0 means unranked: no province chosen,
// or a name the list lacks.
int TrombleMainController::RankOf(const RankingProvinceList& list, const std::string& name) {
  if (name.empty()) return 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i) + 1;
  return 0;
}

static void UpdateTip(int id) {
  if (GameUI::TrombleMainScenePanel* panel = GameUI::TrombleMainScenePanel::Panel()) panel->TrombleUpdateTipText(id);
}

void TrombleMainController::Refresh(std::shared_ptr<RankingProvinceList> list) {
  data = std::move(list);
  engine::Log::Infof("data.Count = {0}", data->size());
  // Equal scores keep the order they came in, so one set of standings always
  // gives one road (and one rank for the player).
  std::stable_sort(data->begin(), data->end(),
                   [](const RankingProvinceData& a, const RankingProvinceData& b) { return a.score > b.score; });
  // Must follow the sort: scores 10, 30, 20 become 30, 20, 10, so the province with 20 gets ID 2.
  ID = RankOf(*data, PlayerProfilePrefs::GetProvince());
  Init();
  UpdateTip(ID);
}

void TrombleMainController::Init() {
  TrombleRayCastController* recycler = rayCastController.get();
  TrombleBusNode* front = recycler ? recycler->PrevNode.get() : nullptr;
  if (!front) {
    engine::Log::Warning("TrombleMainController: no recycler bus to number the road from");
    return;
  }
  // Without a list the road is still numbered, with a count of 0.
  front->TrombleRefreshRank(0, data ? static_cast<int>(data->size()) : 0, true, true);
}

void TrombleMainController::TrombleRefreshData() {
  IRankingUserData* client = RankingDataAccess::GetRankingUserData();
  std::shared_ptr<RankingProvinceList> list = client ? client->GetRankingProvinceData() : nullptr;
  if (!list) {
    // Nothing is refreshed now; the pulled standings come in later through the listener.
    if (client) client->TromblePullAllProvincesData();
    engine::Log::Info("data = empty.");
    return;
  }
  Refresh(std::move(list));
}

void TrombleMainController::Init(const std::string& key, const std::any& Data) {
  // Standings published during a game are dropped here, so neither the road nor the tip changes.
  if (TrombleSceneLoader::TrombleIsGaming()) return;
  engine::Log::Info("更新数据" + key);
  if (key != RankingDataAccess::KEY_RankingList || !Data.has_value()) return;
  // The pointer form of any_cast gives null for another type instead of throwing, and the stored
  // type must match exactly.
  const auto* list = std::any_cast<std::shared_ptr<RankingProvinceList>>(&Data);
  if (!list || !*list) return;
  Refresh(*list);
}

void TrombleMainController::TrombleUpdateTip(const std::string& uid) {
  ID = data ? RankOf(*data, uid) : 0;
  engine::Log::Infof("TrombleUpdateTip: {} ID = {} of {}", uid, ID, data ? data->size() : 0);
  UpdateTip(ID);
}

void TrombleMainController::Awake() {
  IRankingUserData* client = RankingDataAccess::GetRankingUserData();
  RankingStore* store = client ? client->Data() : nullptr;
  if (!store) {
    engine::Log::Warning("TrombleMainController: no rank client; the road shows the boss convoy only");
    return;
  }
  store->StartListener([this](const std::string& key, const std::any& value) { Init(key, value); }, false,
                       &gameObject());
}

void TrombleMainController::Start() { TrombleRefreshData(); }

void TrombleMainController::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "skinMats", skinMats);
  engine::Field(v, "carMats", carMats);
  // Colours pass through the visitor as integers. When read, each is clamped to a valid colour, so
  // 9 becomes 5 and -1 becomes 0.
  std::vector<int> colours;
  for (DanceSkinType t : basicProvinceData) colours.push_back(static_cast<int>(t));
  engine::Field(v, "basicProvinceData", colours);
  if (v.reading()) {
    basicProvinceData.clear();
    for (int c : colours) basicProvinceData.push_back(static_cast<DanceSkinType>(std::clamp(c, 0, kDanceSkinCount - 1)));
  }
  engine::Field(v, "rayCastController", rayCastController);
}
