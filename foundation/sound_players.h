#pragma once
// The scene's sound players. Each binds itself to its channel when it is
// created; the channel forwards requests while its switch is on and hands
// every switch change over as IsOpen. A sound id indexes the clip array.
//
//   TrombleBGMSoundManager  music: one looping source, restarted when opened
//   TrombleEFXSoundManager  effects: one source per clip, so effects overlap
//   MusicManager            either kind by musicType; as effects it takes at
//                           most one request per intervalEFX of game time
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "foundation/sound_channel.h"

using AudioClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

class TrombleBGMSoundManager : public engine::Behaviour, public ISoundPlayer {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  AudioClipList audioClips;
  std::shared_ptr<engine::AudioClip> _clip;
  bool _isOn = true;

  bool IsOpen() const override { return _isOn; }
  // Opening asks the music channel for track 0, so the music starts over.
  void SetIsOpen(bool isOpen) override;
  void Play(int id, bool isLoop) override;
  void Stop(int id) override;

  void Awake() override;
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;
};

class TrombleEFXSoundManager : public engine::Behaviour, public ISoundPlayer {
 public:
  std::map<int, engine::Ref<engine::AudioSource>> _aduioSources;
  AudioClipList audioClips;
  std::shared_ptr<engine::AudioClip> _clip;
  bool _isOn = true;

  bool IsOpen() const override { return _isOn; }
  void SetIsOpen(bool isOpen) override;
  void Play(int id, bool isLoop) override;
  void Stop(int id) override;

  // Makes one child "<id>_<clip name>" with its own source per clip, then binds.
  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;
};

enum class MusicType : int32_t { EFX = 0, BGM = 1 };

class MusicManager : public engine::Behaviour, public ISoundPlayer {
 public:
  MusicType musicType = MusicType::EFX;
  engine::Ref<engine::AudioSource> audioSource;
  AudioClipList audioClips;
  std::shared_ptr<engine::AudioClip> _clip;
  bool _isOn = true;
  float intervalEFX = 0.2f;  // seconds of game time
  float _efxTimer = 0;       // game time of the last accepted effect

  bool IsOpen() const override { return _isOn; }
  // Only enables or disables the source; nothing is replayed.
  void SetIsOpen(bool isOpen) override;
  void Play(int id, bool isLoop) override;
  void Stop(int id) override;
  // Writes its channel's switch: every listener hears it (channel and saver).
  void SetOpen(bool isOpen);
  // True, restarting the interval, when intervalEFX has passed since the last accepted effect.
  bool CanPlayEfx();

  void Awake() override;
  void Start() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  ISound& Channel() const;
};

// Registers the sound players and the settings binder (idempotent).
void RegisterSoundTypes();
