#pragma once
// The way every other part of the game reaches the rank-server client.
//
// For now only what the level save and the scene loader need: the client
// contract's AddScore and store, and an accessor that gives the installed
// client, or none while no client exists.
#include <any>
#include <string>

#include "engine/object.h"
#include "ranking/ranking_dictionary.h"

class IRankingUserData {
 public:
  virtual ~IRankingUserData() = default;
  // Posts the points to the rank server and returns at once.
  virtual void AddScore(const std::string& uuid, const std::string& province, int addScore) = 0;
  // Registers the player at the rank server with score 0 and returns at once;
  // does nothing when uuid is empty.
  virtual void ActiveUser(const std::string& uuid, const std::string& nickName, const std::string& province) {}
  // The observable store of rank data; none until the client has one.
  virtual Orlen::RankingDictionary<std::string, std::any>* Data() { return nullptr; }
};

class RankingDataAccess {
 public:
  RankingDataAccess() = delete;
  static constexpr const char* KEY_RankingList = "rankingList";

  // The rank-server client; none while no client is installed (callers skip the call then).
  static IRankingUserData* GetRankingUserData();
  // The client component installs itself; it reads as absent once `owner` is destroyed.
  static void SetRankingUserData(engine::Component* owner, IRankingUserData* client);
};
