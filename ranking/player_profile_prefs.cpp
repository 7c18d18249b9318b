/*
 * Reads and writes the player's id, nickname and province as strings in the save store, each under
 * its own key. Nothing is cached here, so every call goes to the store.
 */
#include "ranking/player_profile_prefs.h"

#include "foundation/game_services.h"

namespace {
// Values are stored under these exact keys; changing one would orphan what players have already
// saved.
constexpr const char* kUuid = "UUID_USER";
constexpr const char* kNickName = "NICK_NAME";
constexpr const char* kProvince = "PROVINCE_USER";
}  // namespace

std::string PlayerProfilePrefs::GetUUID() { return GameServices::GetSaveStore().GetString(kUuid, ""); }
void PlayerProfilePrefs::SetUUID(std::string_view value) { GameServices::GetSaveStore().SetString(kUuid, value); }
std::string PlayerProfilePrefs::GetNickName() { return GameServices::GetSaveStore().GetString(kNickName, "用户001"); }
std::string PlayerProfilePrefs::GetProvince() { return GameServices::GetSaveStore().GetString(kProvince, ""); }
void PlayerProfilePrefs::SetProvince(std::string_view value) {
  GameServices::GetSaveStore().SetString(kProvince, value);
}
