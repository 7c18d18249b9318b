#pragma once
// The vibration service: holds the vibration switch and writes each request
// to the log (no device is driven).
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/switch_property.h"

enum class HapticType : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

std::string_view HapticTypeName(HapticType type);

class IVibrate {
 public:
  virtual ~IVibrate() = default;
  virtual SwitchProperty<bool>& GetSwitch() = 0;
  virtual void Vibrate(HapticType type, int repeat) = 0;
  virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
  virtual void Cancel() = 0;
};

class VibrateService : public IVibrate {
 public:
  SwitchProperty<bool>& GetSwitch() override { return property; }
  // "震动" + the type's name while the switch is on; repeat is not used.
  void Vibrate(HapticType type, int repeat) override;
  // "震动[a, b, ...]" while the switch is on.
  void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
  // "停止震动", whatever the switch.
  void Cancel() override;

 private:
  SwitchProperty<bool> property;
};
