/*
 * Turns WAV bytes or a JSON tone description into interleaved 16-bit samples, and writes samples
 * back out as WAV bytes. Load serves stored sounds: it finds the file, reads it whole, picks
 * DecodeWav or ToneFromJson by extension, then gives the clip its short name and asset path.
 * ToneFromJson checks the limits on a file before Tone generates anything. Failed loading or
 * decoding logs an error and gives null, while Tone answers empty or non-positive input with a
 * clip without samples.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/assets/asset_cache.h"
#include "engine/assets/asset_path.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/json_fields.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;
constexpr float kFadeSeconds = 0.005f;

// Builds the value byte by byte, so neither the host's byte order nor the alignment of p matters:
// 0x44 0xAC gives 0xAC44, which is 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(static_cast<uint8_t>(v & 0xFF));
  o.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
  Put16(o, v & 0xFFFF);
  Put16(o, v >> 16);
}
void PutTag(std::vector<uint8_t>& o, const char* t) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
}

std::string LastPart(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<AudioClip> ToneFromJson(std::string_view text, std::string_view path, const std::string& file) {
  std::string what = fmt::format("sound {} ({})", path, file);
  auto j = jsonf::Parse(text, what);
  if (!j) return nullptr;
  const jsonf::Json* tone = jsonf::Member(*j, "tone");
  if (!tone || !tone->is_object()) {
    Log::Errorf("{}: expected {{\"tone\": {{...}}}}", what);
    return nullptr;
  }
  std::vector<float> freqs;
  // Entries that are not numbers are skipped, so [440, "x", 880] plays two notes.
  if (const auto* f = jsonf::Member(*tone, "frequencies"); f && f->is_array())
    for (auto& x : *f)
      if (x.is_number()) freqs.push_back(x.get<float>());
  if (freqs.empty()) {
    Log::Errorf("{}: a tone needs at least one frequency", what);
    return nullptr;
  }
  // Sizes come from the file: bounded before anything is allocated for them.
  const float duration = jsonf::Number(*tone, "duration", 0.2f);
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(duration > 0 && duration <= AudioClip::kMaxToneSeconds)) {
    Log::Errorf("{}: duration {} is outside 0..{} s", what, duration, AudioClip::kMaxToneSeconds);
    return nullptr;
  }
  if (freqs.size() > AudioClip::kMaxToneNotes) {
    Log::Errorf("{}: {} frequencies, more than {}", what, freqs.size(), AudioClip::kMaxToneNotes);
    return nullptr;
  }
  std::string shape = jsonf::String(*tone, "shape", "sine");
  if (shape != "sine" && shape != "square") Log::Warningf("{}: unknown tone shape \"{}\"; sine is used", what, shape);
  return AudioClip::Tone(LastPart(path), freqs, duration,
                         jsonf::Number(*tone, "volume", 0.5f), shape == "square" ? ToneShape::Square : ToneShape::Sine);
}

}  // namespace

// Walks the chunks first and judges the format afterwards. The samples are copied into the clip,
// so data need not outlive the call.
std::shared_ptr<AudioClip> AudioClip::DecodeWav(const uint8_t* data, size_t size, std::string_view name) {
  auto fail = [&](std::string_view why) -> std::shared_ptr<AudioClip> {
    Log::Errorf("sound {}: {}", name, why);
    return nullptr;
  };
  if (!data || size < 12 || std::string_view(reinterpret_cast<const char*>(data), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<const char*>(data + 8), 4) != "WAVE")
    return fail("not a WAV file");
  bool haveFmt = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  size_t pos = 12;
  // Each turn needs the 8 header bytes to be present, which also keeps size - body from wrapping
  // below zero.
  while (pos + 8 <= size) {
    std::string_view id(reinterpret_cast<const char*>(data + pos), 4);
    size_t len = U32(data + pos + 4);
    size_t body = pos + 8;
    size_t avail = size - body;
    if (id == "fmt ") {
      if (len < 16 || len > avail) return fail("broken format chunk");
      format = U16(data + body);
      channels = U16(data + body + 2);
      rate = U32(data + body + 4);
      bits = U16(data + body + 14);
      if (format == kFormatExtensible && len >= 40) format = U16(data + body + 24);  // the sub-format's tag
      haveFmt = true;
    } else if (id == "data") {
      pcm = data + body;
      // A data chunk that claims more than the file holds is trimmed, unlike a format chunk, which
      // is refused.
      if (len > avail) {
        Log::Warningf("sound {}: sound data is cut short; playing what is there", name);
        len = avail;
      }
      pcmSize = len;
      // The first data chunk ends the walk, so the format chunk has to come before it.
      break;
    }
    if (len > avail) break;
    pos = body + len + (len & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) return fail("no format chunk");
  if (format != kFormatPcm) return fail(fmt::format("unsupported encoding {} (PCM only)", format));
  if (channels != 1 && channels != 2) return fail(fmt::format("unsupported channel count {}", channels));
  if (bits != 8 && bits != 16) return fail(fmt::format("unsupported sample size {} bits", bits));
  if (rate == 0 || rate > kMaxSampleRate) return fail(fmt::format("unsupported sample rate {}", rate));
  if (!pcm) return fail("no sound data");
  size_t bytesPerSample = bits / 8;
  // Rounds down to whole frames: 10 bytes of 16-bit stereo give 10 / 4 * 2 = 4 samples, and the
  // last 2 bytes are dropped.
  size_t count = pcmSize / (bytesPerSample * channels) * channels;
  if (count == 0) return fail("no sound data");

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  clip->channels = channels;
  clip->sampleRate = static_cast<int>(rate);
  clip->samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. 16-bit ones are signed already and keep their bits.
    if (bits == 8) clip->samples[i] = static_cast<int16_t>((static_cast<int>(pcm[i]) - 128) * 256);
    else clip->samples[i] = static_cast<int16_t>(U16(pcm + 2 * i));
  }
  return clip;
}

std::vector<uint8_t> AudioClip::EncodeWav() const {
  std::vector<uint8_t> o;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  uint16_t ch = static_cast<uint16_t>(channels);
  o.reserve(44 + dataBytes);
  PutTag(o, "RIFF");
  // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
  // the samples. 100 mono samples give 236 here and 244 bytes in all.
  Put32(o, 36 + dataBytes);
  PutTag(o, "WAVE");
  PutTag(o, "fmt ");
  Put32(o, 16);
  Put16(o, kFormatPcm);
  Put16(o, ch);
  Put32(o, static_cast<uint32_t>(sampleRate));
  Put32(o, static_cast<uint32_t>(sampleRate) * ch * 2);
  Put16(o, static_cast<uint32_t>(ch * 2));
  Put16(o, 16);
  PutTag(o, "data");
  Put32(o, dataBytes);
  for (int16_t s : samples) Put16(o, static_cast<uint16_t>(s));
  return o;
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, const std::vector<float>& frequencies,
                                           float durationSeconds, float volume, ToneShape shape, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = 1;
  clip->sampleRate = sampleRate > 0 && sampleRate <= 192000 ? sampleRate : 22050;
  if (frequencies.empty() || !(durationSeconds > 0)) return clip;
  durationSeconds = std::min(durationSeconds, kMaxToneSeconds);
  float amp = Clamp01(volume) * 32767.0f;
  size_t total = static_cast<size_t>(durationSeconds * static_cast<float>(clip->sampleRate));
  // Every note gets the same whole number of samples: 0.2 s at 22050 Hz is 4410, so three notes
  // take 1470 each. A remainder is dropped, and with more notes than samples the clip grows longer
  // than asked.
  size_t perNote = std::max<size_t>(1, total / frequencies.size());
  // At most half a note, so fade-in and fade-out do not overlap; notes of 1470 samples get fades
  // of 110.
  size_t fade = std::min(perNote / 2, static_cast<size_t>(kFadeSeconds * static_cast<float>(clip->sampleRate)));
  clip->samples.reserve(perNote * frequencies.size());
  for (float f : frequencies) {
    for (size_t i = 0; i < perNote; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
      float s = std::sin(2.0f * kPi * f * t);
      if (shape == ToneShape::Square) s = s >= 0 ? 1.0f : -1.0f;
      float env = 1.0f;
      // fade is 0 for one-sample notes, and the divisions below must not see that.
      if (fade > 0) {
        if (i < fade) env = static_cast<float>(i) / static_cast<float>(fade);
        else if (perNote - i <= fade) env = static_cast<float>(perNote - i) / static_cast<float>(fade);
      }
      // s and env stay within -1..1 and amp within 32767, so the rounded value fits int16_t.
      clip->samples.push_back(static_cast<int16_t>(std::lround(s * env * amp)));
    }
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  return AssetCache<AudioClip>::Load(path, [](std::string_view p) -> std::shared_ptr<AudioClip> {
    auto file = FindAssetFile(p, {".wav", ".json"});
    if (!file) {
      Log::Errorf("asset not found: {}", p);
      return nullptr;
    }
    std::string text;
    if (!ReadFileText(*file, text)) {
      Log::Errorf("sound {}: cannot read {}", p, file->string());
      return nullptr;
    }
    // DecodeWav gets the file name for its messages; the short name replaces it in the clip below.
    std::shared_ptr<AudioClip> clip =
        file->extension() == ".wav"
            ? DecodeWav(reinterpret_cast<const uint8_t*>(text.data()), text.size(), file->string())
            : ToneFromJson(text, p, file->string());
    if (clip) {
      clip->name = LastPart(p);
      clip->assetPath_ = std::string(p);
    }
    return clip;
  });
}

}  // namespace engine
