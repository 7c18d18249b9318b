/*
 * Turns vibration requests into log lines. Both Vibrate forms read the switch at every request, so
 * a change applies from the next one.
 */
#include "foundation/vibrate_service.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>

#include "engine/core/log.h"

std::string_view HapticTypeName(HapticType type) {
  // There is no default case, so compilers can warn when an enumerator is missing.
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
    case HapticType::None: return "None";
  }
  // A value outside the list still gets a readable line.
  return "Unknown";
}

void VibrateService::Vibrate(HapticType type, int) {
  // None is not filtered: with the switch on it writes "震动None".
  if (!property.GetValue()) return;
  engine::Log::Info(std::string("震动") + std::string(HapticTypeName(type)));
}

void VibrateService::Vibrate(const std::vector<int64_t>& pattern, int) {
  if (!property.GetValue()) return;
  // {10, 20} gives "震动[10, 20]" and an empty pattern gives "震动[]".
  engine::Log::Info(fmt::format("震动[{}]", fmt::join(pattern, ", ")));
}

void VibrateService::Cancel() { engine::Log::Info("停止震动"); }
