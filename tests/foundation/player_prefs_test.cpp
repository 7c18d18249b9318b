/*
 * Checks the saved progress and profile values from both sides: through their accessors and as raw
 * entries in the save store, so that the key and stored form are pinned as well as the result. The
 * first tests cover defaults, restarts and stored values that are out of range or of the wrong
 * kind, some of them planted by editing the SQLite file directly. The later ones put recording
 * fakes behind the rank server and the platform's rank list, then follow what SetLevel sends to
 * each before or besides storing the level.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "collection/tromble_gashapon_machine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_services.h"
#include "foundation/player_progress_prefs.h"
#include "platform/orlen_sdk.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"
#include "temp_data_world.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public TempDataWorld {
 protected:
  // Asked for at each call, so no test holds a store reference across Reopen().
  ISaveStore& store() { return GameServices::GetSaveStore(); }
};

TEST_F(PlayerPrefsTest, NothingSavedGivesTheDefaults) {
  EXPECT_EQ(PlayerProgressPrefs::GetLevel(), 1);
  EXPECT_EQ(PlayerProgressPrefs::GetPassedLevelCount(), 0);
  EXPECT_EQ(PlayerProgressPrefs::GetBossLevel(), 0);
  EXPECT_EQ(PlayerProgressPrefs::GetUsedSkin(), 0);
  EXPECT_EQ(PlayerProgressPrefs::IsSkinOwned(3), 0);
  EXPECT_FALSE(PlayerProgressPrefs::IsBossBeaten());
  EXPECT_TRUE(PlayerProgressPrefs::IsGuidancePending());
  EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "");
  EXPECT_EQ(PlayerProfilePrefs::GetNickName(), "用户001");
  EXPECT_EQ(PlayerProfilePrefs::GetProvince(), "");
  // HasKey tells an absent key from one that holds its default, which the getters above cannot do.
  for (const char* key : {"LevelInfo", "BOSS_LEVEL", "SkinInfo", "SkinInfo3", "BossInfo", "IS_HAVE_GUIDANCE",
                          "UUID_USER", "NICK_NAME", "PROVINCE_USER"})
    EXPECT_FALSE(store().HasKey(key)) << key << ": a read never writes its default";
}

// Each accessor writes its own key, and the value is read back after a restart.
TEST_F(PlayerPrefsTest, EveryAccessorWritesItsKeyAndSurvivesARestart) {
  // The raw integer is checked right after the write, and readsBack runs only after the store was
  // reopened.
  struct Case {
    const char* key;
    std::function<void()> write;
    int stored;
    std::function<bool()> readsBack;
  };
  // The skin keys are close to each other: "SkinInfo" holds the skin in use, and a number appended
  // to it marks that skin as owned. The rows therefore also check the neighbour, so that using
  // skin 4 does not own it and owning 12 does not own 1.
  const Case cases[] = {
      {"LevelInfo", [] { PlayerProgressPrefs::SetLevel(1); }, 1,
       [] { return PlayerProgressPrefs::GetLevel() == 1 && PlayerProgressPrefs::GetPassedLevelCount() == 0; }},
      {"BOSS_LEVEL", [] { PlayerProgressPrefs::SetBossLevel(10); }, 10,
       [] { return PlayerProgressPrefs::GetBossLevel() == 10; }},
      {"SkinInfo", [] { PlayerProgressPrefs::SetUsedSkin(4); }, 4,
       [] { return PlayerProgressPrefs::GetUsedSkin() == 4 && PlayerProgressPrefs::IsSkinOwned(4) == 0; }},
      {"SkinInfo3", [] { PlayerProgressPrefs::SetSkinOwned(3); }, 1,
       [] { return PlayerProgressPrefs::IsSkinOwned(3) == 1 && PlayerProgressPrefs::GetUsedSkin() == 0; }},
      {"SkinInfo12", [] { PlayerProgressPrefs::SetSkinOwned(12); }, 1,
       [] { return PlayerProgressPrefs::IsSkinOwned(12) == 1 && PlayerProgressPrefs::IsSkinOwned(1) == 0; }},
      {"BossInfo", [] { PlayerProgressPrefs::SetBossBeaten(); }, 1, [] { return PlayerProgressPrefs::IsBossBeaten(); }},
      {"IS_HAVE_GUIDANCE", [] { PlayerProgressPrefs::SetGuidancePending(false); }, 0,
       [] { return !PlayerProgressPrefs::IsGuidancePending(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Rows must not see each other's values. The SkinInfo3 row expects the used skin to be 0, but
    // would find the 4 that the SkinInfo row left behind.
    store().DeleteAll();
    c.write();
    // No row stores -99, so a key that was never written cannot pass as a match.
    EXPECT_EQ(store().GetInt(c.key, -99), c.stored);
    Reopen();
    EXPECT_TRUE(c.readsBack());
  }

  // The table covers only false. Reading true back would prove nothing, since an absent key also
  // reads as pending, so the raw 1 is checked instead.
  store().DeleteAll();
  PlayerProgressPrefs::SetGuidancePending(true);
  EXPECT_EQ(store().GetInt("IS_HAVE_GUIDANCE", -99), 1);
}

// A tampered save is read into range, with a line, and the next save does not wrap.
TEST_F(PlayerPrefsTest, TamperedNumbersAreReadIntoTheirRange) {
  struct Case {
    const char* key;
    int stored;
    std::function<int()> read;
    int want;
  };
  const int top = PlayerProgressPrefs::kMaxLevel;
  // Both ends of int are tried for the level, whose range starts at 1, and for the boss level,
  // whose range starts at 0. A stored level of 0 counts as level 1, which makes the passed count 0
  // and not -1.
  const Case cases[] = {
      {"LevelInfo", INT_MAX, [] { return PlayerProgressPrefs::GetLevel(); }, top},
      {"LevelInfo", INT_MIN, [] { return PlayerProgressPrefs::GetLevel(); }, 1},
      {"LevelInfo", 0, [] { return PlayerProgressPrefs::GetPassedLevelCount(); }, 0},
      {"BOSS_LEVEL", INT_MIN, [] { return PlayerProgressPrefs::GetBossLevel(); }, 0},
      {"BOSS_LEVEL", INT_MAX, [] { return PlayerProgressPrefs::GetBossLevel(); }, top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    store().SetInt(c.key, c.stored);
    LogCapture log;
    EXPECT_EQ(c.read(), c.want);
    // The line must name both the key and the bad number, and come exactly once for the single
    // read.
    EXPECT_EQ(log.Count(std::string("saved \"") + c.key + "\" " + std::to_string(c.stored) + " is outside"), 1);
  }
  // The level after the top one is still the top one, never INT_MIN.
  store().SetInt("LevelInfo", INT_MAX);
  // GetLevel has already brought INT_MAX down to the top level, so adding 1 cannot overflow, and
  // SetLevel brings the sum down to the top again.
  PlayerProgressPrefs::SetLevel(PlayerProgressPrefs::GetLevel() + 1);
  EXPECT_EQ(store().GetInt("LevelInfo", 0), top);
}

// Values changed outside the game: a number past 32 bits is clamped into the
// key's range, anything but an integer reads as the default; each gives one
// line from the store however often it is read (and a clamp its own).
TEST_F(PlayerPrefsTest, ValuesOfTheWrongSizeOrKindAreReadSafelyWithALine) {
  struct Case {
    const char* key;
    const char* set;    // SQL that changes the stored row
    std::function<int()> read;
    int want;
    const char* line;   // the store's warning
    int clampLines;     // ClampSaved's, into the key's range
  };
  // The first three rows pass two limits: the store cuts the number to 32 bits, then the accessor
  // cuts it to the key's own range. The others end at the default without a clamp, even the text
  // '12' that looks like a number. The last row leaves the value alone and changes the kind
  // column.
  const Case cases[] = {
      {"LevelInfo", "value = 9999999999999", [] { return PlayerProgressPrefs::GetLevel(); }, PlayerProgressPrefs::kMaxLevel,
       "\"LevelInfo\" 9999999999999 is outside 32 bits; read as 2147483647", 1},
      {"GASHAPON_COIN", "value = 99999999999", [] { return TrombleGashaponMachine::Coin(); }, engine::kMaxSavedCount,
       "\"GASHAPON_COIN\" 99999999999 is outside 32 bits; read as 2147483647", 1},
      {"BOSS_LEVEL", "value = -99999999999", [] { return PlayerProgressPrefs::GetBossLevel(); }, 0,
       "\"BOSS_LEVEL\" -99999999999 is outside 32 bits; read as -2147483648", 1},
      {"LevelInfo", "value = '12'", [] { return PlayerProgressPrefs::GetLevel(); }, 1,
       "\"LevelInfo\" holds text where an integer belongs; read as the default 1", 0},
      {"GASHAPON_COIN", "value = x'0c'", [] { return TrombleGashaponMachine::Coin(); }, 0,
       "\"GASHAPON_COIN\" holds a blob where an integer belongs; read as the default 0", 0},
      {"LevelInfo", "value = NULL", [] { return PlayerProgressPrefs::GetLevel(); }, 1,
       "\"LevelInfo\" holds NULL where an integer belongs; read as the default 1", 0},
      {"SkinInfo", "value = 2.5", [] { return PlayerProgressPrefs::GetUsedSkin(); }, 0,
       "\"SkinInfo\" holds a real number where an integer belongs; read as the default 0", 0},
      {"LevelInfo", "kind = 7", [] { return PlayerProgressPrefs::GetLevel(); }, 1,
       "\"LevelInfo\" has a value type the store does not know (7); read as the default", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.set);
    // The row has to exist before the edit, because an UPDATE that matches no row still returns
    // SQLITE_OK and would leave the case testing nothing.
    store().SetInt(c.key, 3);  // not the default
    {
      // Another program edits the file while the game runs.
      sqlite3* db = nullptr;
      // A second connection to the same file bypasses the store, which therefore gets no notice of
      // the change.
      ASSERT_EQ(sqlite3_open((dataDir() + "/" + PreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
      const std::string sql = fmt::format("UPDATE prefs SET {} WHERE key = '{}'", c.set, c.key);
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    LogCapture log;
    EXPECT_EQ(c.read(), c.want);
    // The second read shows that the store does not repeat its line for the same value.
    EXPECT_EQ(c.read(), c.want);
    int warnings = 0;
    for (const LogLine& l : log.lines()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(log.Count(std::string("PreferenceStore: saved ") + c.line), 1);
    // For 9999999999999 that is 1 line from the store and 2 from the clamp, 3 in all. For the text
    // '12' it is 1, since the default is already in range.
    EXPECT_EQ(warnings, 1 + 2 * c.clampLines) << "the clamp warns at each read";
  }
}

TEST_F(PlayerPrefsTest, FlagsReadOnlyOneAsSet) {
  // Flags are compared with 1 and not with zero, so 2 reads as false for both, although guidance
  // is pending by default.
  store().SetInt("BossInfo", 2);
  store().SetInt("IS_HAVE_GUIDANCE", 2);
  EXPECT_FALSE(PlayerProgressPrefs::IsBossBeaten());
  EXPECT_FALSE(PlayerProgressPrefs::IsGuidancePending());
  store().SetInt("SkinInfo5", 7);
  EXPECT_EQ(PlayerProgressPrefs::IsSkinOwned(5), 7) << "the stored integer itself";
}

TEST_F(PlayerPrefsTest, ProfileTextsAreKeptApartAndSurviveARestart) {
  PlayerProfilePrefs::SetUUID("user-42");
  PlayerProfilePrefs::SetProvince("江西");
  EXPECT_EQ(store().GetString("UUID_USER", ""), "user-42");
  EXPECT_EQ(store().GetString("PROVINCE_USER", ""), "江西");
  Reopen();
  EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "user-42");
  EXPECT_EQ(PlayerProfilePrefs::GetProvince(), "江西");
  EXPECT_EQ(PlayerProfilePrefs::GetNickName(), "用户001");
  // Clearing one text must leave the other one in place.
  PlayerProfilePrefs::SetProvince("");
  EXPECT_EQ(PlayerProfilePrefs::GetProvince(), "");
  EXPECT_EQ(PlayerProfilePrefs::GetUUID(), "user-42");
}

// ---- saving a level: the rank server and the platform's rank list ----

struct RankCall {
  std::string uuid, province;
  int score;
  // Lets EXPECT_EQ compare whole lists of calls, which checks their number and order too.
  bool operator==(const RankCall&) const = default;
};

struct FakeRankClient : Behaviour, IRankingUserData {
  std::vector<RankCall> calls;
  void AddScore(const std::string& uuid, const std::string& province, int addScore) override {
    calls.push_back({uuid, province, addScore});
  }
};

struct FakeRankList : Behaviour, Orlen::IRankingListSDK {
  std::vector<std::string> values;
  void SetImRankData(int dataType, std::string value, int priority, std::string extra,
                     std::function<void(bool, std::string)> action) override {
    // These checks run inside the fake, so each test that reports a level also pins the fixed
    // arguments. Only the value varies, and it is recorded.
    EXPECT_EQ(dataType, 0);
    EXPECT_EQ(priority, 1);
    EXPECT_EQ(extra, "");
    EXPECT_FALSE(action);
    values.push_back(value);
  }
  void GetImRankList(std::string, int, std::string, std::string, std::string,
                     std::function<void(bool, std::string)>) override {}
  bool IsTikTokPlatform() override { return false; }
};

// Installs a rank list behind the facade, as the platform does when it starts.
struct TestFacade : Orlen::SDK {
  // Deriving from SDK lets this function name rankingList_, which has to be filled for
  // SDK::RankingList() to return the fake.
  static void InstallRankingList(FakeRankList* r) { rankingList_.Set(r, r); }
};

class SetLevelTest : public PlayerPrefsTest {
 protected:
  void SetUp() override {
    PlayerPrefsTest::SetUp();
    // Both fakes sit on one object, so destroying it takes away the rank server and the rank list
    // together.
    GameObject* go = GameObject::Create("Services");
    client = go->AddComponent<FakeRankClient>();
    rankList = go->AddComponent<FakeRankList>();
    RankingDataAccess::SetRankingUserData(client, client);
    TestFacade::InstallRankingList(rankList);
  }
  FakeRankClient* client = nullptr;
  FakeRankList* rankList = nullptr;
};

TEST_F(SetLevelTest, LevelOneOnlyStoresTheLevel) {
  // The user id and province are set, so it is the level alone that keeps both fakes silent.
  PlayerProfilePrefs::SetUUID("user-42");
  PlayerProfilePrefs::SetProvince("江西");
  PlayerProgressPrefs::SetLevel(1);
  EXPECT_EQ(store().GetInt("LevelInfo", -1), 1);
  EXPECT_TRUE(client->calls.empty());
  EXPECT_TRUE(rankList->values.empty());
}

TEST_F(SetLevelTest, AboveOneScoresTheProvinceAndReportsTheLevelStoredBefore) {
  PlayerProfilePrefs::SetUUID("user-42");
  PlayerProfilePrefs::SetProvince("江西");
  // The rank list gets the level that was stored before the call, as text: with 4 stored,
  // SetLevel(5) sends "4". Reading the old level after storing the new one would send "5". The
  // rank server gets 1, a single point and not the level.
  store().SetInt("LevelInfo", 4);
  PlayerProgressPrefs::SetLevel(5);
  EXPECT_EQ(client->calls, (std::vector<RankCall>{{"user-42", "江西", 1}}));
  EXPECT_EQ(rankList->values, (std::vector<std::string>{"4"}));
  EXPECT_EQ(PlayerProgressPrefs::GetLevel(), 5);
}

TEST_F(SetLevelTest, NoRankServerCallWithoutBothUserIdAndProvince) {
  // The rank list does not depend on the profile, so it still gets its value in each of these
  // rows.
  const std::pair<const char*, const char*> profiles[] = {{"user-42", ""}, {"", "江西"}, {"", ""}};
  for (auto [uuid, province] : profiles) {
    SCOPED_TRACE(std::string(uuid) + "/" + province);
    store().DeleteAll();
    // The recorded values are emptied for each row, while the server's calls are left to pile up,
    // since they must stay empty throughout.
    rankList->values.clear();
    PlayerProfilePrefs::SetUUID(uuid);
    PlayerProfilePrefs::SetProvince(province);
    PlayerProgressPrefs::SetLevel(2);
    EXPECT_TRUE(client->calls.empty());
    // Nothing is stored after DeleteAll, so the level before this one reads as its default, 1.
    EXPECT_EQ(rankList->values, (std::vector<std::string>{"1"}));
    EXPECT_EQ(PlayerProgressPrefs::GetLevel(), 2);
  }
}

TEST_F(SetLevelTest, WithoutAClientOrAFacadeTheLevelIsStillSaved) {
  PlayerProfilePrefs::SetUUID("user-42");
  PlayerProfilePrefs::SetProvince("江西");
  // The fakes are destroyed without being unregistered. Both lookups must notice this and give
  // null, not a pointer to a dead object.
  DestroyImmediate(&client->gameObject());
  EXPECT_EQ(RankingDataAccess::GetRankingUserData(), nullptr);
  EXPECT_EQ(Orlen::SDK::RankingList(), nullptr);
  // Level 3 with a full profile would go to both services, so this call meets both nulls and must
  // still reach the store.
  PlayerProgressPrefs::SetLevel(3);
  EXPECT_EQ(PlayerProgressPrefs::GetLevel(), 3);
}

}  // namespace
