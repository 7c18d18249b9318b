/*
 * Reads and writes the player's progress through the save store, limiting the two level numbers
 * when they are read. Storing a new level is more than a write: it first reports a point for the
 * player's province and the old level to the platform's rank list, and remembers that point in
 * memory so a later query can name the province. The remembered point does not outlive the
 * process.
 */
#include "foundation/player_progress_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/prefs/prefs.h"
#include "foundation/game_services.h"
#include "platform/orlen_sdk.h"
#include "ranking/player_profile_prefs.h"
#include "ranking/ranking_data_access.h"

namespace {

constexpr const char* kLevel = "LevelInfo";
constexpr const char* kBossLevel = "BOSS_LEVEL";
constexpr const char* kUsedSkin = "SkinInfo";
constexpr const char* kBossBeaten = "BossInfo";
constexpr const char* kGuidance = "IS_HAVE_GUIDANCE";

// The owned-skin keys share the in-use key's prefix: "SkinInfo3" is skin 3.
std::string SkinOwnedKey(int id) { return fmt::format("SkinInfo{0}", id); }

ISaveStore& Store() { return GameServices::GetSaveStore(); }

// The last point reported for a passed level, kept for the dialog that follows.
struct ScoredPoint {
  int level = 0;
  std::string province;
};
ScoredPoint& LastPoint() {
  static ScoredPoint point;
  return point;
}

// The limits apply to the value after the default is filled in, so the default has to lie between
// lo and kMaxLevel as well.
int Read(const char* key, int defaultValue, int lo) {
  return engine::ClampSaved(key, Store().GetInt(key, defaultValue), lo, PlayerProgressPrefs::kMaxLevel);
}

}  // namespace

int PlayerProgressPrefs::GetLevel() { return Read(kLevel, 1, 1); }

void PlayerProgressPrefs::SetLevel(int level) {
  // Level 1 or below means nothing has been passed, so both reports are skipped and only the write
  // at the end happens.
  if (level > 1) {
    std::string uuid = PlayerProfilePrefs::GetUUID();
    std::string province = PlayerProfilePrefs::GetProvince();
    // Cleared before the checks, so when the id, the province or the ranking client is missing, no
    // earlier point is left to be taken for this one.
    LastPoint() = {};
    if (!uuid.empty() && !province.empty())
      if (IRankingUserData* client = RankingDataAccess::GetRankingUserData()) {
        client->AddScore(uuid, province, 1);
        // The level just passed is one below the new one: SetLevel(6) remembers the point under
        // level 5, and ProvinceScoredFor(5) then returns the province.
        LastPoint() = {level - 1, province};
      }
    // The caller saves the stored level + 1, so this is the count of levels passed.
    if (Orlen::IRankingListSDK* rank = Orlen::SDK::RankingList())
      rank->SetImRankData(0, std::to_string(GetLevel()), 1, std::string(), nullptr);
  }
  // This write has to stay after the rank report, which reads the stored level through GetLevel().
  // Going from 5 to 6, the report sends "5"; with the write first it would send "6".
  Store().SetInt(kLevel, std::clamp(level, 1, kMaxLevel));
}

int PlayerProgressPrefs::GetPassedLevelCount() { return GetLevel() - 1; }

std::string PlayerProgressPrefs::ProvinceScoredFor(int level) {
  return LastPoint().level == level ? LastPoint().province : std::string();
}

int PlayerProgressPrefs::GetBossLevel() { return Read(kBossLevel, 0, 0); }
// Stored as given; the range 0..kMaxLevel is applied when GetBossLevel reads it back.
void PlayerProgressPrefs::SetBossLevel(int value) { Store().SetInt(kBossLevel, value); }

int PlayerProgressPrefs::GetUsedSkin() { return Store().GetInt(kUsedSkin, 0); }
void PlayerProgressPrefs::SetUsedSkin(int id) { Store().SetInt(kUsedSkin, id); }
int PlayerProgressPrefs::IsSkinOwned(int id) { return Store().GetInt(SkinOwnedKey(id), 0); }
void PlayerProgressPrefs::SetSkinOwned(int id) { Store().SetInt(SkinOwnedKey(id), 1); }

bool PlayerProgressPrefs::IsBossBeaten() { return Store().GetInt(kBossBeaten, 0) == 1; }
void PlayerProgressPrefs::SetBossBeaten() { Store().SetInt(kBossBeaten, 1); }

// The default of 1 makes a fresh save start with the tutorial pending.
bool PlayerProgressPrefs::IsGuidancePending() { return Store().GetInt(kGuidance, 1) == 1; }
void PlayerProgressPrefs::SetGuidancePending(bool value) { Store().SetInt(kGuidance, value ? 1 : 0); }
