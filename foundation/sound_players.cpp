/*
 * Plays clips by index, as music, as overlapping effects, or as either kind. Each player's Awake
 * prepares its audio sources and binds it to a channel, through which Play, Stop and SetIsOpen
 * then arrive. _isOn holds the last switch value and is mirrored in whether the sources are
 * enabled; a disabled source still receives its clip but is not started.
 */
#include "foundation/sound_players.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "foundation/game_services.h"
#include "foundation/tap_btn_efx.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::FieldVisitor;

namespace {

// A list of 3 clips accepts ids 0 to 2; an empty list accepts none.
bool ValidId(const AudioClipList& clips, int id) { return id >= 0 && id < static_cast<int>(clips.size()); }

void LogMissing(int id) { engine::Log::Errorf("没有找到指定音效{0}", id); }

// A source that is closed stays silent; playing it would only log the engine's warning.
void PlayFromStart(AudioSource& source, const std::shared_ptr<AudioClip>& clip) {
  source.clip = clip;
  if (source.isActiveAndEnabled()) source.Play();
}

// The scene's source, or a new one on the player's own object when the setup
// gave none, so a half-made scene still sounds.
AudioSource& EnsureSource(engine::Behaviour& player, engine::Ref<AudioSource>& source) {
  // Whatever is found or made is stored in the caller's handle, so later Play, Stop and SetIsOpen
  // calls use the same source.
  if (!source) {
    if (auto* own = player.GetComponent<AudioSource>()) {
      source = own;
    } else {
      engine::Log::Warningf("{}: no audio source was set; one is added", player.gameObject().name());
      auto* made = player.gameObject().AddComponent<AudioSource>();
      made->playOnAwake = false;
      source = made;
    }
  }
  return *source;
}

// Clips are listed by asset path.
void FieldClips(FieldVisitor& v, std::string_view name, AudioClipList& clips) {
  int n = v.BeginList(name, static_cast<int>(clips.size()));
  // A negative count leaves the list as it was, and the loop below then does nothing.
  if (v.reading() && n >= 0) clips.resize(static_cast<size_t>(n));
  for (int i = 0; i < n && i < static_cast<int>(clips.size()); ++i) {
    auto& clip = clips[static_cast<size_t>(i)];
    std::string path = clip ? clip->assetPath() : std::string();
    std::string before = path;
    v.BeginElement(i);
    engine::Field(v, "", path);
    v.EndElement();
    // Only a changed path loads a clip, so an element the visitor leaves alone keeps the clip it
    // has. An emptied path clears it.
    if (v.reading() && path != before) clip = path.empty() ? nullptr : AudioClip::Load(path);
  }
  v.EndList();
}

}  // namespace

// ---- music ----

void TrombleBGMSoundManager::Awake() {
  GameServices::BindSoundPlayer(this, true);
  AudioSource& source = EnsureSource(*this, audioSource);
  source.loop = true;
  // SetIsOpen counts on this: enabling the source is then enough to start the clip it holds.
  source.playOnAwake = true;
  source.SetEnabled(_isOn);
}

void TrombleBGMSoundManager::Start() {
  // Asking the channel, not our own Play, leaves the decision to the channel's switch.
  if (_isOn) GameServices::GetBgmSound().Play(0, false);
}

void TrombleBGMSoundManager::SetIsOpen(bool isOpen) {
  _isOn = isOpen;
  // The channel's switch is already on here, so this reaches our own Play(0);
  // a closed source then starts the track as it is enabled.
  if (isOpen) GameServices::GetBgmSound().Play(0, false);
  if (audioSource) audioSource->SetEnabled(isOpen);
}

// The loop argument goes unused, since Awake has already set the source to loop. The clip is
// assigned even to a disabled source, which lets SetIsOpen choose the track first and enable the
// source afterwards.
void TrombleBGMSoundManager::Play(int id, bool) {
  if (!ValidId(audioClips, id)) return LogMissing(id);
  _clip = audioClips[static_cast<size_t>(id)];
  if (audioSource) PlayFromStart(*audioSource, _clip);
}

void TrombleBGMSoundManager::Stop(int) {
  if (audioSource) audioSource->Stop();
}

void TrombleBGMSoundManager::Serialize(FieldVisitor& v) {
  engine::Field(v, "audioSource", audioSource);
  FieldClips(v, "audioClips", audioClips);
  engine::Field(v, "_isOn", _isOn);
}

// ---- effects ----

