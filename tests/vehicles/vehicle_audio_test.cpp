/*
 * Checks which clips a vehicle plays, and when, by comparing the names recorded by the headless
 * audio output with the expected list. Most tests build a vehicle with a sound child, then trigger
 * it through PlaySound, the effects switch or the W key. The effects switch and DevSwitch::enabled
 * are reached through static access and so are shared between tests: the fixture turns effects on
 * before each one, and the test that turns on the dev switch turns it off again at its end.
 */
#include "vehicles/vehicle_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "foundation/dev_switch.h"
#include "foundation/game_services.h"
#include "foundation/switch_property.h"
#include "test_vehicle.h"

using namespace vehicle_test;

namespace {

class VehicleAudioTest : public ::testing::Test {
 protected:
  VehicleAudioTest() {
    engine::Log::SetConsole(false);
    RegisterVehicleTypes();
    // Effects on, as the game's settings binder leaves a fresh save.
    GameServices::GetEfxSound().GetSwitch().SetValue(true);
  }

  // A vehicle whose child "Sound" carries the audio source and the player,
  // with the clips given per type, in list order.
  TestVehicle* MakeSoundingVehicle(std::vector<std::pair<VehicleSoundType, std::string>> clips) {
    // Inactive until the child is there: the vehicle finds its player when it first wakes.
    engine::GameObject* root = engine::GameObject::Create("Vehicle");
    root->SetActive(false);
    auto* bus = root->AddComponent<TestVehicle>();
    engine::GameObject* sound = engine::GameObject::Create("Sound", root);
    auto* source = sound->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so that the record holds only sounds a test asked
    // for.
    source->playOnAwake = false;
    auto* audio = sound->AddComponent<VehicleAudio>();
    for (auto& [type, name] : clips)
      audio->vehicleSounds.push_back({type, engine::AudioClip::Tone(name, {440}, 0.2f, 0.5f)});
    // This wakes the vehicle, whose Awake looks for a player just once. The search goes by each
    // child's own switch, and "Sound" was never switched off itself, so it is found.
    root->SetActive(true);
    return bus;
  }

  // Clip names in the order they were played. Needs the headless output to be in use, as its
  // pointer is followed without a test.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (auto& r : engine::Audio::Get().headless()->played()) out.push_back(r.clip);
    return out;
  }

  // Declared last, yet built before the constructor's body runs, so the type registration and the
  // switch change there happen with a world in place.
  engine::World world;
};

TEST_F(VehicleAudioTest, VehiclePlaysTheClipOfEachTypeThroughItsPlayer) {
  TestVehicle* bus = MakeSoundingVehicle({{VehicleSoundType::DiDi, "didi"}, {VehicleSoundType::LeaveOut, "leave"}});
  ASSERT_NE(bus->vehicleAudioSound(), nullptr);

  bus->PlaySound(VehicleSoundType::LeaveOut);
  bus->PlaySound(VehicleSoundType::MoveIn);  // not in the template: nothing
  bus->PlaySound(VehicleSoundType::DiDi);

  EXPECT_EQ(Played(), (std::vector<std::string>{"leave", "didi"}));
}

TEST_F(VehicleAudioTest, SecondClipOfOneTypeIsRefusedOnceAndTheFirstPlays) {
  // Capturing starts before the vehicle is built, so the refusal is counted whether it is logged
  // on waking or on the first play.
  engine::LogCapture log;
  TestVehicle* bus = MakeSoundingVehicle({{VehicleSoundType::MoveIn, "first"}, {VehicleSoundType::MoveIn, "second"}});

  bus->PlaySound(VehicleSoundType::MoveIn);

  EXPECT_EQ(log.Count("声音重复"), 1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"first"}));
}

// MakeVehicle adds only seats as children, so the search on waking leaves the player null, and
// PlaySound then does nothing.
TEST_F(VehicleAudioTest, VehicleWithoutPlayerIsSilent) {
  TestVehicle* bus = MakeVehicle();
  EXPECT_EQ(bus->vehicleAudioSound(), nullptr);
  bus->PlaySound(VehicleSoundType::DiDi);
  EXPECT_TRUE(Played().empty());
}

TEST_F(VehicleAudioTest, SourceFollowsTheEffectsSwitchWhileTheVehicleIsActive) {
  SwitchProperty<bool>& effects = GameServices::GetEfxSound().GetSwitch();
  effects.SetValue(false);  // before the vehicle exists: it does not hear this
  TestVehicle* bus = MakeSoundingVehicle({{VehicleSoundType::DiDi, "didi"}});
  auto* audio = bus->gameObject().Find("Sound")->GetComponent<VehicleAudio>();
  engine::AudioSource* source = audio->audioSource();
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(audio->initialised());
  EXPECT_TRUE(source->enabled());  // as the template gives it, no call at subscription

  // The value has been false since before the vehicle was built, yet the source must go off now:
  // SetValue has to notify its listeners even when the value stays the same.
  effects.SetValue(false);
  EXPECT_FALSE(source->enabled());
  effects.SetValue(true);
  EXPECT_TRUE(source->enabled());

  bus->gameObject().SetActive(false);  // pooled: deaf to the switch
  effects.SetValue(false);
  // Still on from the last change it heard. Waking again does not fetch the missed value either;
  // only the next SetValue turns the source off.
  EXPECT_TRUE(source->enabled());
  bus->gameObject().SetActive(true);
  effects.SetValue(false);
  EXPECT_FALSE(source->enabled());
  // Switching off and on again must leave one subscription, not two.
  EXPECT_EQ(effects.ListenerCount(), 1);
}

TEST_F(VehicleAudioTest, KeyWMakesEveryActiveVehiclePlayItsLeaveOutSoundOnlyWithTheDevSwitch) {
  MakeSoundingVehicle({{VehicleSoundType::LeaveOut, "one"}});
  MakeSoundingVehicle({{VehicleSoundType::LeaveOut, "two"}});
  TestVehicle* parked = MakeSoundingVehicle({{VehicleSoundType::LeaveOut, "pooled"}});
  parked->gameObject().SetActive(false);
  world.Step(1.0f / 60.0f);
  // The key goes down before the step, so that LateUpdate sees the press in that frame. The
  // release and the step after it make the second press below a fresh one.
  engine::Input::Get().InjectKeyDown(engine::KeyCode::W);
  world.Step(1.0f / 60.0f);
  engine::Input::Get().InjectKeyUp(engine::KeyCode::W);
  world.Step(1.0f / 60.0f);
  EXPECT_TRUE(Played().empty()) << "no sound without the switch";
  DevSwitch::enabled = true;

  engine::Input::Get().InjectKeyDown(engine::KeyCode::W);
  world.Step(1.0f / 60.0f);
  engine::Input::Get().InjectKeyUp(engine::KeyCode::W);
  world.Step(1.0f / 60.0f);

  std::vector<std::string> played = Played();
  // Sorted because the order in which the two vehicles are updated is not part of what is checked.
  std::sort(played.begin(), played.end());
  EXPECT_EQ(played, (std::vector<std::string>{"one", "two"}));
  // The checks above are EXPECTs, which do not leave the test, so this reset is reached even when
  // the comparison fails.
  DevSwitch::enabled = false;
}

}  // namespace
