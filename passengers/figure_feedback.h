#pragma once
// The haptic pulses the figures ask for, in one place until the services
// hub's vibration service is wired in here; the line written is the one that
// service writes in this build ("震动" + the kind's name).
namespace figure_feedback {

// A light pulse: a knocked-down figure is thrown.
void VibrateSelection();
// A strong pulse: a tap on a passenger that cannot leave.
void VibrateHeavyImpact();

}  // namespace figure_feedback
