/*
 * Hands sound requests to a channel's bound player while its switch is on, and answers vibration
 * requests with log lines. The player is held as a weak behaviour handle, which Current() casts
 * back to ISoundPlayer for each call.
 */
#include "foundation/sound_services.h"

#include <string>

#include "engine/log.h"

std::string_view HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
    case HapticType::None: return "None";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "None";
}

void SoundChannel::SetSoundPlayer(ISoundPlayer* sound) {
  curSound = dynamic_cast<engine::Behaviour*>(sound);
  if (sound && !curSound) engine::Log::Error("SoundChannel: a sound player must be a behaviour");
  // The listener looks the player up when it fires, so it reaches whichever one is bound by then.
  property.AddListener(
      [this](const bool& open) {
        if (ISoundPlayer* player = Current()) player->SetIsOpen(open);
      },
      false);
}

ISoundPlayer* SoundChannel::Current() const { return dynamic_cast<ISoundPlayer*>(curSound.get()); }

void SoundChannel::Play(int id, bool isLoop) {
  ISoundPlayer* player = Current();
  if (player && property.GetValue()) player->Play(id, isLoop);
}

void SoundChannel::Stop(int id) {
  ISoundPlayer* player = Current();
  // Reported whatever the switch says; Play ignores a missing player silently.
  if (!player) {
    engine::Log::Error("音效没有初始化");
    return;
  }
  if (property.GetValue()) player->Stop(id);
}

void VibrateService::Vibrate(HapticType type, int) {
  if (property.GetValue()) engine::Log::Info("震动" + std::string(HapticTypeName(type)));
}

// Unlike Vibrate, this does not consult the switch.
void VibrateService::Cancel() { engine::Log::Info("停止震动"); }
