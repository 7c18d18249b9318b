#include "foundation/game_services.h"

ISound& GameServices::GetEfxSound() {
  if (!_efxSound) _efxSound = std::make_unique<SoundChannel>();
  return *_efxSound;
}

ISound& GameServices::GetBgmSound() {
  if (!_bgmSound) _bgmSound = std::make_unique<SoundChannel>();
  return *_bgmSound;
}

IVibrate& GameServices::GetVibrate() {
  if (!_vibrate) _vibrate = std::make_unique<VibrateService>();
  return *_vibrate;
}

void GameServices::BindSoundPlayer(ISoundPlayer* sound, bool bgm) {
  (bgm ? GetBgmSound() : GetEfxSound()).SetSoundPlayer(sound);
}
