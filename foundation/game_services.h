#pragma once
// The services hub: the save store, the effects and music channels and the
// vibration service, each made on its first request and the same object on
// every later one. Callers ask the hub at each use and keep no reference.
//
// The four live in the current World (one World is the whole run of the
// game), so scene loads leave them alone while every test World starts with
// fresh switches and channels.
#include "foundation/save_store.h"
#include "foundation/sound_channel.h"
#include "foundation/vibrate_service.h"

class GameServices {
 public:
  GameServices() = delete;

  static ISaveStore& GetSaveStore();
  static ISound& GetEfxSound();
  static ISound& GetBgmSound();
  static IVibrate& GetVibrate();
  // Binds a player to the music channel (bgm) or the effects channel.
  static void BindSoundPlayer(ISoundPlayer* sound, bool bgm);
};
