#pragma once
// The vehicle queue: the current and the next vehicle, boarding, drive-off.
//
// Least body for now: the level flow's start call. The queue, boarding and
// the prop-button refresh come with the vehicles.
#include "foundation/mono_singleton.h"

class TrombleBusManager : public Mirot_MonoSingleton<TrombleBusManager> {
 public:
  // Taps are open again: refreshes prop buttons 1 and 2 and plays the
  // current vehicle's horn.
  void OnTrombleGameStart() {}
};
