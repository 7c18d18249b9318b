#pragma once
// Sound through SDL2_mixer: each clip's samples are converted once to the
// device's format and played on a mixer channel per voice.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/sdl/sdl_handles.h"

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device, or the "dummy" driver when there is none (one
  // log line); none when even that fails.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;

  VoiceId Play(const AudioPlayRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  struct ChunkDeleter { void operator()(Mix_Chunk* c) const; };
  struct Sound {
    std::weak_ptr<const AudioClip> clip;
    std::vector<uint8_t> pcm;  // the chunk plays from here
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
  };
  SdlAudioBackend() = default;
  Sound* SoundOf(const std::shared_ptr<const AudioClip>& clip);
  void ForgetUnused();
  int ChannelOf(VoiceId voice) const;

  Subsystem audio_;
  bool open_ = false;
  int freq_ = 0, deviceChannels_ = 0;
  uint16_t format_ = 0;
  std::map<const AudioClip*, Sound> sounds_;
  std::vector<VoiceId> owner_;  // the voice each mixer channel plays
  VoiceId next_ = 1;
};

// Gives the World's Audio service the device back end; the headless one stays
// (and false) when no device opens.
bool InstallSdlAudio(World& world);

}  // namespace engine::sdl
