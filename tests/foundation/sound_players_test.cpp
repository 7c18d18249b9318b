/*
 * Runs the real sound players against the headless audio backend, which records the clips started
 * and the voices stopped. A player binds itself to its channel when it is created, and after that
 * switch changes and requests travel from the channel to the player to its audio sources. The
 * effects player has one source per clip, so effects overlap; the other two have a single source,
 * where a new sound cuts the old one. Tests compare the recorded clip names in the order they
 * started.
 */
#include "foundation/sound_players.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/assets/serialize.h"
#include "foundation/game_types.h"
#include "foundation/game_services.h"
#include "temp_data_world.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
  return AudioClip::Tone(name, {440}, seconds, 0.5f);
}

class SoundPlayersTest : public TempDataWorld {
 protected:
  // Builds the player inactive so its scene setup is in place before it is created.
  template <class P>
  P* Make(std::function<void(P&)> setup = {}, const char* name = "Sound") {
    // The order matters: the object is deactivated before the player is added, then the source and
    // the test's setup are put in place, and activation at the end runs the player's creation with
    // all fields set.
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    P* p = go->AddComponent<P>();
    // The effects player makes its own sources from its clips; the others expect one to be
    // assigned. It starts with playOnAwake off, so a later true was set by the player.
    if constexpr (!std::is_same_v<P, TrombleEFXSoundManager>) {
      p->audioSource = go->AddComponent<AudioSource>();
      p->audioSource->playOnAwake = false;
    }
    if (setup) setup(*p);
    go->SetActive(true);
    return p;
  }
  HeadlessAudioBackend& heard() { return *Audio::Get().headless(); }
  // Lists each start in order, including sounds that have since ended or been stopped, so it tells
  // what was started and playingCount what is still heard.
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (auto& r : Audio::Get().headless()->played()) out.push_back(r.clip);
    return out;
  }
  void SwitchOn(ISound& channel) { channel.GetSwitch().SetValue(true); }
  using Names = std::vector<std::string>;
};

// ---- effects player ----

TEST_F(SoundPlayersTest, EffectsPlayerMakesOneQuietSourcePerClip) {
  auto* p = Make<TrombleEFXSoundManager>([](auto& m) { m.audioClips = {Clip("click"), Clip("go")}; });
  ASSERT_EQ(p->_aduioSources.size(), 2u);
  // The child's name is the clip's index, an underscore and the clip's name, so clip 0 called
  // click becomes 0_click.
  const char* names[] = {"0_click", "1_go"};
  for (int i = 0; i < 2; ++i) {
    AudioSource* s = p->_aduioSources[i].get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), names[i]);
    EXPECT_EQ(s->gameObject().parent(), &p->gameObject());
    EXPECT_EQ(s->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(s->clip, p->audioClips[static_cast<size_t>(i)]);
    EXPECT_FALSE(s->loop);
    EXPECT_FALSE(s->playOnAwake);
    EXPECT_TRUE(s->enabled());
  }
  EXPECT_TRUE(Played().empty());
  // Creation alone bound the player to the effects channel; the test never calls SetSoundPlayer.
  EXPECT_EQ(static_cast<SoundChannel&>(GameServices::GetEfxSound()).curSound(), p);
}

TEST_F(SoundPlayersTest, EffectsOverlapAndARepeatRestarts) {
  auto* p = Make<TrombleEFXSoundManager>([](auto& m) { m.audioClips = {Clip("click"), Clip("go")}; });
  ISound& efx = GameServices::GetEfxSound();
  SwitchOn(efx);
  efx.Play(0, false);
  // Only 0.1 s of a one second clip passes, so click is still sounding when go starts.
  world().Step(0.1f);
  efx.Play(1, false);
  EXPECT_EQ(heard().playingCount(), 2) << "effect 1 does not cut effect 0";
  efx.Play(0, false);
  EXPECT_EQ(Played(), (Names{"click", "go", "click"}));
  // The only voice stopped is that of the first record: repeating an id reuses that clip's source,
  // while go on its own source plays on.
  EXPECT_EQ(heard().stopped(), std::vector<int>{heard().played()[0].voice}) << "the first click restarted";
  EXPECT_EQ(p->_clip->name, "click");
}

