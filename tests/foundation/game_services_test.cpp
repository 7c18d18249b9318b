/*
 * Checks that the game's services are single objects that outlast scenes, and that the sound
 * channels and the save store pass their work on. Sound calls run from GameServices through a
 * channel to a fake player, whose list of calls is compared in order. Saved values run through the
 * store to the preference data, and Reopen stands for a restart of the game.
 */
#include "foundation/game_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "fake_sound_player.h"
#include "temp_data_world.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

class GameServicesTest : public TempDataWorld {};

// Compares addresses, so equal copies would not pass. The two sound channels must differ, and so
// must their switches, or muting one would mute the other.
TEST_F(GameServicesTest, EveryGetterGivesTheSameObject) {
  EXPECT_EQ(&GameServices::GetSaveStore(), &GameServices::GetSaveStore());
  EXPECT_EQ(&GameServices::GetEfxSound(), &GameServices::GetEfxSound());
  EXPECT_EQ(&GameServices::GetBgmSound(), &GameServices::GetBgmSound());
  EXPECT_EQ(&GameServices::GetVibrate(), &GameServices::GetVibrate());
  EXPECT_NE(&GameServices::GetEfxSound(), &GameServices::GetBgmSound());
  EXPECT_NE(&GameServices::GetEfxSound().GetSwitch(), &GameServices::GetBgmSound().GetSwitch());
}

TEST_F(GameServicesTest, SwitchesAndBindingsOutliveASceneLoad) {
  auto* p = GameObject::Create("Sound")->AddComponent<FakeSoundPlayer>();
  // The player has to outlive the scene too, or the channel would have nothing left to play on
  // after the load.
  DontDestroyOnLoad(&p->gameObject());
  GameServices::BindSoundPlayer(p, true);
  GameServices::GetBgmSound().GetSwitch().SetValue(true);
  world().ReplaceActiveScene("MainScene");
  EXPECT_TRUE(GameServices::GetBgmSound().GetSwitch().GetValue());
  GameServices::GetBgmSound().Play(0, false);
  // "open" comes from turning the switch on and appears once, so the scene load did not open the
  // player a second time.
  EXPECT_EQ(p->calls, (Calls{"open", "play0"}));
}

TEST_F(GameServicesTest, BindSoundPlayerPicksTheChannel) {
  // Binding may be the very first call of the run.
  auto* music = GameObject::Create("Music")->AddComponent<FakeSoundPlayer>();
  auto* effects = GameObject::Create("Effects")->AddComponent<FakeSoundPlayer>();
  GameServices::BindSoundPlayer(music, true);
  GameServices::BindSoundPlayer(effects, false);
  GameServices::GetBgmSound().GetSwitch().SetValue(true);
  GameServices::GetEfxSound().GetSwitch().SetValue(true);
  // Drops what turning the switches on recorded, so each list shows just the play that reached its
  // channel.
  music->calls.clear();
  effects->calls.clear();

  GameServices::GetBgmSound().Play(0, false);
  GameServices::GetEfxSound().Play(1, false);
  EXPECT_EQ(music->calls, (Calls{"play0"}));
  EXPECT_EQ(effects->calls, (Calls{"play1"}));
}

TEST_F(GameServicesTest, SaveStoreReadsDefaultsWithoutWritingThem) {
  ISaveStore& store = GameServices::GetSaveStore();
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 1);
  EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("NICK_NAME", "用户001"), "用户001");
  // A default is handed back but not stored; otherwise the game could not tell a new player from
  // one who has saved.
  EXPECT_FALSE(store.HasKey("LevelInfo"));
  EXPECT_FALSE(store.HasKey("Volume"));
  EXPECT_FALSE(store.HasKey("NICK_NAME"));

  store.SetInt("LevelInfo", 7);
  EXPECT_TRUE(store.HasKey("LevelInfo"));
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 7);
  store.DeleteKey("LevelInfo");
  EXPECT_FALSE(store.HasKey("LevelInfo"));
}

TEST_F(GameServicesTest, WhatIsSetSurvivesARestartWithoutSave) {
  ISaveStore& store = GameServices::GetSaveStore();
  store.SetInt("LevelInfo", 12);
  store.SetFloat("Volume", 0.25f);
  store.SetString("PROVINCE_USER", "江西");
  Reopen();
  // The store is fetched again after the reopening, and the defaults passed below differ from the
  // saved values, so a lost value would show.
  ISaveStore& again = GameServices::GetSaveStore();
  EXPECT_EQ(again.GetInt("LevelInfo", 1), 12);
  EXPECT_EQ(again.GetFloat("Volume", 0.5f), 0.25f);
  EXPECT_EQ(again.GetString("PROVINCE_USER", ""), "江西");
}

TEST_F(GameServicesTest, DeleteAllBringsEveryDefaultBack) {
  ISaveStore& store = GameServices::GetSaveStore();
  store.SetInt("LevelInfo", 12);
  store.SetString("UUID_USER", "u-1");
  store.DeleteAll();
  EXPECT_EQ(store.GetInt("LevelInfo", 1), 1);
  EXPECT_EQ(store.GetString("UUID_USER", ""), "");
  // The wipe is checked twice, at once and after a restart, since old values left on disk would
  // come back here.
  Reopen();
  EXPECT_FALSE(GameServices::GetSaveStore().HasKey("LevelInfo"));
}

TEST_F(GameServicesTest, AStoreKeepsNothingOfItsOwn) {
  // Another writer of the same preference store is seen at once.
  PreferenceStore::Get().SetInt("EFX", 0);
  // The default of 1 differs from the 0 written directly, so a stale copy or a missed key would
  // show.
  EXPECT_EQ(GameServices::GetSaveStore().GetInt("EFX", 1), 0);
}

}  // namespace
