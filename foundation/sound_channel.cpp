/*
 * Passes requests and switch changes to the player bound last, while that player's object lives.
 * The weak owner handle decides whether the raw pointer may still be used, so both are set
 * together and read through curSound().
 */
#include "foundation/sound_channel.h"

#include "engine/core/log.h"

void SoundChannel::SetSoundPlayer(ISoundPlayer* sound) {
  auto* owner = dynamic_cast<engine::Object*>(sound);
  if (sound && !owner) engine::Log::Error("SoundChannel: a sound player must be a component; it is not bound");
  curSoundOwner_ = owner;
  curSound_ = owner ? sound : nullptr;
  property.Subscribe(SwitchListener<bool>(this, &SoundChannel::OnSwitchChanged), false);
}

ISoundPlayer* SoundChannel::curSound() const { return curSoundOwner_ ? curSound_ : nullptr; }

void SoundChannel::OnSwitchChanged(bool isOpen) {
  if (ISoundPlayer* p = curSound()) p->SetIsOpen(isOpen);
}

void SoundChannel::Play(int id, bool isLoop) {
  ISoundPlayer* p = curSound();
  if (p && property.GetValue()) p->Play(id, isLoop);
}

void SoundChannel::Stop(int id) {
  ISoundPlayer* p = curSound();
  // Checked before the switch, so a missing player is logged even while sound is off.
  if (!p) {
    engine::Log::Error("音效没有初始化");
    return;
  }
  if (property.GetValue()) p->Stop(id);
}
