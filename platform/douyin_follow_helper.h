#pragma once
// The player's follow of the game's Douyin account: asks the host to follow,
// asks whether the player follows, and keeps the host's last answer in the
// saved state ("IS_FOLLOW_DOUYIN", 1 following, 0 not or not known yet).
// The host is reached only through the facade's OtherTools service.
#include <functional>

class DouyinFollowHelper {
 public:
  DouyinFollowHelper() = delete;

  static constexpr const char* kFollowKey = "IS_FOLLOW_DOUYIN";

  static bool IsFollowCached();
  static void SetFollowCached(bool value);
  // The follow question is not asked in this build, so every follow button stays hidden.
  static bool IsFollowQueryEnabled() { return false; }
  // Asks the host; saves its answer, then passes it on.
  static void IsFollowDouyin(std::function<void(bool)> callBack);
  // Asks the host to follow; on success asks the follow question and saves
  // and passes on its answer. A failed follow (the host shows its own toast)
  // changes nothing and calls nothing.
  static void TryFollowDouYin(std::function<void(bool)> callBack);
};
