/*
 * Writes each haptic pulse as a fixed log line, consulting no switch.
 */
#include "passengers/figure_feedback.h"

#include "engine/log.h"

namespace figure_feedback {

void VibrateSelection() { engine::Log::Info("震动Selection"); }

void VibrateHeavyImpact() { engine::Log::Info("震动HeavyImpact"); }

}  // namespace figure_feedback
