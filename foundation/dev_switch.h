#pragma once
// The developer switch: every developer key (J wins, I uses a prop or opens
// the bus doors and the launcher, U closes them, Space/C/V/Q drop figures,
// W plays a vehicle's leaving sound) and the developer tools act only while
// it is on. A forced win saves progress and posts a score, and dropped
// figures never return to a pool, so a player's build must never take them.
// The app turns it on for "--dev"; tests turn it on themselves.
class DevSwitch {
 public:
  DevSwitch() = delete;
  static inline bool enabled = false;
};
