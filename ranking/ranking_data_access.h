#pragma once
// The way every other part of the game reaches the rank-server client, the
// client's contract, and one province of the standings.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ranking/ranking_dictionary.h"

// One province of the standings; entries are matched by name.
struct RankingProvinceData {
  std::string name;
  int score = 0;
};
// The one shared province list: the client appends and updates, readers sort it in place.
using RankingProvinceList = std::vector<RankingProvinceData>;
using RankingStore = Orlen::RankingDictionary<std::string, std::any>;

class IRankingUserData {
 public:
  virtual ~IRankingUserData() = default;
  // Once per client: create the province list, publish it, pull the standings.
  virtual void Init() {}
  // Asks for the scores of all provinces and merges the reply into the list.
  virtual void TromblePullAllProvincesData() {}
  // Posts the points to the rank server and returns at once.
  virtual void AddScore(const std::string& uuid, const std::string& province, int addScore) = 0;
  // Marks the client logged in, logs in to the host platform, looks the player up.
  virtual void Login(const std::string& /*uuid*/, const std::string& /*nickName*/, const std::string& /*Province*/) {}
  // Registers the player at the rank server with score 0.
  virtual void ActiveUser(const std::string& /*uuid*/, const std::string& /*nickName*/,
                          const std::string& /*province*/) {}
  virtual bool IsLogin() const { return false; }
  // The observable store of rank data; none until the client has one.
  virtual RankingStore* Data() { return nullptr; }
  // The province list ("rankingList" holds the same object); none before Init.
  virtual std::shared_ptr<RankingProvinceList> GetRankingProvinceData() { return nullptr; }
};

class RankingDataAccess {
 public:
  RankingDataAccess() = delete;
  static constexpr const char* KEY_RankingList = "rankingList";

  // The rank-server client, made (and its standings pulled) on the first call
  // of a run and kept across scenes; none outside a running world. While a
  // stand-in is installed, the stand-in instead (none once its owner is gone).
  static IRankingUserData* GetRankingUserData();
  // Installs a stand-in client that reads as absent once `owner` is destroyed;
  // (nullptr, nullptr) goes back to the real client.
  static void SetRankingUserData(engine::Component* owner, IRankingUserData* client);
};
