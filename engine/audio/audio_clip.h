#pragma once
// Sound data: 16-bit PCM samples, mono or stereo, read from WAV assets or
// generated from a tone description.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ToneShape { Sine, Square };

class AudioClip {
 public:
  std::string name;
  int channels = 1;        // 1 mono, 2 stereo
  int sampleRate = 22050;  // frames a second
  std::vector<int16_t> samples;  // interleaved by channel

  int frameCount() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Seconds.
  float length() const { return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f; }
  const std::string& assetPath() const { return assetPath_; }

  // A stored sound: "<path>.wav" (PCM, 8 or 16 bits, mono or stereo), or
  // "<path>.json" {"tone": {"frequencies": [...], "duration": 0.2, "volume": 0.5,
  // "shape": "sine" | "square"}}. Cached per World; none and an error line
  // when missing or broken.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // WAV bytes; none and an error line naming `name` when they are not a PCM WAV we read.
  static std::shared_ptr<AudioClip> DecodeWav(const uint8_t* data, size_t size, std::string_view name);
  // The longest tone and the most notes a sound file may ask for.
  static constexpr float kMaxToneSeconds = 60.0f;
  static constexpr size_t kMaxToneNotes = 1024;
  // The notes of frequencies (Hz) one after another, durationSeconds in all
  // (at most kMaxToneSeconds), at volume 0..1, mono at 22050 Hz, with short
  // fades against clicks.
  static std::shared_ptr<AudioClip> Tone(std::string name, const std::vector<float>& frequencies,
                                         float durationSeconds, float volume, ToneShape shape = ToneShape::Sine,
                                         int sampleRate = 22050);
  // 16-bit PCM WAV bytes of the clip.
  std::vector<uint8_t> EncodeWav() const;

 private:
  std::string assetPath_;
};

}  // namespace engine
