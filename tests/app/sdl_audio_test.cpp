// Sound through SDL2_mixer on the dummy audio driver.
#include <gtest/gtest.h>

#include "app/pixels.h"
#include "engine/audio/audio.h"
#include "engine/sdl/sdl_audio.h"

using namespace engine;

namespace {

// The tests that open a backend themselves leave the world untouched; the last test hands it over
// to be wired to SDL.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDummySdlDrivers(); }
  World world;
};

TEST_F(SdlAudioTest, VoicesPlayLoopAndStopOneByOne) {
  auto backend = sdl::SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  auto beep = AudioClip::Tone("beep", {440, 660}, 0.3f, 0.5f);
  // A tenth of a second long, so it counts as playing for longer only because it loops. Its 11025
  // rate is given explicitly, where the beep takes the default.
  auto hum = AudioClip::Tone("hum", {110}, 0.1f, 0.5f, ToneShape::Square, 11025);
  AudioBackend::VoiceId once = backend->Play({beep, 1.0f, false, true});
  AudioBackend::VoiceId loop = backend->Play({hum, 0.5f, true, false});
  ASSERT_NE(once, 0);
  ASSERT_NE(loop, 0);
  EXPECT_NE(once, loop);
  EXPECT_TRUE(backend->IsPlaying(once));
  EXPECT_TRUE(backend->IsPlaying(loop));
  backend->SetVolume(loop, 0.2f);
  backend->Stop(once);
  EXPECT_FALSE(backend->IsPlaying(once));
  EXPECT_TRUE(backend->IsPlaying(loop));
  // 9999 stands for an id that no Play here handed out: asking about it answers false.
  EXPECT_FALSE(backend->IsPlaying(9999));
  backend->Stop(9999);  // unknown voices are ignored
}

TEST_F(SdlAudioTest, AClipWithNoSamplesPlaysNothing) {
  auto backend = sdl::SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  auto empty = std::make_shared<AudioClip>();
  // Zero is the id for no voice, which is why the test above insists on nonzero ids. An empty clip
  // and a null one both end here.
  EXPECT_EQ(backend->Play({empty, 1.0f, false, false}), 0);
  EXPECT_EQ(backend->Play({nullptr, 1.0f, false, false}), 0);
}

TEST_F(SdlAudioTest, InstalledItTakesOverTheWorldsSound) {
  ASSERT_TRUE(sdl::InstallSdlAudio(world));
  // A null headless() shows that the Audio service has left its headless backend, so the source
  // below plays through SDL.
  EXPECT_EQ(world.GetService<Audio>().headless(), nullptr);
  GameObject* g = GameObject::Create("Speaker");
  auto* source = g->AddComponent<AudioSource>();
  source->clip = AudioClip::Tone("ding", {880}, 0.5f, 0.5f);
  source->loop = true;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
