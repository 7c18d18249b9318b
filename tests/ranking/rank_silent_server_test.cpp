// The rank-server client over the real transport against a server that
// takes requests and never answers.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "foundation/game_services.h"
#include "platform/network_fixture.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"
#include "ranking/tromble_ranking_uer_data_controller.h"

namespace {

class RankSilentServerTest : public platform_test::NetworkWorld {};

TEST_F(RankSilentServerTest, EveryRequestEndsWithinItsTimeOutAsAFailure) {
  engine::Log::SetConsole(false);
  server.Reply({.path = "/", .mode = "silent"});  // the time-out is 1 s (the fixture's)
  RankingDataAccess::SetRankingUserData(nullptr, nullptr);
  PlayerProfilePrefs::SetUUID("u1");
  PlayerProfilePrefs::SetProvince("江西");
  IRankingUserData* c = RankingDataAccess::GetRankingUserData();  // pulls the standings
  ASSERT_NE(c, nullptr);
  c->Login("u1", "n", "江西");
  c->AddScore("u1", "江西", 1);  // sent once the lookup has ended
  ASSERT_TRUE(StepUntil([&] { return web().inFlight() == 0 && log.Count("addScoreByUUID: timed out") == 1; }));
  EXPECT_EQ(log.Count("getScoreForAllProvinces: timed out"), 1);
  EXPECT_EQ(log.Count("getUserByUUID: timed out"), 1);
  for (auto& r : server.Requests()) EXPECT_NE(r.path(), "/tarnwick2/addUser");  // a time-out is no "unknown player"
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(GameServices::GetSaveStore().GetInt(TrombleRankingUerDataController::KEY_PendingScore, 0), 1);
  EXPECT_EQ(PlayerProfilePrefs::GetProvince(), "江西");
}

}  // namespace
