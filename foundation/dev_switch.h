#pragma once
// The developer switch: the developer keys (J wins, I uses a prop) and the
// developer tools act only while it is on. A forced win saves progress and
// posts a score, so a player's build must never take them. The app turns it
// on for "--dev"; tests turn it on themselves.
class DevSwitch {
 public:
  DevSwitch() = delete;
  static inline bool enabled = false;
};
