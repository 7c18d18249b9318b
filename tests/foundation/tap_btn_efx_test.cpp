/*
 * Checks the binder that ties three switches (music, effects, vibration) to the save store, the
 * sound players and the press feedback. A binder loads the stored values in its first frame, so
 * tests make it and step the world before they write a switch. From then on each write is saved
 * and passed to the bound player, until the binder is destroyed. Sound is checked through the
 * headless audio records and vibration through its log line.
 */
#include "foundation/tap_btn_efx.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/game_services.h"
#include "foundation/sound_players.h"
#include "support/input_helpers.h"
#include "support/ui_builders.h"
#include "temp_data_world.h"

using namespace engine;

namespace {

// The accessors fetch the services anew on each call, so they stay usable after Reopen() has
// replaced the World.
class TapBtnEFXTest : public TempDataWorld {
 protected:
  ISaveStore& store() { return GameServices::GetSaveStore(); }
  SwitchProperty<bool>& Music() { return GameServices::GetBgmSound().GetSwitch(); }
  SwitchProperty<bool>& Effects() { return GameServices::GetEfxSound().GetSwitch(); }
  SwitchProperty<bool>& Vibration() { return GameServices::GetVibrate().GetSwitch(); }

  TapBtnEFX* MakeBinder() { return GameObject::Create("EventSystem")->AddComponent<TapBtnEFX>(); }

  template <class P>
  P* MakePlayer(const std::string& clip) {
    GameObject* go = GameObject::Create(clip + "Player");
    // The object stays inactive while the player is put together, so its clip and source are set
    // before activation runs its hooks.
    go->SetActive(false);
    P* p = go->AddComponent<P>();
    // The effects player is given no source here; the other player type gets one on the same
    // object.
    if constexpr (!std::is_same_v<P, TrombleEFXSoundManager>) p->audioSource = go->AddComponent<AudioSource>();
    p->audioClips = {AudioClip::Tone(clip, {440}, 0.3f, 0.5f)};
    go->SetActive(true);
    return p;
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    // Records come in play order and are reduced to clip names, so a test can compare them with a
    // plain list.
    for (auto& r : Audio::Get().headless()->played()) out.push_back(r.clip);
    return out;
  }
  using Names = std::vector<std::string>;
};

// ---- loading and saving the switches ----

TEST_F(TapBtnEFXTest, FirstRunTurnsEverythingOnAndWritesNothing) {
  MakeBinder();
  EXPECT_FALSE(Music().GetValue()) << "off until the binder's first frame";
  world().Step(0.1f);
  EXPECT_TRUE(Music().GetValue());
  EXPECT_TRUE(Effects().GetValue());
  EXPECT_TRUE(Vibration().GetValue());
  for (const char* key : {"BGM", "EFX", "VIB"}) EXPECT_FALSE(store().HasKey(key)) << key;
}

TEST_F(TapBtnEFXTest, OnlyAStoredOneMeansOn) {
  struct Case {
    const char* key;
    std::function<SwitchProperty<bool>&()> sw;
  };
  // The auto& return type matters: without it the lambda would return a copy of the switch, not
  // the one the binder writes.
  const Case switches[] = {{"BGM", [&]() -> auto& { return Music(); }},
                           {"EFX", [&]() -> auto& { return Effects(); }},
                           {"VIB", [&]() -> auto& { return Vibration(); }}};
  for (const Case& c : switches)
    for (auto [stored, on] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
      SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(stored));
      // Replacing the scene removes the binder of the previous case, so just one binder loads the
      // value set below.
      world().ReplaceActiveScene("Test");
      store().DeleteAll();
      store().SetInt(c.key, stored);
      MakeBinder();
      world().Step(0.1f);
      EXPECT_EQ(c.sw().GetValue(), on);
      // The fallback 99 is none of the stored values, so a missing key cannot pass for a kept one.
      EXPECT_EQ(store().GetInt(c.key, 99), stored) << "loading writes nothing back";
    }
}

