/*
 * Talks to the rank server and merges its replies into one list of standings, which is edited in
 * place and published again after a change. Points take a longer path: AddScore saves them first,
 * SendScore reports them, and only a successful reply subtracts what was sent. The in-flight flags
 * keep that order, holding reports back while another report, a player lookup or the registration
 * after it is under way. Whichever request ends the login releases the waiting points through
 * EndLogin. Replies are parsed without exceptions and checked for type before they change
 * anything.
 */
#include "ranking/tromble_ranking_uer_data_controller.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "foundation/dev_switch.h"
#include "foundation/game_services.h"
#include "platform/orlen_sdk.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/rank_server_settings.h"
#include "ranking/select_province_canvas_panel.h"

namespace {

using json = nlohmann::json;

constexpr size_t kLoggedReplyBytes = 256;

// The reply as a log line shows it: at most a few hundred bytes, never a cut character.
std::string Excerpt(const std::string& text) {
  if (text.size() <= kLoggedReplyBytes) return text;
  // Steps back over UTF-8 continuation bytes. If a three-byte character starts at byte 255, byte
  // 256 is a continuation byte, so the cut moves to 255 and the whole character is left out.
  size_t end = kLoggedReplyBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "...";
}

std::string Trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  size_t b = text.find_first_not_of(space);
  // Text of nothing but whitespace ends here, so the search from the back below always finds a
  // character.
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(space) - b + 1);
}

std::optional<json> ParseJson(const std::string& text) {
  // The last argument turns exceptions off; malformed text gives a discarded value instead, which
  // becomes none.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// A member that may be missing (keeps `out`) but, when present, must have the right type.
bool ReadString(const json& obj, const char* name, std::string& out) {
  auto it = obj.find(name);
  // An explicit null counts as missing: the read succeeds and the default stays.
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadInt(const json& obj, const char* name, int& out) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return true;
  // Numbers written with a fraction are refused, even 5.0.
  if (!it->is_number_integer()) return false;
  // Unsigned values are compared unsigned, because one above the int64_t range could turn negative
  // and slip past the limit. 3000000000 is refused here since it exceeds INT_MAX.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
  } else {
    auto v = it->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
  }
  return true;
}

// One member of the wrong type rejects the whole record, but an empty object is accepted with id
// 0, no name and score 0. Callers therefore check the name themselves.
std::optional<TrombleRankingUerDataController::Province> ProvinceOf(const json& j) {
  TrombleRankingUerDataController::Province p;
  if (!j.is_object() || !ReadInt(j, "id", p.id) || !ReadString(j, "name", p.name) ||
      !ReadInt(j, "totalScore", p.totalScore))
    return std::nullopt;
  return p;
}

std::optional<TrombleRankingUerDataController::User> UserOf(const json& j) {
  TrombleRankingUerDataController::User u;
  if (!j.is_object() || !ReadString(j, "uuid", u.uuid) || !ReadString(j, "nickName", u.nickName) ||
      !ReadInt(j, "score", u.score) || !ReadString(j, "province", u.province))
    return std::nullopt;
  return u;
}

bool IsPickerProvince(const std::string& name) {
  const auto& names = GameUI::TrombleSelectProvinceCanvasPanel::provinceNames;
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

ISaveStore& Store() { return GameServices::GetSaveStore(); }

}  // namespace

// ---- reading replies ----

std::optional<std::vector<TrombleRankingUerDataController::Province>> TrombleRankingUerDataController::ReadProvinces(
    const std::string& text) {
  auto j = ParseJson(text);
  if (!j || !j->is_array()) return std::nullopt;
  std::vector<Province> out;
  for (auto& e : *j) {
    auto p = ProvinceOf(e);
    // One bad entry rejects the whole reply, so the standings are never updated from part of a
    // broken list.
    if (!p) return std::nullopt;
    if (!p->name.empty()) out.push_back(std::move(*p));  // a nameless entry matches nothing
  }
  return out;
}

std::optional<TrombleRankingUerDataController::User> TrombleRankingUerDataController::ReadUser(
    const std::string& text) {
  auto j = ParseJson(text);
  if (!j) return std::nullopt;
  return UserOf(*j);
}

std::optional<TrombleRankingUerDataController::AddScoreResult> TrombleRankingUerDataController::ReadAddScoreResult(
    const std::string& text) {
  auto j = ParseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  AddScoreResult r;
  // A missing or null part keeps its defaults, and the empty name then tells
  // OnAddScoreResultCallBack that there is no province to add.
  if (auto it = j->find("user"); it != j->end() && !it->is_null()) {
    auto u = UserOf(*it);
    if (!u) return std::nullopt;
    r.user = std::move(*u);
  }
  if (auto it = j->find("province"); it != j->end() && !it->is_null()) {
    auto p = ProvinceOf(*it);
    if (!p) return std::nullopt;
    r.province = std::move(*p);
  }
  return r;
}

