#pragma once
// The two sound channels and the vibration service behind GameServices.
//
// Minimal for now: a channel forwards requests to its bound player while its
// switch is on; the vibration service writes a log line while its switch is
// on. The sound players and the settings binder come with the foundation.
#include <cstdint>
#include <string_view>

#include "engine/object.h"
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

// A scene's sound player. Players are behaviours of their scene; a channel
// holds them weakly.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual bool IsOpen() const = 0;
  virtual void SetIsOpen(bool open) = 0;
  virtual void Play(int id, bool isLoop) = 0;
  virtual void Stop(int id) = 0;
};

class ISound {
 public:
  virtual ~ISound() = default;
  virtual SwitchProperty<bool>& GetSwitch() = 0;
  virtual void SetSoundPlayer(ISoundPlayer* sound) = 0;
  virtual void Play(int id, bool isLoop) = 0;
  virtual void Stop(int id) = 0;
};

class IVibrate {
 public:
  virtual ~IVibrate() = default;
  virtual SwitchProperty<bool>& GetSwitch() = 0;
  virtual void Vibrate(HapticType type, int repeat) = 0;
  virtual void Cancel() = 0;
};

class SoundChannel : public ISound {
 public:
  SwitchProperty<bool>& GetSwitch() override { return property; }
  // The player must be a behaviour; a destroyed player counts as none.
  void SetSoundPlayer(ISoundPlayer* sound) override;
  void Play(int id, bool isLoop) override;
  void Stop(int id) override;

  SwitchProperty<bool> property{false};

 private:
  ISoundPlayer* Current() const;
  engine::Ref<engine::Behaviour> curSound;
};

class VibrateService : public IVibrate {
 public:
  SwitchProperty<bool>& GetSwitch() override { return property; }
  void Vibrate(HapticType type, int repeat) override;
  void Cancel() override;

  SwitchProperty<bool> property{false};
};
