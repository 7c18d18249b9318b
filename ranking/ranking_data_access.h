#pragma once
// The way every other part of the game reaches the rank-server client.
//
// For now only what the level save needs: the client contract's AddScore and
// an accessor that gives the installed client, or none while no client exists.
#include <string>

#include "engine/object.h"

class IRankingUserData {
 public:
  virtual ~IRankingUserData() = default;
  // Posts the points to the rank server and returns at once.
  virtual void AddScore(const std::string& uuid, const std::string& province, int addScore) = 0;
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