// Ask this before reading a record: a bare null is valid JSON but not an object, so the readers
// would report it as a broken reply.
bool TrombleRankingUerDataController::IsUnknownUser(const std::string& text) {
  std::string t = Trimmed(text);
  return t.empty() || t == "null";
}

// ---- the client ----

TrombleRankingUerDataController* TrombleRankingUerDataController::Instance() {
  static engine::Ref<TrombleRankingUerDataController> held;
  engine::World* world = engine::World::TryGet();
  if (!world) return nullptr;
  if (!held) {
    // A client already in the world is preferred over making a second one, which would have its
    // own list and flags.
    held = world->FindObjectOfType<TrombleRankingUerDataController>(true);
    if (!held) held = engine::GameObject::Create("RankingRequest")->AddComponent<TrombleRankingUerDataController>();
    engine::DontDestroyOnLoad(&held->gameObject());
  }
  TrombleRankingUerDataController* client = held.get();
  // Runs on every call; _isInit lets only the first one do the work.
  if (client) client->Init();
  return client;
}

std::optional<std::string> TrombleRankingUerDataController::Address(const char* path) {
  // Without an https rank server nothing is sent; the web requests say why, once.
  std::string url = RankServerSettings::Current().Url(path);
  if (!engine::WebRequests::Get().MaySend(url)) return std::nullopt;
  return url;
}

void TrombleRankingUerDataController::Init() {
  if (_isInit) return;
  _isInit = true;
  // The list exists and is stored under its key before the pull, so readers get an empty list
  // rather than none while the reply is on its way.
  _data = std::make_shared<RankingProvinceList>();
  _dict.Add(RankingDataAccess::KEY_RankingList, _data);
  TromblePullAllProvincesData();
}

// Stores the same pointer again after its contents changed; listeners receive the shared list, not
// a copy.
void TrombleRankingUerDataController::Publish() { _dict.Set(RankingDataAccess::KEY_RankingList, _data); }

void TrombleRankingUerDataController::TromblePullAllProvincesData() {
  auto url = Address("getScoreForAllProvinces");
  if (!url) return;
  GetRequest(*url, {}, [this](const engine::WebResponse& r) {
    engine::Log::Info("返回数据" + Excerpt(r.body));
    if (!r.success()) {
      engine::Log::Warning("RankingRequest: the standings were not fetched; the list stays as it was");
      return;
    }
    // A null body means there are no standings to take and is not an error. An empty array, by
    // contrast, goes on and publishes the unchanged list.
    if (Trimmed(r.body) == "null") return;
    auto provinces = ReadProvinces(r.body);
    if (!provinces) {
      engine::Log::Error("RankingRequest: the standings reply is not a list of provinces; ignored");
      return;
    }
    TrombleOnGetScoreForAllProvincesCallBack(*provinces);
  });
}

// Merges by name: a known province takes the new score, a new one goes to the end, and one absent
// from the reply keeps its old entry. The order is left to whoever shows the list.
void TrombleRankingUerDataController::TrombleOnGetScoreForAllProvincesCallBack(const std::vector<Province>& provinces) {
  engine::Log::Info("---->拿到的数据" + std::to_string(provinces.size()));
  if (!_data) return;
  for (const Province& p : provinces) {
    auto it = std::find_if(_data->begin(), _data->end(), [&](auto& e) { return e.name == p.name; });
    if (it != _data->end())
      it->score = p.totalScore;
    else
      _data->push_back(RankingProvinceData{p.name, p.totalScore});
  }
  Publish();
}

void TrombleRankingUerDataController::AddScore(const std::string& uuid, const std::string& province, int addScore) {
  // The points are kept until the server has taken them, so a failed report loses none.
  const long long total = std::clamp<long long>(static_cast<long long>(Store().GetInt(KEY_PendingScore, 0)) + addScore,
                                                0, INT_MAX);
  // Saved before any check below can return, so points that cannot go now are still counted. The
  // sum was made in long long and clamped, so it cannot overflow: 30 waiting plus 12 new saves and
  // reports 42.
  Store().SetInt(KEY_PendingScore, static_cast<int>(total));
  // The latest player and province replace the earlier ones, and all waiting points are reported
  // under them.
  _pendingUuid = uuid;
  _pendingProvince = province;
  // A report or login dropped by the transport (never answered) must not hold the points back for good.
  if (engine::WebRequests::Get().inFlight() == 0) _scoreInFlight = _loginInFlight = _registering = false;
  if (_scoreInFlight || _loginInFlight || total <= 0) return;  // they go with the report on its way, or after the login
  SendScore(uuid, province, static_cast<int>(total), true);
}

