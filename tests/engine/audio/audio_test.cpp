/*
 * Checks playback and clip loading against a World whose headless audio backend keeps a record of
 * plays and stops, so a test reads numbers instead of listening. The playback tests drive one
 * AudioSource and move time on with world.Step or world.Run; without a step no sound can run out.
 * The loading tests write a WAV or JSON file into a temporary asset folder, load it by its path
 * without the extension, and then look at the samples or at the captured log. A failed load gives
 * an empty pointer and an error line that names the file.
 */
#include <gtest/gtest.h>

#include "engine/assets/temp_assets.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The fixture's clip lasts 0.5 s, so it spans five of these steps: it still plays after four and
// is over after six.
constexpr float kDt = 0.1f;

using engine::testing::TempAssets;

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A WAV header for hand-made files: format, channels, rate, bits, then the data bytes.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  // The layout is 12 bytes of RIFF header, 8 + 16 bytes of format chunk, then 8 bytes of data
  // chunk header, 44 in all. The cut-off files of the broken WAV test rely on these offsets.
  std::string o;
  // WAV numbers are little-endian, so the low byte goes first, and u32 likewise sends its low half
  // first.
  auto u16 = [&](uint32_t v) { o += char(v & 0xFF); o += char((v >> 8) & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  o += "RIFF";
  // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the data.
  u32(36 + uint32_t(data.size()));
  o += "WAVEfmt ";
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  u32(rate * channels * bits / 8);
  u16(channels * bits / 8);
  u16(bits);
  o += "data";
  u32(uint32_t(data.size()));
  return o + data;
}

// Member order matters here. The asset folder must exist before the world, which takes its path as
// configuration, and the log capture starts after the world is built, so tests that count log
// lines do not see start-up messages.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clip = AudioClip::Tone("ding", {880}, 0.5f, 0.5f);
    // GameObject::Create names no world; the object lands in the fixture's world, which is built
    // before SetUp runs.
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Keeps the record list empty until a test calls Play itself.
    source->playOnAwake = false;
  }
  // The pointer is followed without a check, so this needs a world that runs on the headless
  // backend.
  HeadlessAudioBackend& heard() { return *Audio::Get().headless(); }
  TempAssets assets;
  World world{EngineConfig{.assetsDir = assets.dir().string()}};
  LogCapture log;
  std::shared_ptr<AudioClip> clip;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayedClipIsRecordedAndPlaysForItsLength) {
  source->clip = clip;
  source->SetVolume(0.8f);
  // One step first, so that the play is recorded at frame 1 and not at the initial 0.
  world.Step(kDt);
  source->Play();
  ASSERT_EQ(heard().played().size(), 1u);
  const AudioPlayRecord& r = heard().played()[0];
  EXPECT_EQ(r.clip, "ding");
  EXPECT_FLOAT_EQ(r.volume, 0.8f);
  EXPECT_FALSE(r.loop);
  EXPECT_FALSE(r.oneShot);
  EXPECT_EQ(r.frame, 1);
  EXPECT_TRUE(source->isPlaying());
  world.time().SetTimeScale(0);  // sound keeps real time
  // Four steps are 0.4 s and the two after them make 0.6 s. Checking on either side of 0.5 s keeps
  // float rounding at the exact end out of the result.
  world.Run(4, kDt);
  EXPECT_TRUE(source->isPlaying());
  world.Run(2, kDt);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingClipPlaysUntilStopped) {
  source->clip = clip;
  source->loop = true;
  source->Play();
  // 50 steps are 5 s, ten times the clip's length, so a clip that did not loop would be long over.
  world.Run(50, kDt);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(heard().played()[0].loop);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(heard().stopped().size(), 1u);
}

