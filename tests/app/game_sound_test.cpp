// The game's sound as it ships: both scenes carry the players and the
// settings binder, so a level played through the real input path is heard
// (the music looping from the start, a click per button press, the set-off
// per tap) and the stored switches silence what they name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/game_types.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kMusic = "Main";
constexpr const char* kClick = "Click";
constexpr const char* kSetOff = "SetOff";

struct Heard {
  std::vector<AudioPlayRecord> played;
  int buttonPresses = 0;  // presses on dialogs: every press that is not a tap
  int taps = 0;
  int vibrations = 0;
  bool won = false;
  bool musicOn = false, effectsOn = false, vibrationOn = false;  // the switches once the game runs

  int Count(const std::string& clip) const {
    int n = 0;
    for (const AudioPlayRecord& r : played) n += r.clip == clip;
    return n;
  }
};

// A fresh data folder, optionally with stored switches; level 2 played to its
// verdict, then on to the first press on the result dialog.
Heard PlayLevelTwo(std::optional<int> efx, std::optional<int> vib) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "game_sound_XXXXXX").string();
  EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path dir = tmpl;
  Heard heard;
  {
    Log::SetConsole(false);
    LogCapture log;
    EngineConfig config;
    config.dataDir = dir.string();
    config.randomSeed = 1;
    World world(config);
    app::Options options;
    options.headless = options.autoplay = true;
    options.level = 2;
    options.seed = 1;
    ISaveStore& store = GameServices::GetSaveStore();
    if (efx) store.SetInt("EFX", *efx);
    if (vib) store.SetInt("VIB", *vib);
    app::PrepareAutoplay(options);
    RegisterGameTypes();
    world.GetService<SceneManager>().LoadScene("LoadScene");  // as the game starts: on to the game scene

    app::Autoplay player(world, options.seed, kDt);
    std::optional<int> pressesAtVerdict;
    for (int frame = 0; frame < player.frameBound(); ++frame) {
      player.BeforeFrame();
      world.Step(kDt);
      player.AfterFrame();
      if (frame == 0) {
        heard.musicOn = GameServices::GetBgmSound().GetSwitch().GetValue();
        heard.effectsOn = GameServices::GetEfxSound().GetSwitch().GetValue();
        heard.vibrationOn = GameServices::GetVibrate().GetSwitch().GetValue();
      }
      if (std::optional<app::AutoplayResult> r = player.TakeResult()) {
        heard.won = r->outcome == app::Outcome::Win;
        heard.taps = r->taps;
        pressesAtVerdict = player.pressCount();
      }
      if (pressesAtVerdict && player.pressCount() > *pressesAtVerdict) break;
    }
    heard.buttonPresses = player.pressCount() - heard.taps;
    heard.played = world.GetService<Audio>().headless()->played();
    heard.vibrations = log.Count("震动Selection");
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return heard;
}

TEST(GameSound, LevelTwoIsHeardThroughTheScenesPlayers) {
  const Heard h = PlayLevelTwo(std::nullopt, std::nullopt);
  ASSERT_TRUE(h.won);
  ASSERT_GT(h.taps, 0);
  EXPECT_TRUE(h.musicOn && h.effectsOn && h.vibrationOn) << "a fresh save starts with all three on";

  ASSERT_FALSE(h.played.empty());
  EXPECT_EQ(h.played.front().clip, kMusic) << "the music starts the game";
  EXPECT_LE(h.played.front().frame, 1);
  for (const AudioPlayRecord& r : h.played) {
    if (r.clip == kMusic) {
      EXPECT_TRUE(r.loop) << "frame " << r.frame;
    }
  }

  EXPECT_GE(h.buttonPresses, 1) << "the result dialog was pressed";
  EXPECT_EQ(h.Count(kClick), h.buttonPresses);
  EXPECT_EQ(h.Count(kSetOff), h.taps);
  EXPECT_GT(static_cast<int>(h.played.size()), h.Count(kMusic) + h.Count(kClick) + h.Count(kSetOff))
      << "the vehicles sound too";
  EXPECT_GE(h.vibrations, h.taps + h.buttonPresses) << "one a tap and one a press; boardings add theirs";
}

TEST(GameSound, StoredSwitchesSilenceEffectsAndVibrationButNotTheMusic) {
  const Heard h = PlayLevelTwo(0, 0);
  ASSERT_TRUE(h.won);
  EXPECT_FALSE(h.effectsOn);
  EXPECT_FALSE(h.vibrationOn);
  EXPECT_TRUE(h.musicOn);
  ASSERT_GE(h.Count(kMusic), 1);
  for (const AudioPlayRecord& r : h.played) EXPECT_EQ(r.clip, kMusic) << "an effect played at frame " << r.frame;
  EXPECT_EQ(h.vibrations, 0);
}

}  // namespace