// With pending set, the points come from the saved count and are taken off it on success. Without
// it, the saved count and the in-flight flag are left alone.
void TrombleRankingUerDataController::SendScore(const std::string& uuid, const std::string& province, int points,
                                                bool pending) {
  auto url = Address("addScoreByUUID");
  if (!url) return;
  // Set only once there is an address; otherwise no reply would come to clear it.
  if (pending) _scoreInFlight = true;
  PostRequest(*url, {{"UUID", uuid}, {"addScore", std::to_string(points)}, {"Province", province}},
              [this, points, pending](const engine::WebResponse& r) {
                engine::Log::Info("返回数据" + Excerpt(r.body));
                // Cleared on failure too, so the next AddScore can try again with everything still
                // saved.
                if (pending) _scoreInFlight = false;
                if (!r.success()) {
                  if (pending)
                    engine::Log::Warningf("RankingRequest: the score was not reported; {} points wait for the next report",
                                          Store().GetInt(KEY_PendingScore, 0));
                  return;
                }
                int left = 0;
                if (pending) {
                  // Reads the count again instead of setting it to zero, because AddScore may have
                  // raised it meanwhile. If 42 were sent and 50 are saved now, 8 are left and go
                  // out in a follow-up report.
                  left = std::max(0, Store().GetInt(KEY_PendingScore, 0) - points);
                  Store().SetInt(KEY_PendingScore, left);
                }
                TakeScoreReply(r.body);
                // Points that came while this report was on its way.
                if (left > 0) SendScore(_pendingUuid, _pendingProvince, left, true);
              });
}

// Shared by the form and JSON reports. An empty or null reply gives none without an error line.
std::optional<TrombleRankingUerDataController::AddScoreResult> TrombleRankingUerDataController::TakeScoreReply(
    const std::string& text) {
  std::optional<AddScoreResult> result = ReadAddScoreResult(text);
  if (result)
    OnAddScoreResultCallBack(*result);
  else if (!IsUnknownUser(text))
    engine::Log::Error("RankingRequest: the score reply is not a score record; ignored");
  return result;
}

// Adds only a province the list does not have yet; the score of a listed one is not changed here.
void TrombleRankingUerDataController::OnAddScoreResultCallBack(const AddScoreResult& result) {
  const std::string& name = result.province.name;
  if (name.empty() || !_data) return;
  auto it = std::find_if(_data->begin(), _data->end(), [&](auto& e) { return e.name == name; });
  if (it != _data->end()) return;  // refreshed by the next pull of the standings
  _data->push_back(RankingProvinceData{name, result.province.totalScore});
  Publish();
}

void TrombleRankingUerDataController::Login(const std::string& uuid, const std::string& /*nickName*/,
                                            const std::string& /*Province*/) {
  // Set before any request goes out, so IsLogin tells that a login was asked for, not that the
  // server answered.
  _islogin = true;
  if (Orlen::CoreSDK* core = Orlen::SDK::CoreSDk()) core->Login(nullptr);
  if (uuid.empty()) return;
  auto url = Address("getUserByUUID");
  if (!url) return;
  // From here AddScore only saves points, until EndLogin clears the flag. It is set after the
  // address check because without a request nothing would clear it.
  _loginInFlight = true;
  GetRequest(*url, {{"UUID", uuid}}, [this](const engine::WebResponse& r) {
    engine::Log::Info("返回数据" + Excerpt(r.body));
    // Only a 2xx reply says anything about the player: an error reply must not re-register a known one.
    if (!r.success()) {
      engine::Log::Warning("RankingRequest: the player lookup failed; nothing changes");
    } else if (IsUnknownUser(r.body)) {
      OnLoginUserCallBack(std::nullopt);
    } else if (auto user = ReadUserReply(r.body)) {
      OnLoginUserCallBack(user);
    }
    // When the callback above has started a registration, its reply ends the login instead. If
    // nothing was sent, Register returned false and the login ends here.
    if (!_registering) EndLogin();
  });
}

std::optional<TrombleRankingUerDataController::User> TrombleRankingUerDataController::ReadUserReply(
    const std::string& text) {
  std::optional<User> user = ReadUser(text);
  if (!user) engine::Log::Error("RankingRequest: the player lookup reply is not a user record; ignored");
  return user;
}

void TrombleRankingUerDataController::EndLogin() {
  _loginInFlight = false;
  const int waiting = Store().GetInt(KEY_PendingScore, 0);
  // The player's id is kept in memory only. After a restart, saved points therefore wait for the
  // next AddScore, which names the player again.
  if (waiting > 0 && !_scoreInFlight && !_pendingUuid.empty()) SendScore(_pendingUuid, _pendingProvince, waiting, true);
}

