#pragma once
// The single client of the rank server: it keeps the standings of all
// provinces in one list, publishes it under "rankingList", registers and
// looks up the player, and reports the points of every level passed.
//
// Only a 2xx reply is read; any other outcome (no connection, a time-out,
// an HTTP error status) is a failure that changes nothing. Points of a report
// that fails wait in a saved count and go with the next report that succeeds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/net/web.h"
#include "ranking/ranking_data_access.h"
#include "ranking/web_request_controller.h"

class TrombleRankingUerDataController : public WebRequestController, public IRankingUserData {
 public:
  // The points not yet accepted by the rank server.
  static constexpr const char* KEY_PendingScore = "RANK_PENDING_SCORE";

  // The game's name at the rank server; the JSON requests carry it.
  static constexpr const char* gameName = "clbus";

  // One province of the standings, as the rank server writes it.
  struct Province {
    int id = 0;
    std::string name;
    int totalScore = 0;
  };
  struct User {
    std::string uuid;
    std::string nickName;
    int score = 0;
    std::string province;
  };
  struct AddScoreResult {
    User user;
    Province province;
  };
  // Bodies of the JSON requests.
  struct AddScoreRequest {
    std::string gameName = TrombleRankingUerDataController::gameName;
    std::string uuid;
    std::string province;
    int addScore = 0;
  };
  struct UserRequest {
    std::string gameName = TrombleRankingUerDataController::gameName;
    std::string uuid;
    std::string nickName;
    std::string province;
  };

  // The live client, found or made (object "RankingRequest", kept across
  // scenes) and initialised; none outside a running world.
  static TrombleRankingUerDataController* Instance();

  void Init() override;
  void TromblePullAllProvincesData() override;
  void AddScore(const std::string& uuid, const std::string& province, int addScore) override;
  void Login(const std::string& uuid, const std::string& nickName, const std::string& Province) override;
  void ActiveUser(const std::string& uuid, const std::string& nickName, const std::string& province) override;
  bool IsLogin() const override { return _islogin; }
  RankingStore* Data() override { return &_dict; }
  std::shared_ptr<RankingProvinceList> GetRankingProvinceData() override { return _data; }

  // The JSON forms of registering, looking up and reporting ("wx/..."): each
  // completion gets what its form or GET twin reads from a 2xx reply (false
  // or none otherwise); the list and the saved points are left alone.
  void ActiveUserJson(const UserRequest& body, std::function<void(bool)> complete);
  void GetUserByUUIDJson(const UserRequest& body, std::function<void(std::optional<User>)> complete);
  void AddScoreByUUIDJson(const AddScoreRequest& body, std::function<void(std::optional<AddScoreResult>)> complete);
  static std::string ToJson(const UserRequest& body);
  static std::string ToJson(const AddScoreRequest& body);

  // The developer keys K, L and I (only with the developer switch on).
  void Update() override;

  // Reply readers: none when the text is not the record (wrong shape or member types).
  static std::optional<std::vector<Province>> ReadProvinces(const std::string& text);
  static std::optional<User> ReadUser(const std::string& text);
  static std::optional<AddScoreResult> ReadAddScoreResult(const std::string& text);
  // Whether a 2xx reply of the player lookup says the server knows no such player.
  static bool IsUnknownUser(const std::string& text);

 private:
  // The address of a path below the rank server; none (said once) without a usable server.
  std::optional<std::string> Address(const char* path);
  void SendScore(const std::string& uuid, const std::string& province, int points, bool pending);
  // Registers the player; false when nothing was sent.
  bool Register(const std::string& uuid, const std::string& nickName, const std::string& province);
  // The login's lookup (and registration) has ended: waiting points go now.
  void EndLogin();
  void TrombleOnGetScoreForAllProvincesCallBack(const std::vector<Province>& provinces);
  void OnAddScoreResultCallBack(const AddScoreResult& result);
  // A 2xx score reply: its record taken into the standings, or an error said
  // unless it names an unknown player.
  std::optional<AddScoreResult> TakeScoreReply(const std::string& text);
  // A 2xx player lookup reply that does not name an unknown player: its
  // record, or none with an error said.
  static std::optional<User> ReadUserReply(const std::string& text);
  void OnLoginUserCallBack(const std::optional<User>& user);
  void Publish();

  RankingStore _dict;
  std::shared_ptr<RankingProvinceList> _data;
  bool _isInit = false;
  bool _islogin = false;
  bool _scoreInFlight = false;
  // A lookup or the registration after it is on its way: score reports wait
  // for it, so the server knows the player before the first point arrives.
  bool _loginInFlight = false;
  bool _registering = false;  // the registration that follows the lookup is on its way
  std::string _pendingUuid, _pendingProvince;  // where waiting points go once a report is sent
};