TEST_F(AudioTest, ALongSessionKeepsTheNewestRecordsWithinTheBound) {
  source->clip = clip;
  // More than twice the bound, so old records must be dropped along the way and not just once at
  // the end.
  const size_t plays = HeadlessAudioBackend::kMaxRecords * 2 + 10;
  for (size_t i = 0; i < plays; ++i) {
    source->Play();
    source->Stop();
  }
  EXPECT_LE(heard().played().size(), HeadlessAudioBackend::kMaxRecords);
  EXPECT_LE(heard().stopped().size(), HeadlessAudioBackend::kMaxRecords);
  EXPECT_EQ(heard().played().back().voice, heard().stopped().back()) << "the newest kept";
  // Voice numbers start at 1 and rise by one with each play, so the last voice equals the number
  // of plays even though early records are gone.
  EXPECT_EQ(heard().played().back().voice, static_cast<int>(plays));
}

TEST_F(AudioTest, MuteSilencesWithoutStopping) {
  source->clip = clip;
  source->loop = true;
  source->Play();
  auto voice = heard().played()[0].voice;
  source->SetMute(true);
  EXPECT_FLOAT_EQ(heard().VolumeOf(voice), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  // A play that begins while muted must start at volume 0, not at the source's own volume. It also
  // gets a new voice, which is why the last check reads record 1 and not the voice saved above.
  source->Play();
  EXPECT_FLOAT_EQ(heard().played()[1].volume, 0.0f);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(heard().VolumeOf(heard().played()[1].voice), 1.0f);
}

TEST_F(AudioTest, OneShotsPlayOverTheClip) {
  auto click = AudioClip::Tone("click", {1200}, 0.05f, 1);
  source->clip = clip;
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(click);
  ASSERT_EQ(heard().played().size(), 3u);
  EXPECT_TRUE(heard().played()[1].oneShot);
  EXPECT_EQ(heard().played()[1].clip, "click");
  // The source's volume and the one-shot's scale multiply: 0.5 * 0.5 = 0.25. The next one passes
  // no scale and keeps the source's 0.5.
  EXPECT_FLOAT_EQ(heard().played()[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(heard().played()[2].volume, 0.5f);
  // No step has run, so even the 0.05 s clicks are still playing beside the clip. Stop then ends
  // the one-shots as well as the clip.
  EXPECT_EQ(heard().playingCount(), 3);
  source->Stop();
  EXPECT_EQ(heard().playingCount(), 0);
}

TEST_F(AudioTest, PlayOnEnableAndSilentWhenDisabled) {
  source->clip = clip;
  source->playOnAwake = true;
  // The source has to be off first: playOnAwake acts when the source becomes enabled, and the
  // SetEnabled(true) below is that moment.
  source->SetEnabled(false);
  source->Play();
  EXPECT_TRUE(heard().played().empty());
  EXPECT_TRUE(log.Contains("cannot play a disabled audio source"));
  source->SetEnabled(true);
  EXPECT_EQ(heard().played().size(), 1u);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, WavAssetsRoundTrip) {
  assets.Write("Sounds/ding.wav", Bytes(clip->EncodeWav()));
  auto loaded = AudioClip::Load("Sounds/ding");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "ding");
  EXPECT_EQ(loaded->assetPath(), "Sounds/ding");
  EXPECT_EQ(loaded->sampleRate, 22050);
  EXPECT_EQ(loaded->channels, 1);
  EXPECT_EQ(loaded->samples, clip->samples);
  EXPECT_NEAR(loaded->length(), 0.5f, 1e-3f);
  // A second load while the first result is held gives the same object, not a second copy.
  EXPECT_EQ(AudioClip::Load("Sounds/ding").get(), loaded.get());

  // 8-bit stereo: unsigned samples around 128.
  assets.Write("Sounds/tick.wav", Wav(1, 2, 8000, 8, std::string("\x80\xff\x00\x80", 4)));
  auto tick = AudioClip::Load("Sounds/tick");
  ASSERT_TRUE(tick);
  EXPECT_EQ(tick->channels, 2);
  EXPECT_EQ(tick->frameCount(), 2);
  // An unsigned byte b becomes (b - 128) * 256: 0x80 gives 0, 0xff gives 32512 and 0x00 gives
  // -32768. Four bytes over two channels make two frames. The data string above is built with its
  // length because its third byte is zero and would otherwise end it.
  EXPECT_EQ(tick->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 0}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioTest, BrokenWavIsNoneWithTheFileName) {
  // A valid file to cut short: 12 bytes keep just the RIFF header, 24 stop inside the format
  // chunk, and 36 keep the whole format but no data chunk.
  std::string good = Wav(1, 1, 22050, 16, std::string(8, '\0'));
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "not a WAV file"},
      {"garbage", "RIFX....WAVE", "not a WAV file"},
      {"header_only", good.substr(0, 12), "no format chunk"},
      {"format_cut", good.substr(0, 24), "broken format chunk"},
      {"no_data", good.substr(0, 36), "no sound data"},
      {"float", Wav(3, 1, 22050, 32, std::string(8, '\0')), "unsupported encoding 3"},
      {"24bit", Wav(1, 1, 22050, 24, std::string(6, '\0')), "unsupported sample size 24"},
      {"six_channels", Wav(1, 6, 22050, 16, std::string(12, '\0')), "unsupported channel count 6"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("Broken/") + c.name;
    assets.Write(path + ".wav", c.bytes);
    // Clearing here makes the single expected line belong to this case alone.
    log.Clear();
    EXPECT_FALSE(AudioClip::Load(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(std::string(c.name) + ".wav"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.why), std::string::npos) << log.lines()[0].text;
  }
}

TEST_F(AudioTest, ToneAssetsGenerateTheirSound) {
  assets.Write("Sounds/coin.json", R"({"tone": {"frequencies": [660, 990], "duration": 0.2, "volume": 1, "shape": "square"}})");
  auto coin = AudioClip::Load("Sounds/coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_NEAR(coin->length(), 0.2f, 1e-3f);
  auto peak = *std::max_element(coin->samples.begin(), coin->samples.end());
  EXPECT_EQ(peak, 32767);  // full-volume square wave

  assets.Write("Sounds/mute.json", R"({"tone": {"frequencies": []}})");
  EXPECT_FALSE(AudioClip::Load("Sounds/mute"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "sound Sounds/mute (" + (assets.dir() / "Sounds/mute.json").string() +
                                           "): a tone needs at least one frequency"));
  EXPECT_FALSE(AudioClip::Load("Sounds/gone"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "asset not found: Sounds/gone"));
}

// A duration out of bounds asks for no memory: the file is named and the
// sound is left out.
TEST_F(AudioTest, ToneDurationsOutOfBoundsAreRefusedWithTheFileName) {
  // Each duration gets a file of its own, so no load can be answered from an earlier one.
  int n = 0;
  // The durations stay text so that they reach the JSON as written; 1e300, for one, does not fit
  // in a float. 61 lies just past the limit of 60, which is itself allowed, as the last file
  // shows.
  for (const char* duration : {"1e6", "8e14", "1e300", "-1", "0", "61"}) {
    SCOPED_TRACE(duration);
    std::string path = "Sounds/long" + std::to_string(++n);
    assets.Write(path + ".json", std::string(R"({"tone": {"frequencies": [440], "duration": )") + duration + "}}");
    log.Clear();
    EXPECT_FALSE(AudioClip::Load(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find((assets.dir() / (path + ".json")).string() + "): duration "), std::string::npos)
        << log.lines()[0].text;
  }
  assets.Write("Sounds/longest.json", R"({"tone": {"frequencies": [440], "duration": 60}})");
  auto longest = AudioClip::Load("Sounds/longest");
  ASSERT_TRUE(longest);
  EXPECT_NEAR(longest->length(), 60.0f, 1e-2f);
  // The same bound holds for a tone made in code.
  EXPECT_NEAR(AudioClip::Tone("t", {440}, 1e20f, 1)->length(), AudioClip::kMaxToneSeconds, 1e-2f);
}

}  // namespace
