#pragma once
// The waiting-seat row.
//
// Minimal for now: the reset the level manager asks for before a level is
// rebuilt. The seats, the routing of tapped passengers and the seats-full
// offers come with the seat row.
#include "foundation/mono_singleton.h"

class TrombleGridManager : public Mirot_MonoSingleton<TrombleGridManager> {
 public:
  // Resets the seat row for a new or restarted level.
  void ClearAllGrisTromble() { ++clearCount; }

  int clearCount = 0;  // resets asked for so far
};
