#pragma once
// The one place every subsystem reaches the run-long services through: the
// effects and music channels and the vibration service, each made on its
// first request and kept until the process ends.
//
// Minimal for now: the sound channels and the vibration service; the save
// store comes with the foundation.
#include <memory>

#include "foundation/sound_services.h"

class GameServices {
 public:
  static ISound& GetEfxSound();
  static ISound& GetBgmSound();
  static IVibrate& GetVibrate();
  // Binds a player to the music channel (bgm) or the effects channel.
  static void BindSoundPlayer(ISoundPlayer* sound, bool bgm);

 private:
  static inline std::unique_ptr<IVibrate> _vibrate;
  static inline std::unique_ptr<ISound> _efxSound;
  static inline std::unique_ptr<ISound> _bgmSound;
};
