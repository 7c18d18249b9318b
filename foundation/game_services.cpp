/*
 * Makes each service on its first request and keeps it in the current World. The getters share one
 * GameServicesState, found anew through State at each call, so a new World begins with empty
 * pointers and builds its own services.
 */
#include "foundation/game_services.h"

#include <memory>

#include "engine/core/engine.h"

namespace {

// The hub's fields, held by the World so that they end with it.
struct GameServicesState : engine::Service {
  explicit GameServicesState(engine::World&) {}
  std::unique_ptr<ISaveStore> _saveStore;
  std::unique_ptr<IVibrate> _vibrate;
  std::unique_ptr<ISound> _efxSound;
  // A separate object from _efxSound, so each channel has its own player binding.
  std::unique_ptr<ISound> _bgmSound;
};

GameServicesState& State() { return engine::World::Get().GetService<GameServicesState>(); }

}  // namespace

ISaveStore& GameServices::GetSaveStore() {
  auto& s = State();
  if (!s._saveStore) s._saveStore = std::make_unique<PrefsSaveStore>();
  return *s._saveStore;
}

ISound& GameServices::GetEfxSound() {
  auto& s = State();
  if (!s._efxSound) s._efxSound = std::make_unique<SoundChannel>();
  return *s._efxSound;
}

ISound& GameServices::GetBgmSound() {
  auto& s = State();
  if (!s._bgmSound) s._bgmSound = std::make_unique<SoundChannel>();
  return *s._bgmSound;
}

IVibrate& GameServices::GetVibrate() {
  auto& s = State();
  if (!s._vibrate) s._vibrate = std::make_unique<VibrateService>();
  return *s._vibrate;
}

// Goes through the getters, so binding a player before any sound was requested creates the channel
// first.
void GameServices::BindSoundPlayer(ISoundPlayer* sound, bool bgm) {
  if (bgm)
    GetBgmSound().SetSoundPlayer(sound);
  else
    GetEfxSound().SetSoundPlayer(sound);
}
