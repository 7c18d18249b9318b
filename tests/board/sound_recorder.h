#pragma once
// Records what reaches the effects channel, in place of the scene's sound player.
#include <vector>

#include "engine/core/object.h"
#include "foundation/game_services.h"

namespace board_test {

class SoundRecorder : public engine::Behaviour, public ISoundPlayer {
 public:
  struct Request {
    int id;
    bool isLoop;
  };
  bool IsOpen() const override { return open_; }
  void SetIsOpen(bool open) override { open_ = open; }
  void Play(int id, bool isLoop) override { played.push_back({id, isLoop}); }
  void Stop(int) override {}

  std::vector<Request> played;

 private:
  bool open_ = true;
};

// Binds a recorder to the effects channel and switches sound and vibration on.
inline SoundRecorder* ListenToEffects() {
  auto* rec = engine::GameObject::Create("EfxPlayer")->AddComponent<SoundRecorder>();
  GameServices::BindSoundPlayer(rec, false);
  GameServices::GetEfxSound().GetSwitch().SetValue(true);
  GameServices::GetVibrate().GetSwitch().SetValue(true);
  return rec;
}

}  // namespace board_test
