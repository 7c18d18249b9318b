#pragma once
// The player's identity towards the rank server, kept in the save store.
#include <string>
#include <string_view>

class PlayerProfilePrefs {
 public:
  PlayerProfilePrefs() = delete;

  static std::string GetUUID();  // "UUID_USER", empty when none
  static void SetUUID(std::string_view value);
  static std::string GetNickName();  // "NICK_NAME", "用户001" when none
  static std::string GetProvince();  // "PROVINCE_USER", empty when none chosen
  static void SetProvince(std::string_view value);
};
