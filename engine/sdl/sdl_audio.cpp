/*
 * Plays audio clips through SDL2_mixer, with SDL's dummy driver as the fallback when no device
 * opens. Play finds or converts the clip's samples, starts them on a free mixer channel and notes
 * a new voice id for that channel; later calls go from the id back to the channel. Converted
 * sounds are keyed by clip address but hold the clip weakly, so a lookup must check that the
 * address still means the same clip. The mixer reads the converted samples in place, so they must
 * outlive the channels playing them.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

bool OpenMixer() { return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) == 0; }

// Whether any sound device could answer: a sound server's socket or the
// kernel's sound devices. Probing the drivers without one fills the console
// with the sound library's own complaints, so we go to the dummy driver at once.
bool SoundDeviceLikely() {
  if (std::getenv("SDL_AUDIODRIVER")) return true;  // the user's choice is tried as it is
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir = runtime;
    for (const char* socket : {"pulse/native", "pipewire-0"})
      if (std::filesystem::exists(dir / socket, ec)) return true;
  }
  if (std::getenv("PULSE_SERVER")) return true;
  // With the error code, a missing directory yields an empty loop instead of an exception. rfind
  // at position 0 is a starts-with test.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  return false;
}

}  // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
  if (!SoundDeviceLikely()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    b->audio_ = Subsystem::Start(Subsystem::Kind::Audio);
    if (!b->audio_ || !OpenMixer()) {
      Log::Warning("sdl audio: no sound device; sound stays silent");
      return nullptr;
    }
    Log::Warning("sdl audio: no sound device; playing to the dummy driver");
  } else {
    b->audio_ = Subsystem::Start(Subsystem::Kind::Audio);
  }
  if (!b->audio_ || !OpenMixer()) {
    // Copied now, because the SDL calls of the second attempt may overwrite the error text.
    std::string why = SDL_GetError();
    // SDL reads the driver hint when audio starts, so the first start is let go before the hint is
    // set and audio started again.
    b->audio_ = Subsystem();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    b->audio_ = Subsystem::Start(Subsystem::Kind::Audio);
    if (!b->audio_ || !OpenMixer()) {
      Log::Warningf("sdl audio: no sound device ({}); sound stays silent", why);
      return nullptr;
    }
    Log::Warningf("sdl audio: no sound device ({}); playing to the dummy driver", why);
  }
  b->open_ = true;
  int channels = 0;
  // The device may settle on another rate or channel count than was asked for, so clips are
  // converted to what the mixer reports.
  Mix_QuerySpec(&b->freq_, &b->format_, &channels);
  b->deviceChannels_ = channels;
  Mix_AllocateChannels(kChannels);
  b->owner_.assign(kChannels, 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  // Freed only after the halt above, since a playing channel reads from these buffers, and before
  // the mixer that the chunks belong to closes.
  sounds_.clear();
  Mix_CloseAudio();
}

SdlAudioBackend::Sound* SdlAudioBackend::SoundOf(const std::shared_ptr<const AudioClip>& clip) {
  auto it = sounds_.find(clip.get());
  if (it != sounds_.end() && it->second.clip.lock() == clip) return &it->second;
  if (it != sounds_.end()) {
    // Another clip now lives at this address; the old one's channels are done with.
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk.get()) Mix_HaltChannel(ch);
    sounds_.erase(it);
  }
  // Only mono and stereo clips are taken. A refused clip is not remembered, so it is examined
  // again at its next Play.
  if (clip->samples.empty() || clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0) return nullptr;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels), clip->sampleRate, format_, Uint8(deviceChannels_),
                        freq_) < 0) {
    Log::Errorf("sdl audio: cannot convert {}: {}", clip->name, SDL_GetError());
    return nullptr;
  }
  Sound s;
  s.clip = clip;
  size_t bytes = clip->samples.size() * sizeof(int16_t);
  // SDL converts in place and needs len * len_mult bytes of room: 1000 samples are 2000 bytes, and
  // a len_mult of 4 makes the buffer 8000.
  s.pcm.resize(bytes * size_t(std::max(1, cvt.len_mult)));
  std::memcpy(s.pcm.data(), clip->samples.data(), bytes);
  cvt.len = int(bytes);
  cvt.buf = s.pcm.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Errorf("sdl audio: cannot convert {}: {}", clip->name, SDL_GetError());
    return nullptr;
  }
  s.pcm.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
  // The chunk only points at pcm, so this must follow the last resize.
  s.chunk.reset(Mix_QuickLoad_RAW(s.pcm.data(), Uint32(s.pcm.size())));
  if (!s.chunk) {
    Log::Errorf("sdl audio: cannot load {}: {}", clip->name, Mix_GetError());
    return nullptr;
  }
  // Moving the vector hands over its storage, so the chunk's pointer stays valid, and map entries
  // keep their address until erased.
  return &sounds_.emplace(clip.get(), std::move(s)).first->second;
}

void SdlAudioBackend::ForgetUnused() {
  std::erase_if(sounds_, [](const auto& kv) {
    if (!kv.second.clip.expired()) return false;
    for (int ch = 0; ch < kChannels; ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == kv.second.chunk.get()) return false;
    return true;
  });
}

// A voice that ends by itself keeps its entry until its channel is reused, so finding a channel
// does not mean it still sounds. After reuse the old id finds nothing and cannot disturb the new
// voice.
int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < owner_.size(); ++ch)
    if (owner_[ch] == voice) return int(ch);
  return -1;
}

AudioBackend::VoiceId SdlAudioBackend::Play(const AudioPlayRequest& request) {
  if (!open_ || !request.clip) return 0;
  ForgetUnused();
  Sound* s = SoundOf(request.clip);
  if (!s) return 0;
  int ch = Mix_PlayChannel(-1, s->chunk.get(), request.loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: this one is not heard
  // The channel keeps the volume of its previous sound, so it is set for every play; 0.5 becomes
  // 64 of 128.
  Mix_Volume(ch, int(std::lround(Clamp01(request.volume) * MIX_MAX_VOLUME)));
  VoiceId id = next_++;
  owner_[size_t(ch)] = id;
  return id;
}

void SdlAudioBackend::Stop(VoiceId voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  owner_[size_t(ch)] = 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, int(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

bool InstallSdlAudio(World& world) {
  auto backend = SdlAudioBackend::Open();
  if (!backend) return false;
  world.GetService<Audio>().SetBackend(std::move(backend));
  return true;
}

}  // namespace engine::sdl
