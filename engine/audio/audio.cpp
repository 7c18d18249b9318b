/*
 * Plays clips for AudioSource components through whichever back end the Audio service holds. A
 * source keeps the voice ids it was given, one for its main clip and a list for one-shots, and
 * uses them later to stop, query or change volume. The headless back end makes no sound: it works
 * out what is still playing from start time and clip length.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/assets/serialize.h"

namespace engine {

// ---- headless back end ----

AudioBackend::VoiceId HeadlessAudioBackend::Play(const AudioPlayRequest& r) {
  VoiceId id = next_++;
  float len = r.clip ? r.clip->length() : 0.0f;
  // Finished voices are forgotten so a long session does not pile them up.
  float now = world_.time().unscaledTime();
  // A voice started at 10.0 with length 2.0 is dropped by the first Play at 12.0 or later. Between
  // calls finished voices stay listed, which is why IsPlaying checks the time itself.
  std::erase_if(voices_, [now](const Voice& v) { return v.stopped || (!v.loop && now - v.start >= v.length); });
  voices_.push_back({id, now, len, r.loop, r.volume});
  // At 4096 records the oldest 2048 go, leaving 2049 after the push.
  if (played_.size() >= kMaxRecords) played_.erase(played_.begin(), played_.begin() + kMaxRecords / 2);
  played_.push_back({id, r.clip ? r.clip->name : std::string(), r.volume, r.loop, r.oneShot, world_.time().frameCount()});
  return id;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
  for (auto& v : voices_)
    if (v.id == voice && !v.stopped) {
      // The voice is only marked, and the next Play removes it. The mark also keeps a second Stop
      // from being recorded again.
      v.stopped = true;
      if (stopped_.size() >= kMaxRecords) stopped_.erase(stopped_.begin(), stopped_.begin() + kMaxRecords / 2);
      stopped_.push_back(voice);
    }
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
  // Changes the live voice only; its play record keeps the starting volume.
  for (auto& v : voices_)
    if (v.id == voice) v.volume = volume;
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || v->stopped) return false;
  return v->loop || world_.time().unscaledTime() - v->start < v->length;
}

float HeadlessAudioBackend::VolumeOf(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.0f;
}

int HeadlessAudioBackend::playingCount() const {
  int n = 0;
  for (auto& v : voices_)
    if (IsPlaying(v.id)) ++n;
  return n;
}

// ---- service ----

Audio::Audio(World& w) : backend_(std::make_unique<HeadlessAudioBackend>(w)) {}

void Audio::SetBackend(std::unique_ptr<AudioBackend> b) {
  // A null argument is ignored, because backend() dereferences the pointer unchecked.
  if (b) backend_ = std::move(b);
}

// ---- source ----

void AudioSource::SetVolume(float v) {
  volume_ = Clamp01(v);
  PushVolume();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  PushVolume();
}

void AudioSource::PushVolume() {
  World* w = World::TryGet();
  // With no World or no voices there is nothing to update, so volume and mute can be set before
  // anything plays.
  if (!w || (!voice_ && oneShots_.empty())) return;
  AudioBackend& b = w->GetService<Audio>().backend();
  if (voice_) b.SetVolume(voice_, EffectiveVolume());
  // The scale stored with each one-shot lets its volume be worked out afresh: source volume 0.5
  // and scale 0.5 give 0.25.
  for (auto& s : oneShots_) b.SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warningf("AudioSource {}: cannot play a disabled audio source", owner_ ? gameObject().name() : std::string());
    return;
  }
  AudioBackend& b = Audio::Get().backend();
  // The old voice stops before the clip is checked, so Play with no clip silences the previous
  // one. One-shots carry on.
  if (voice_) b.Stop(voice_);
  voice_ = 0;
  if (!clip) return;
  voice_ = b.Play({clip, EffectiveVolume(), loop, false});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warningf("AudioSource {}: cannot play a disabled audio source", owner_ ? gameObject().name() : std::string());
    return;
  }
  if (!shot) return;
  AudioBackend& b = Audio::Get().backend();
  // Forgets one-shots that have ended, so the list does not grow with every shot.
  std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.IsPlaying(s.voice); });
  oneShots_.push_back({b.Play({shot, EffectiveVolume(volumeScale), false, true}), volumeScale});
}

void AudioSource::Stop() {
  World* w = World::TryGet();
  if (!w) return;
  AudioBackend& b = w->GetService<Audio>().backend();
  if (voice_) b.Stop(voice_);
  for (auto& s : oneShots_) b.Stop(s.voice);
  voice_ = 0;
  oneShots_.clear();
}

// Covers the main clip only; one-shots do not count.
bool AudioSource::isPlaying() const {
  World* w = World::TryGet();
  return voice_ && w && w->GetService<Audio>().backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // The check avoids reaching for the audio service when this source holds no voices.
  if (voice_ || !oneShots_.empty()) Stop();
}

void AudioSource::Serialize(FieldVisitor& v) {
  std::string path = clip ? clip->assetPath() : std::string();
  std::string before = path;
  Field(v, "clip", path);
  // Loads only when the path read differs from the current one, so an unchanged clip keeps its
  // pointer. An empty path clears the clip.
  if (v.reading() && path != before) clip = path.empty() ? nullptr : AudioClip::Load(path);
  Field(v, "loop", loop);
  Field(v, "playOnAwake", playOnAwake);
  // Goes through a local so that a stored value is clamped like one from SetVolume: 1.5 becomes 1.
  float vol = volume_;
  Field(v, "volume", vol);
  volume_ = Clamp01(vol);
  Field(v, "mute", mute_);
}

}  // namespace engine