TEST_F(TapBtnEFXTest, EveryWriteOfASwitchIsSavedAndOutlivesARestart) {
  MakeBinder();
  world().Step(0.1f);
  Effects().SetValue(false);
  EXPECT_EQ(store().GetInt("EFX", 99), 0);
  Effects().SetValue(true);
  EXPECT_EQ(store().GetInt("EFX", 99), 1);
  // With the key gone, a 1 read afterwards can only come from the new write, even though the
  // switch was already true.
  store().DeleteKey("EFX");
  Effects().SetValue(true);
  EXPECT_EQ(store().GetInt("EFX", 99), 1) << "the same value is written again";

  Music().SetValue(false);
  Vibration().SetValue(false);
  EXPECT_EQ(store().GetInt("BGM", 99), 0);
  EXPECT_EQ(store().GetInt("VIB", 99), 0);

  // The new World reads the same folder, so the values checked below come from disk: music 0,
  // effects 1, vibration 0.
  Reopen();
  MakeBinder();
  world().Step(0.1f);
  EXPECT_FALSE(Music().GetValue());
  EXPECT_TRUE(Effects().GetValue());
  EXPECT_FALSE(Vibration().GetValue());
}

TEST_F(TapBtnEFXTest, LoadingOpensOrClosesThePlayersAlreadyBound) {
  // Stored before the binder's first frame, the one moment it is read. EFX has no key and so falls
  // back to on.
  store().SetInt("BGM", 0);
  auto* music = MakePlayer<TrombleBGMSoundManager>("theme");
  auto* effects = MakePlayer<TrombleEFXSoundManager>("click");
  MakeBinder();
  world().Step(0.1f);
  EXPECT_FALSE(music->IsOpen());
  EXPECT_FALSE(music->audioSource->enabled());
  EXPECT_TRUE(effects->IsOpen());
  EXPECT_TRUE(Played().empty());
}

TEST_F(TapBtnEFXTest, AfterTheBinderGoesSwitchesReachNobodyUntilSomeoneBinds) {
  auto* music = MakePlayer<TrombleBGMSoundManager>("theme");
  TapBtnEFX* binder = MakeBinder();
  world().Step(0.1f);
  ASSERT_TRUE(music->IsOpen());
  Destroy(&binder->gameObject());
  // The step gives the destroyed binder a frame to go away and clear the switches before the next
  // write.
  world().Step(0.1f);

  Music().SetValue(false);
  EXPECT_TRUE(music->IsOpen()) << "the channel's link to its player was dropped too";
  EXPECT_FALSE(store().HasKey("BGM"));
  for (auto* sw : {&Music(), &Effects(), &Vibration()}) EXPECT_EQ(sw->ListenerCount(), 0);

  // Binding by hand restores the link from switch to player but not the saver, so the player
  // closes while BGM still gets no key.
  GameServices::BindSoundPlayer(music, true);
  Music().SetValue(false);
  EXPECT_FALSE(music->IsOpen());
  EXPECT_FALSE(store().HasKey("BGM"));
}

// The old scene goes before the new scene's objects are made: its binder's
// clearing cannot cut off the new scene's players.
TEST_F(TapBtnEFXTest, ASceneSwitchLeavesTheNewScenesPlayersBound) {
  TrombleBGMSoundManager* current = nullptr;
  // Both scenes share this builder, and current always points at the player made last. That lets
  // the test tell the new scene's player from the old one.
  auto build = [&] {
    current = MakePlayer<TrombleBGMSoundManager>("theme");
    MakeBinder();
  };
  SceneManager& scenes = world().GetService<SceneManager>();
  scenes.Register("LoadScene", build);
  scenes.Register("MainScene", build);
  scenes.LoadScene("LoadScene");
  world().Run(3);
  // Kept for its address only; the object behind it goes with the first scene and is not read
  // again.
  TrombleBGMSoundManager* menuPlayer = current;

  scenes.LoadScene("MainScene");
  world().Run(3);
  ASSERT_NE(current, menuPlayer);
  EXPECT_EQ(static_cast<SoundChannel&>(GameServices::GetBgmSound()).curSound(), current);

  Music().SetValue(false);
  EXPECT_FALSE(current->IsOpen());
  EXPECT_FALSE(current->audioSource->enabled());
  EXPECT_EQ(store().GetInt("BGM", 99), 0);
  EXPECT_EQ(Music().ListenerCount(), 2) << "the new player's channel link and one saver";
}

