#include "vehicles/vehicle_audio.h"

#include "engine/core/log.h"
#include "vehicles/vehicle_links.h"

void VehicleSound::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "type", type);
  std::string path = clip ? clip->assetPath() : std::string();
  engine::Field(v, "clip", path);
  if (v.reading() && !path.empty() && (!clip || clip->assetPath() != path)) clip = engine::AudioClip::Load(path);
}

void VehicleAudio::Awake() {
  _dict.clear();
  for (VehicleSound& sound : vehicleSounds) {
    if (_dict.count(sound.type)) {
      engine::Log::Error("声音重复");
      continue;  // the first clip of a type wins
    }
    _dict[sound.type] = sound.clip;
  }
  _audioSource = GetComponent<engine::AudioSource>();
}

void VehicleAudio::PlaySound(VehicleSoundType type) {
  auto it = _dict.find(type);
  if (it == _dict.end() || !it->second) return;
  // The source follows switch changes only; a vehicle made while effects
  // were already off would still sound without this.
  if (!VehicleLinks::EffectsOn()) return;
  engine::AudioSource* source = _audioSource.get();
  if (!source) return;
  source->clip = it->second;
  source->Play();
}

void VehicleAudio::OnSwitchChanged(bool isOn) {
  if (engine::AudioSource* source = _audioSource.get()) source->SetEnabled(isOn);
}

void VehicleAudio::Start() {
  // The source keeps the state its template gives it until the switch changes.
  if (_init) return;
  VehicleLinks::SubscribeEffectsSwitch(*this);
  _init = true;
}

void VehicleAudio::OnEnable() {
  if (_init) VehicleLinks::SubscribeEffectsSwitch(*this);
}

void VehicleAudio::OnDisable() {
  if (_init) VehicleLinks::UnsubscribeEffectsSwitch(*this);
}

void VehicleAudio::Serialize(engine::FieldVisitor& v) { engine::Field(v, "vehicleSounds", vehicleSounds); }