TEST_F(SoundPlayersTest, ClosingTheEffectsStopsWhatSoundsAtOnce) {
  auto* p = Make<TrombleEFXSoundManager>([](auto& m) { m.audioClips = {Clip("click")}; });
  ISound& efx = GameServices::GetEfxSound();
  SwitchOn(efx);
  efx.Play(0, false);
  LogCapture log;
  efx.GetSwitch().SetValue(false);
  EXPECT_FALSE(p->IsOpen());
  EXPECT_EQ(heard().playingCount(), 0);
  EXPECT_FALSE(p->_aduioSources[0]->enabled());
  efx.Play(0, false);
  // Bypasses the channel's check of the switch, so the silence here comes from the disabled
  // source, and without a log line.
  p->Play(0, false);  // asked directly: its source is closed and stays silent
  EXPECT_EQ(Played().size(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundPlayersTest, EffectsPlayerCreatedClosedKeepsItsSourcesOff) {
  auto* p = Make<TrombleEFXSoundManager>([](auto& m) {
    m.audioClips = {Clip("click")};
    // Set before activation, so the sources are created disabled. Turning the channel on then
    // enables them through the handler added at binding.
    m._isOn = false;
  });
  EXPECT_FALSE(p->_aduioSources[0]->enabled());
  SwitchOn(GameServices::GetEfxSound());
  EXPECT_TRUE(p->_aduioSources[0]->enabled());
}

// ---- a wrong id, on every player ----

TEST_F(SoundPlayersTest, AnUnknownIdLogsAndLeavesTheSoundPlaying) {
  struct Kind {
    const char* name;
    std::function<ISoundPlayer*()> make;
  };
  auto clips = [] { return AudioClipList{Clip("a"), Clip("b")}; };
  const Kind kinds[] = {
      {"music", [&] { return Make<TrombleBGMSoundManager>([&](auto& m) { m.audioClips = clips(); }); }},
      {"effects", [&] { return Make<TrombleEFXSoundManager>([&](auto& m) { m.audioClips = clips(); }); }},
      {"either",
       [&] {
         return Make<MusicManager>([&](auto& m) {
           m.audioClips = clips();
           // The music kind is used because the effects kind ignores requests in its first 0.2 s
           // and would drop the Play(1) made at time zero.
           m.musicType = MusicType::BGM;
         });
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // Removes the previous kind's player together with its scene, and the records are cleared
    // next, so the counts below concern one player.
    world().ReplaceActiveScene("Test");
    heard().ClearRecords();
    ISoundPlayer* p = k.make();
    p->Play(1, false);
    int before = heard().playingCount();
    ASSERT_EQ(before, 1);
    // Two clips make 0 and 1 the valid ids, so these are the nearest values outside on either
    // side. A refused id must be rejected before the source is touched, or the sound of clip 1
    // would be cut.
    for (int id : {-1, 2}) {
      LogCapture log;
      p->Play(id, false);
      EXPECT_TRUE(log.Has(LogLevel::Error, "没有找到指定音效" + std::to_string(id)));
    }
    EXPECT_EQ(heard().playingCount(), 1);
    EXPECT_EQ(Played(), (Names{"b"}));
  }
}

// ---- music player ----

TEST_F(SoundPlayersTest, MusicStartsLoopingWhenOpenAndTheSwitchIsOn) {
  // Switched on before the player exists, so no handler carries the value to it; the player has to
  // read the switch itself when its first frame comes.
  SwitchOn(GameServices::GetBgmSound());
  auto* p = Make<TrombleBGMSoundManager>([](auto& m) { m.audioClips = {Clip("theme", 2)}; });
  EXPECT_TRUE(p->audioSource->loop);
  EXPECT_TRUE(p->audioSource->playOnAwake);
  EXPECT_TRUE(Played().empty()) << "nothing before the first frame";
  world().Step(0.1f);
  ASSERT_EQ(Played(), (Names{"theme"}));
  EXPECT_TRUE(heard().played()[0].loop);
  world().Run(300);
  EXPECT_TRUE(p->audioSource->isPlaying());
}

TEST_F(SoundPlayersTest, MusicStaysQuietWhileTheSwitchIsOff) {
  auto* p = Make<TrombleBGMSoundManager>([](auto& m) { m.audioClips = {Clip("theme")}; });
  world().Step(0.1f);
  EXPECT_TRUE(Played().empty());
  // Being open and being heard are separate: the player is open by default, and the channel's
  // switch alone holds back the start of the music.
  EXPECT_TRUE(p->IsOpen()) << "binding does not pass the switch's value";
}

TEST_F(SoundPlayersTest, OpeningTheMusicRestartsTrackZeroAndClosingSilencesIt) {
  auto* p = Make<TrombleBGMSoundManager>([](auto& m) { m.audioClips = {Clip("theme"), Clip("other")}; });
  ISound& bgm = GameServices::GetBgmSound();
  // No frame has run, so this first theme comes from the switch handler and not from the player's
  // start.
  SwitchOn(bgm);
  EXPECT_EQ(Played(), (Names{"theme"}));
  bgm.Play(1, false);
  bgm.GetSwitch().SetValue(false);
  EXPECT_FALSE(p->audioSource->enabled());
  EXPECT_EQ(heard().playingCount(), 0);

  LogCapture log;
  bgm.GetSwitch().SetValue(true);  // closed: track 0 starts as the source is enabled
  bgm.GetSwitch().SetValue(true);  // open already: track 0 starts over
  // In order: the first switch on, the request for track 1, then one restart for each of the two
  // later writes of true. The sounds share one source, so only the last is still playing.
  EXPECT_EQ(Played(), (Names{"theme", "other", "theme", "theme"}));
  EXPECT_EQ(heard().playingCount(), 1);
  EXPECT_TRUE(log.lines().empty()) << "no warning about playing a disabled source";
}

// ---- the player of either kind ----

TEST_F(SoundPlayersTest, EitherKindBindsToItsChannel) {
  auto* music = Make<MusicManager>([](auto& m) {
    m.musicType = MusicType::BGM;
    m.audioClips = {Clip("theme")};
  });
  // No kind is set here, and the player binds to the effects channel, so effects is the default.
  auto* effects = Make<MusicManager>([](auto& m) { m.audioClips = {Clip("click")}; });
  EXPECT_EQ(static_cast<SoundChannel&>(GameServices::GetBgmSound()).curSound(), music);
  EXPECT_EQ(static_cast<SoundChannel&>(GameServices::GetEfxSound()).curSound(), effects);

  SwitchOn(GameServices::GetBgmSound());
  world().Step(0.1f);
  EXPECT_EQ(Played(), (Names{"theme"})) << "the music kind asks for track 0 before its first frame";

  // Opening again only enables the source: nothing replays.
  music->SetOpen(false);
  // SetOpen is called on the player directly, not through the channel's switch, and still disables
  // the source.
  EXPECT_FALSE(music->audioSource->enabled());
  music->SetOpen(true);
  EXPECT_TRUE(music->audioSource->enabled());
  EXPECT_EQ(Played(), (Names{"theme"}));
  EXPECT_TRUE(GameServices::GetBgmSound().GetSwitch().GetValue());

  effects->SetOpen(true);
  // Nothing had turned this switch on before, so SetOpen(true) on the player must have written the
  // value back to its channel.
  EXPECT_TRUE(GameServices::GetEfxSound().GetSwitch().GetValue());
  EXPECT_TRUE(effects->IsOpen());
}

// Requests on a timeline of game time, 0.1 s a frame; the effects kind takes
// at most one per 0.2 s and its timer starts at 0.
TEST_F(SoundPlayersTest, EffectsKindTakesOneRequestPerInterval) {
  // The clips last 0.05 s, less than a frame, so a request is turned down because of the timer and
  // not because a sound is still playing.
  auto* p = Make<MusicManager>([](auto& m) { m.audioClips = {Clip("click", 0.05f), Clip("go", 0.05f)}; });
  SwitchOn(GameServices::GetEfxSound());
  struct Request {
    int frame;  // frames of 0.1 s before the request
    int id;
    bool accepted;
  };
  const Request timeline[] = {
      {0, 0, false},   // t 0.0: within the first interval
      {1, 0, false},   // t 0.1
      {1, 1, true},    // t 0.2: exactly the interval
      {1, 0, false},   // t 0.3
      {1, 0, true},    // t 0.4
      {2, -1, true},   // t 0.6: accepted, then the id is refused, yet the interval restarts
      {1, 0, false},   // t 0.7
      {1, 1, true},    // t 0.8
  };
  std::vector<std::string> expected;
  for (const Request& r : timeline) {
    for (int i = 0; i < r.frame; ++i) world().Step(0.1f);
    // The timer shows acceptance even where nothing is heard. At 0.6 the id -1 plays nothing but
    // moves the timer, which is why 0.7 is refused and 0.8, again 0.2 s later, is accepted. The
    // clips heard are go, click and go.
    float before = p->_efxTimer;
    p->Play(r.id, false);
    SCOPED_TRACE(world().time().time());
    EXPECT_EQ(p->_efxTimer != before, r.accepted);
    if (r.accepted && r.id >= 0) expected.push_back(r.id == 0 ? "click" : "go");
  }
  EXPECT_EQ(Played(), expected);
}

TEST_F(SoundPlayersTest, EffectsKindCutsItsOwnSoundAndStandsStillWithTheClock) {
  auto* p = Make<MusicManager>([](auto& m) { m.audioClips = {Clip("click"), Clip("go")}; });
  SwitchOn(GameServices::GetEfxSound());
  // Two frames of 0.1 s get past the first interval; without them the request below would be
  // ignored.
  world().Run(2, 0.1f);
  p->Play(0, false);
  world().Run(2, 0.1f);
  p->Play(1, false);
  EXPECT_EQ(Played(), (Names{"click", "go"}));
  EXPECT_EQ(heard().playingCount(), 1) << "one source: the second cut the first";

  world().Run(2, 0.1f);
  // The clock stops at 0.6, 0.2 s after the last accepted request, so the next one passes and is
  // the third sound. The thirty frames after it add no game time, so their requests are refused.
  // Once the scale is 1 again, two frames complete the interval and the fourth sound plays.
  world().time().SetTimeScale(0);
  p->Play(0, false);  // the first request after the clock stopped
  for (int i = 0; i < 30; ++i) {
    world().Step(0.1f);
    p->Play(0, false);
  }
  EXPECT_EQ(Played().size(), 3u);
  world().time().SetTimeScale(1);
  world().Run(2, 0.1f);
  p->Play(1, false);
  EXPECT_EQ(Played().size(), 4u);
}

TEST_F(SoundPlayersTest, ScenesNameThePlayersAndTheBinderByClassName) {
  // Both registrations come first, because MakeComponent finds a class by its name and scenes
  // depend on these exact spellings.
  RegisterGameTypes();
  RegisterSoundTypes();
  for (const char* name : {"TrombleBGMSoundManager", "TrombleEFXSoundManager", "MusicManager", "TapBtnEFX"})
    EXPECT_NE(MakeComponent(name), nullptr) << name;
}

}  // namespace