// ---- click feedback ----

class ClickFeedbackTest : public TapBtnEFXTest {
 protected:
  // The step at the end is the binder's first frame. It turns the switches on, so every click test
  // starts with sound and vibration enabled.
  void SetUp() override {
    TapBtnEFXTest::SetUp();
    canvas = MakeCanvas();
    MakePlayer<TrombleEFXSoundManager>("click");
    MakeBinder();
    world().Step(0.1f);
  }
  // Turns an offset from the canvas centre into screen pixels, with the centre at (540, 960). An
  // offset of {300, 300} becomes (840, 1260), well outside a 200 by 100 button placed at the
  // centre.
  static Vec2 Px(Vec2 units) { return {540 + units.x, 960 + units.y}; }
  Button* MakeButton(const std::string& name, Vec2 pos) {
    return MakeUI<Button>(name, &canvas->gameObject(), pos, {200, 100});
  }
  Canvas* canvas = nullptr;
};

TEST_F(ClickFeedbackTest, APressOnAButtonClicksAndVibratesInThePressFrame) {
  MakeButton("Start", {0, 0});
  LogCapture log;
  PressAndStep(world(), Px({0, 0}));
  // Checked before the release, so the feedback must come from the press itself and not from a
  // completed click.
  EXPECT_TRUE(log.Has(LogLevel::Info, "震动Selection"));
  EXPECT_EQ(Played(), (Names{"click"}));
  ReleaseAndStep(world(), Px({300, 300}));  // released elsewhere: no click, still no second feedback
  EXPECT_EQ(log.Count("震动"), 1);
  EXPECT_EQ(Played().size(), 1u);
}

TEST_F(ClickFeedbackTest, PressesThatGiveNoFeedback) {
  struct Case {
    const char* name;
    std::function<void()> build;
  };
  // The tap lands at the centre in each case. The far button is centred at (940, 1760), so the tap
  // misses it, while the label lies over its button and is what the tap hits first.
  const Case cases[] = {
      {"button not interactable", [&] { MakeButton("Off", {0, 0})->SetInteractable(false); }},
      {"label on top of the button",
       [&] {
         Button* b = MakeButton("Start", {0, 0});
         MakeUI<Image>("Label", &b->gameObject(), {0, 0}, {100, 50});
       }},
      {"an image that is no button", [&] { MakeUI<Image>("Picture", &canvas->gameObject(), {0, 0}, {200, 100}); }},
      {"outside any UI", [&] { MakeButton("Far", {400, 800}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop walks a copy of the child list, because destroying a child at once changes the list
    // itself.
    for (auto& child : std::vector(canvas->gameObject().children())) DestroyImmediate(child.get());
    // Records and canvas children outlive a loop pass, so both are emptied; otherwise one case
    // could fail through the one before it.
    Audio::Get().headless()->ClearRecords();
    c.build();
    LogCapture log;
    Tap(world(), Px({0, 0}));
    EXPECT_EQ(log.Count("震动"), 0);
    EXPECT_TRUE(Played().empty());
  }
}

TEST_F(ClickFeedbackTest, EffectsOffStillVibrates) {
  MakeButton("Start", {0, 0});
  // Sound and vibration follow their own switches: the first tap vibrates in silence, the second
  // plays the click without vibrating.
  Effects().SetValue(false);
  LogCapture log;
  Tap(world(), Px({0, 0}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "震动Selection"));
  EXPECT_TRUE(Played().empty());

  Effects().SetValue(true);
  Vibration().SetValue(false);
  // Drops the vibration line of the first tap, so the count below covers the second tap alone. The
  // audio records need no clearing, as the first tap played nothing.
  log.Clear();
  Tap(world(), Px({0, 0}));
  EXPECT_EQ(log.Count("震动"), 0);
  EXPECT_EQ(Played(), (Names{"click"}));
}

}  // namespace
