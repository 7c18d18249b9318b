#pragma once
// Sound: audio sources on objects, the Audio service of a World, and the back
// end that makes the noise. The headless back end plays nothing and records
// what would have played; a device back end implements the same interface.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class FieldVisitor;

struct AudioPlayRequest {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1, mute and one-shot scale already applied
  bool loop = false;
  bool oneShot = false;
};

class AudioBackend {
 public:
  using VoiceId = int;  // 0 is no voice
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const AudioPlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Still sounding: not stopped, and looping or not yet at the clip's end.
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

// What the headless back end heard.
struct AudioPlayRecord {
  int voice = 0;
  std::string clip;  // the clip's name
  float volume = 1;
  bool loop = false;
  bool oneShot = false;
  int frame = 0;  // the World's frame count when it started
};

class HeadlessAudioBackend : public AudioBackend {
 public:
  // The records keep at most this many entries each; beyond it the older
  // half goes, so a long session does not pile them up.
  static constexpr size_t kMaxRecords = 4096;

  explicit HeadlessAudioBackend(World& w) : world_(w) {}
  VoiceId Play(const AudioPlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  const std::vector<AudioPlayRecord>& played() const { return played_; }
  const std::vector<VoiceId>& stopped() const { return stopped_; }
  // The current volume of a voice (after SetVolume); 0 for unknown voices.
  float VolumeOf(VoiceId voice) const;
  int playingCount() const;
  void ClearRecords() {
    played_.clear();
    stopped_.clear();
  }

 private:
  struct Voice {
    VoiceId id;
    float start;   // unscaled seconds: sound keeps real time whatever the time scale
    float length;
    bool loop;
    float volume;
    bool stopped = false;
  };
  const Voice* Find(VoiceId id) const;
  World& world_;
  VoiceId next_ = 1;
  std::vector<Voice> voices_;
  std::vector<AudioPlayRecord> played_;
  std::vector<VoiceId> stopped_;
};

class Audio : public Service {
 public:
  explicit Audio(World& w);
  static Audio& Get() { return World::Get().GetService<Audio>(); }

  AudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> b);
  // The headless back end when it is the one in use, else none.
  HeadlessAudioBackend* headless() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;  // plays each time the source is enabled

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  // Plays the clip from its start (a playing clip restarts). A disabled
  // source is silent: a warning and nothing plays.
  void Play();
  // Stops the clip and the one-shots of this source.
  void Stop();
  // Plays another clip over this one, at volume() * volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  // "clip" is an asset path.
  void Serialize(FieldVisitor& v) override;

 private:
  float EffectiveVolume(float scale = 1.0f) const { return mute_ ? 0.0f : volume_ * scale; }
  void PushVolume();
  float volume_ = 1;
  bool mute_ = false;
  AudioBackend::VoiceId voice_ = 0;
  struct OneShot {
    AudioBackend::VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
