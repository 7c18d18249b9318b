#pragma once
// The saved progress: the one place that names the progress keys. Every call
// reads or writes the save store of the services hub; nothing is cached.
//
//   "LevelInfo"        level to play in the normal sequence   default 1
//   "BOSS_LEVEL"       level after which a boss is pending     default 0
//   "SkinInfo"         id of the skin in use                   default 0
//   "SkinInfo<id>"     1 when that skin is owned               default 0
//   "BossInfo"         1 once a boss level was won             default 0
//   "IS_HAVE_GUIDANCE" 1 while the level-1 tutorial is pending default 1
//
// The level (1..kMaxLevel) and the boss level (0..kMaxLevel) are read into
// their range, so a tampered save cannot overflow the sequence arithmetic;
// the skin in use is checked where skins are picked.
#include <string>

class PlayerProgressPrefs {
 public:
  PlayerProgressPrefs() = delete;
  // Far past any level played, and far from overflowing when counted on.
  static constexpr int kMaxLevel = 1000000;

  static int GetLevel();
  // Above level 1 it first scores a point for the player's province (when a
  // user id and a province are saved) and gives the platform's rank list the
  // level stored before this call; then it stores the level.
  static void SetLevel(int level);
  static int GetPassedLevelCount();
  // The province the point for passing `level` went to in this run; empty
  // when none was reported (no user id or province then, or another level
  // was stored since).
  static std::string ProvinceScoredFor(int level);

  static int GetBossLevel();
  static void SetBossLevel(int value);

  static int GetUsedSkin();
  static void SetUsedSkin(int id);
  // The stored integer itself: 1 owned, 0 not.
  static int IsSkinOwned(int id);
  static void SetSkinOwned(int id);

  static bool IsBossBeaten();
  static void SetBossBeaten();

  static bool IsGuidancePending();
  static void SetGuidancePending(bool value);
};
