#pragma once
// The sound player of a vehicle: one clip per vehicle sound, played on the
// audio source of the same object, which follows the effects switch while
// the vehicle is active.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "vehicles/vehicle_interfaces.h"

struct VehicleSound {
  VehicleSoundType type = VehicleSoundType::DiDi;
  std::shared_ptr<engine::AudioClip> clip;  // "clip" is an asset path

  void Serialize(engine::FieldVisitor& v);
};

class VehicleAudio : public engine::Behaviour, public IVehicleAudio {
 public:
  std::vector<VehicleSound> vehicleSounds;

  void PlaySound(VehicleSoundType type) override;
  // The effects switch's listener: the audio source is on exactly while effects are.
  void OnSwitchChanged(bool isOn);

  engine::AudioSource* audioSource() const { return _audioSource.get(); }
  bool initialised() const { return _init; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  std::map<VehicleSoundType, std::shared_ptr<engine::AudioClip>> _dict;
  bool _init = false;
};