void TrombleEFXSoundManager::Awake() {
  // A clip named "tap" at index 2 gives the child "2_tap". An empty slot still gets a child and a
  // source, so the map's keys match the clip indices.
  for (int i = 0; i < static_cast<int>(audioClips.size()); ++i) {
    const auto& clip = audioClips[static_cast<size_t>(i)];
    engine::GameObject* child =
        engine::GameObject::Create(fmt::format("{}_{}", i, clip ? clip->name : std::string()), &gameObject());
    child->transform().SetLocalPosition({0, 0, 0});
    auto* source = child->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    source->clip = clip;
    _aduioSources[i] = source;
  }
  // Binding waits until the sources exist, so that a switch value handed over from here on can
  // reach them all.
  GameServices::BindSoundPlayer(this, false);
  for (auto& [id, source] : _aduioSources)
    if (source) source->SetEnabled(_isOn);
}

void TrombleEFXSoundManager::SetIsOpen(bool isOpen) {
  _isOn = isOpen;
  for (auto& [id, source] : _aduioSources)
    if (source) source->SetEnabled(isOpen);
}

void TrombleEFXSoundManager::Play(int id, bool) {
  if (!ValidId(audioClips, id)) return LogMissing(id);
  _clip = audioClips[static_cast<size_t>(id)];
  // Each id has its own source: different ids can sound together, while a repeated id uses the
  // same source again.
  auto it = _aduioSources.find(id);
  if (it != _aduioSources.end() && it->second) PlayFromStart(*it->second, _clip);
}

void TrombleEFXSoundManager::Stop(int id) {
  // An unknown id is just not found in the map, so unlike Play this logs nothing.
  auto it = _aduioSources.find(id);
  if (it != _aduioSources.end() && it->second) it->second->Stop();
}

void TrombleEFXSoundManager::Serialize(FieldVisitor& v) {
  FieldClips(v, "audioClips", audioClips);
  engine::Field(v, "_isOn", _isOn);
}

// ---- either kind ----

ISound& MusicManager::Channel() const {
  return musicType == MusicType::BGM ? GameServices::GetBgmSound() : GameServices::GetEfxSound();
}

void MusicManager::Awake() {
  GameServices::BindSoundPlayer(this, musicType == MusicType::BGM);
  EnsureSource(*this, audioSource).SetEnabled(_isOn);
}

void MusicManager::Start() {
  // Only music has a track to begin with; effects wait for a request.
  if (_isOn && musicType == MusicType::BGM) GameServices::GetBgmSound().Play(0, false);
}

void MusicManager::SetIsOpen(bool isOpen) {
  _isOn = isOpen;
  if (audioSource) audioSource->SetEnabled(isOpen);
}

// The source is not touched here. The change comes back to the bound player through the channel's
// listener, as SetIsOpen.
void MusicManager::SetOpen(bool isOpen) { Channel().GetSwitch().SetValue(isOpen); }

bool MusicManager::CanPlayEfx() {
  // Frame steps add up in floats: a step that lands a rounding error short of
  // the interval still counts as the whole interval.
  constexpr float kRounding = 1e-4f;
  float now = engine::World::Get().time().time();
  // With an interval of 0.2 and the last effect at 1.0, a request at 1.1 is refused and one at 1.2
  // is taken. A refusal leaves the timer alone, so repeated requests do not prolong the wait.
  if (now - _efxTimer + kRounding < intervalEFX) return false;
  _efxTimer = now;
  return true;
}

void MusicManager::Play(int id, bool) {
  // The interval is tested before the id, so a request with a bad id uses it up as well. Music
  // skips the test and leaves the timer untouched.
  if (musicType == MusicType::EFX && !CanPlayEfx()) return;
  if (!ValidId(audioClips, id)) return LogMissing(id);
  _clip = audioClips[static_cast<size_t>(id)];
  if (audioSource) PlayFromStart(*audioSource, _clip);
}

void MusicManager::Stop(int) {
  if (audioSource) audioSource->Stop();
}

// _clip and _efxTimer are run-time state and stay out of the stored fields.
void MusicManager::Serialize(FieldVisitor& v) {
  engine::FieldEnum(v, "musicType", musicType);
  engine::Field(v, "audioSource", audioSource);
  FieldClips(v, "audioClips", audioClips);
  engine::Field(v, "_isOn", _isOn);
  engine::Field(v, "intervalEFX", intervalEFX);
}

void RegisterSoundTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterComponentType<TrombleBGMSoundManager>("TrombleBGMSoundManager");
  engine::RegisterComponentType<TrombleEFXSoundManager>("TrombleEFXSoundManager");
  engine::RegisterComponentType<MusicManager>("MusicManager");
  engine::RegisterComponentType<TapBtnEFX>("TapBtnEFX");
}
