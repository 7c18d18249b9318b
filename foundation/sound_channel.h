#pragma once
// Sound channels: game code asks the music or the effects channel for a
// sound; the channel hands it to the sound player of the current scene while
// its switch is on, and tells that player every change of the switch.
#include "engine/core/object.h"
#include "foundation/switch_property.h"

// A scene's sound player (the sound managers). It must be a component: the
// channel holds it by a weak handle and drops it when its object goes.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual bool IsOpen() const = 0;
  virtual void SetIsOpen(bool isOpen) = 0;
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

class SoundChannel : public ISound {
 public:
  SwitchProperty<bool>& GetSwitch() override { return property; }
  // Binds the player and adds the channel's handler to the switch without
  // telling the player the current value. Each binding adds the handler once
  // more, until the switch's chain is cleared.
  void SetSoundPlayer(ISoundPlayer* sound) override;
  void Play(int id, bool isLoop) override;
  void Stop(int id) override;

  // The switch's listener: hands the value to the bound player.
  void OnSwitchChanged(bool isOpen);

  // The bound player; none before the first binding or once its object was destroyed.
  ISoundPlayer* curSound() const;

 private:
  SwitchProperty<bool> property;
  engine::Ref<engine::Object> curSoundOwner_;
  ISoundPlayer* curSound_ = nullptr;
};
