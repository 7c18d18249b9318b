/*
 * Tests the layer between game code and a sound player: a channel holds a switch and the currently
 * bound player, and passes requests on only while the switch is on. Switch changes reach the
 * player through handlers that binding adds, so the order of binding and switching decides what
 * the player hears. The vibration service is gated by a switch in the same way, but its requests
 * end up as log lines.
 */
#include "foundation/sound_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "fake_sound_player.h"
#include "temp_data_world.h"
#include "foundation/vibrate_service.h"

using namespace engine;
using Calls = std::vector<std::string>;

namespace {

class SoundChannelTest : public TempDataWorld {};

// The world owns the component through its object, so the channel holds a player that can vanish
// before it does.
FakeSoundPlayer* MakePlayer(const char* name) { return GameObject::Create(name)->AddComponent<FakeSoundPlayer>(); }

TEST_F(SoundChannelTest, FreshChannelIsOffAndSilent) {
  LogCapture log;
  SoundChannel channel;
  EXPECT_FALSE(channel.GetSwitch().GetValue());
  channel.Play(0, false);
  EXPECT_TRUE(log.lines().empty());
  // Stop reports the missing player even though the switch is off, whereas Play above returned
  // silently.
  channel.Stop(0);
  EXPECT_TRUE(log.Has(LogLevel::Error, "音效没有初始化"));
}

// The requests made before the switch goes on are dropped, not queued. Turning it on sends open,
// the two requests follow, turning it off sends close, and the last Play is dropped again.
TEST_F(SoundChannelTest, RequestsReachThePlayerOnlyWhileTheSwitchIsOn) {
  SoundChannel channel;
  FakeSoundPlayer* p = MakePlayer("Sound");
  channel.SetSoundPlayer(p);
  channel.Play(1, false);
  channel.Stop(1);
  EXPECT_TRUE(p->calls.empty());

  channel.GetSwitch().SetValue(true);
  channel.Play(1, false);
  channel.Stop(1);
  channel.GetSwitch().SetValue(false);
  channel.Play(0, false);
  EXPECT_EQ(p->calls, (Calls{"open", "play1", "stop1", "close"}));
}

TEST_F(SoundChannelTest, BindingDoesNotPassTheCurrentValue) {
  SoundChannel channel;
  channel.GetSwitch().SetValue(true);
  FakeSoundPlayer* p = MakePlayer("Sound");
  channel.SetSoundPlayer(p);
  EXPECT_FALSE(p->open);
  EXPECT_TRUE(p->calls.empty());
  // The value is already true, yet writing it again still notifies the handlers, which is how a
  // player bound late can be brought up to date.
  channel.GetSwitch().SetValue(true);
  EXPECT_EQ(p->calls, (Calls{"open"}));
}

// Each bind adds a handler and removes none, and a handler addresses the current player, not the
// one it was added for. After binding A and then B, one switch change therefore sends open to B
// twice and nothing to A.
TEST_F(SoundChannelTest, TheLastBoundPlayerHearsEveryHandlerAdded) {
  SoundChannel channel;
  FakeSoundPlayer* a = MakePlayer("A");
  FakeSoundPlayer* b = MakePlayer("B");
  channel.SetSoundPlayer(a);
  channel.SetSoundPlayer(b);
  channel.GetSwitch().SetValue(true);
  EXPECT_TRUE(a->calls.empty());
  EXPECT_EQ(b->calls, (Calls{"open", "open"}));

  channel.GetSwitch().ClearListeners();
  b->calls.clear();
  channel.GetSwitch().SetValue(false);
  EXPECT_TRUE(b->calls.empty()) << "clearing the chain drops the channel's own handler too";
  EXPECT_TRUE(b->open);
}

TEST_F(SoundChannelTest, APlayerWhoseObjectWasDestroyedReadsAsAbsent) {
  LogCapture log;
  SoundChannel channel;
  FakeSoundPlayer* p = MakePlayer("Sound");
  channel.SetSoundPlayer(p);
  channel.GetSwitch().SetValue(true);
  // The channel is not told of this. It must notice by itself that the player is gone, and the
  // Play, switch change and Stop below must not touch the dead object.
  DestroyImmediate(&p->gameObject());
  EXPECT_EQ(channel.curSound(), nullptr);
  channel.Play(0, false);
  channel.GetSwitch().SetValue(false);
  channel.Stop(0);
  EXPECT_TRUE(log.Has(LogLevel::Error, "音效没有初始化"));
}

TEST(VibrateServiceTest, LogsTheKindWhileOn) {
  LogCapture log;
  VibrateService vib;
  vib.Vibrate(HapticType::Selection, -1);
  vib.Vibrate(std::vector<int64_t>{10, 20}, -1);
  EXPECT_TRUE(log.lines().empty()) << "off until written";

  vib.GetSwitch().SetValue(true);
  const std::pair<HapticType, const char*> kinds[] = {
      {HapticType::Selection, "震动Selection"},       {HapticType::Success, "震动Success"},
      {HapticType::Warning, "震动Warning"},           {HapticType::Failure, "震动Failure"},
      {HapticType::LightImpact, "震动LightImpact"},   {HapticType::MediumImpact, "震动MediumImpact"},
      {HapticType::HeavyImpact, "震动HeavyImpact"},   {HapticType::RigidImpact, "震动RigidImpact"},
      {HapticType::SoftImpact, "震动SoftImpact"},     {HapticType::None, "震动None"},
  };
  for (auto& [type, line] : kinds) {
    // Clearing before each kind lets the size check prove that one request writes exactly one
    // line.
    log.Clear();
    vib.Vibrate(type, -1);
    EXPECT_TRUE(log.Has(LogLevel::Info, line)) << line;
    EXPECT_EQ(log.lines().size(), 1u);
  }
  log.Clear();
  vib.Vibrate(std::vector<int64_t>{10, 20, 30}, -1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "震动[10, 20, 30]"));
}

TEST(VibrateServiceTest, CancelLogsWhateverTheSwitch) {
  LogCapture log;
  VibrateService vib;
  vib.Cancel();
  vib.GetSwitch().SetValue(true);
  vib.Cancel();
  // One line from the call with the switch off and one from the call with it on.
  EXPECT_EQ(log.Count("停止震动"), 2);
}

}  // namespace