// None means the server does not know the player, who is then registered from the stored profile.
// For a known player, the server's province only fills in an empty stored one.
void TrombleRankingUerDataController::OnLoginUserCallBack(const std::optional<User>& user) {
  if (!user) {
    engine::Log::Info("获取信息失败");
    _registering = Register(PlayerProfilePrefs::GetUUID(), PlayerProfilePrefs::GetNickName(),
                            PlayerProfilePrefs::GetProvince());
    return;
  }
  // A province already chosen on this device wins over the server's.
  if (!PlayerProfilePrefs::GetProvince().empty() || user->province.empty()) return;
  // Only names the province picker offers may be stored, so a strange server value cannot become
  // the player's province.
  if (!IsPickerProvince(user->province)) {
    engine::Log::Warning("RankingRequest: the server's province for the player is not one of the provinces; not stored");
    return;
  }
  PlayerProfilePrefs::SetProvince(user->province);
}

void TrombleRankingUerDataController::ActiveUser(const std::string& uuid, const std::string& nickName,
                                                 const std::string& province) {
  Register(uuid, nickName, province);
}

bool TrombleRankingUerDataController::Register(const std::string& uuid, const std::string& nickName,
                                               const std::string& province) {
  if (uuid.empty()) return false;
  auto url = Address("addUser");
  if (!url) return false;
  PostRequest(*url, {{"UUID", uuid}, {"NickName", nickName}, {"Score", "0"}, {"Province", province}},
              [this](const engine::WebResponse& r) {
                engine::Log::Info("返回数据" + Excerpt(r.body));
                if (r.success()) engine::Log::Info("拉取数据成功");
                // Reached after a failed registration as well, so the waiting points are not held
                // back by it. The flag marks a registration started by a login, which must now be
                // ended.
                if (_registering) {
                  _registering = false;
                  EndLogin();
                }
              });
  return true;
}

// ---- the JSON forms ----

std::string TrombleRankingUerDataController::ToJson(const UserRequest& body) {
  return json{{"gameName", body.gameName}, {"uuid", body.uuid}, {"nickName", body.nickName}, {"province", body.province}}
      .dump();
}

// The points stay a number here, while the form report sends them as text.
std::string TrombleRankingUerDataController::ToJson(const AddScoreRequest& body) {
  return json{{"gameName", body.gameName}, {"uuid", body.uuid}, {"province", body.province}, {"addScore", body.addScore}}
      .dump();
}

void TrombleRankingUerDataController::ActiveUserJson(const UserRequest& body, std::function<void(bool)> complete) {
  auto url = Address("wx/active");
  if (!url) return;
  PostJsonRequest(*url, ToJson(body), [complete = std::move(complete)](const engine::WebResponse& r) {
    engine::Log::Info("返回数据" + Excerpt(r.body));
    if (r.success()) engine::Log::Info("拉取数据成功");
    if (complete) complete(r.success());
  });
}

void TrombleRankingUerDataController::GetUserByUUIDJson(const UserRequest& body,
                                                        std::function<void(std::optional<User>)> complete) {
  auto url = Address("wx/getUserByUUID");
  if (!url) return;
  // The callback keeps only the completion, not the client, since the helpers it uses need no
  // object.
  PostJsonRequest(*url, ToJson(body), [complete = std::move(complete)](const engine::WebResponse& r) {
    engine::Log::Info("返回数据" + Excerpt(r.body));
    std::optional<User> user;
    // An unknown player gives none without an error, just like a failed request; the completion
    // cannot tell them apart.
    if (r.success() && !IsUnknownUser(r.body)) user = ReadUserReply(r.body);
    if (complete) complete(std::move(user));
  });
}

// The reply goes through TakeScoreReply, so a province new to the standings is added and
// published. The saved points are not touched, whatever the outcome.
void TrombleRankingUerDataController::AddScoreByUUIDJson(const AddScoreRequest& body,
                                                         std::function<void(std::optional<AddScoreResult>)> complete) {
  auto url = Address("wx/addScoreByUUID");
  if (!url) return;
  PostJsonRequest(*url, ToJson(body), [this, complete = std::move(complete)](const engine::WebResponse& r) {
    engine::Log::Info("返回数据" + Excerpt(r.body));
    std::optional<AddScoreResult> result;
    if (r.success()) result = TakeScoreReply(r.body);
    if (complete) complete(std::move(result));
  });
}

void TrombleRankingUerDataController::Update() {
  // These post to the live rank server under a test id: never in a player's build.
  if (!DevSwitch::enabled) return;
  const engine::Input& input = engine::Input::Get();
  if (input.GetKeyDown(engine::KeyCode::K))
    Login("test_1", PlayerProfilePrefs::GetNickName(), PlayerProfilePrefs::GetProvince());
  // Sent as not pending, so these test points neither use up nor add to the player's saved count.
  if (input.GetKeyDown(engine::KeyCode::L)) SendScore("test_1", "上海", 12, false);
  if (input.GetKeyDown(engine::KeyCode::I)) ActiveUser("test_1", "里哦", "江西");
}
