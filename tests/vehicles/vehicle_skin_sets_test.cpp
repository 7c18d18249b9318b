// Every authored vehicle skin set of the seated kinds loads through the skin
// manager without an error line and carries what its kind needs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/audio/audio.h"
#include "seated_scene.h"
#include "vehicles/vehicle_audio.h"
#include "foundation/game_services.h"

using namespace engine;
using seated_test::kSeatedSets;
using seated_test::SeatedScene;

namespace {

// Warnings count as well as errors, so a set that loads with just a warning fails too.
int ErrorLines(const LogCapture& log) {
  int n = 0;
  for (const LogLine& l : log.lines())
    if (l.level == LogLevel::Error || l.level == LogLevel::Warning) ++n;
  return n;
}

std::string Dump(const LogCapture& log) {
  std::string out;
  for (const LogLine& l : log.lines()) out += l.text + "\n";
  return out;
}

// A failed ASSERT leaves the whole test, not just one round of the loop, so the sets after it go
// unchecked; the trace tells which set number failed.
TEST(VehicleSkinSetTest, EachSetLoadsCleanlyWithItsKindSeatsAndSixColours) {
  for (const auto& set : kSeatedSets) {
    SCOPED_TRACE(set.number);
    // A new scene for each set, so nothing loaded for the previous number can satisfy the checks
    // of this one.
    figure_test::FigureScene base;
    RegisterVehicleTypes();
    // Opened after the scene is built and the types are registered, so the lines counted are those
    // of the loading itself.
    LogCapture log;
    // Must be set before the load, which picks the skin set by this number.
    base.skins->busTypeNumber = set.number;
    base.skins->LoadBusResources();
    EXPECT_EQ(ErrorLines(log), 0) << Dump(log);
    EXPECT_TRUE(log.Has(LogLevel::Info, "加载bus皮肤材质VehicleSkinData_" + std::to_string(set.number)));

    ASSERT_EQ(base.skins->Seats().size(), 2u);
    EXPECT_NE(base.skins->Seats()[0]->GetColor(Material::kColor), base.skins->Seats()[1]->GetColor(Material::kColor));
    ASSERT_EQ(base.skins->Buses().size(), 6u);
    // Equal colours collapse into one entry, so six entries mean that all six differ. Alpha is
    // left out, so two bodies differing only in alpha would count as the same.
    std::set<std::tuple<float, float, float>> colours;
    for (auto& m : base.skins->Buses()) {
      ASSERT_NE(m, nullptr);
      Color c = m->GetColor(Material::kColor);
      colours.insert({c.r, c.g, c.b});
    }
    EXPECT_EQ(colours.size(), 6u) << "six different body colours";

    GameObject* tmpl = base.skins->BusTemplate();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeSelf()) << "the template stays switched off";
    auto* vehicle = tmpl->GetComponent<BaseBusComponent>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GetVehicleType(), set.type);
    // Set 4, the one the train tests load, must thus hold a type whose value is 3. Reordering the
    // enum or renumbering the sets breaks this link.
    EXPECT_EQ(static_cast<int>(set.type), set.number - 1) << "set N holds the vehicle of type N - 1";
    EXPECT_EQ(vehicle->seatPoints.size(), size_t(set.seats));
    // There may be more renderers than seats, but each seat index needs its own, as AddCustomer
    // marks the seat by the same index it seats the figure at.
    EXPECT_GE(vehicle->seatRenders.size(), size_t(set.seats));
    for (int i = 0; i < set.seats; ++i) {
      EXPECT_NE(vehicle->GetSeatPoint(i), nullptr) << i;
      EXPECT_NE(vehicle->GetSeat(i), nullptr) << i;
    }
    EXPECT_NE(tmpl->GetComponent<IVehicleDoor>(), nullptr);
    GameObject* wall = tmpl->Find("AirWall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->parent(), tmpl);
    EXPECT_TRUE(wall->CompareTag("AirWall"));
    auto* audio = tmpl->GetComponentInChildren<VehicleAudio>(true);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->vehicleSounds.size(), 3u);
    for (const VehicleSound& sound : audio->vehicleSounds) EXPECT_NE(sound.clip, nullptr);
  }
}

TEST(VehicleSkinSetTest, AVehicleFromEachSetPlaysItsThreeSounds) {
  for (const auto& set : kSeatedSets) {
    SCOPED_TRACE(set.number);
    SeatedScene s(set.number);
    BaseBusComponent* v = s.Vehicle();
    ASSERT_NE(v, nullptr);
    // Drops whatever was recorded while the scene was built, so that exactly three entries can be
    // expected below.
    Audio::Get().headless()->ClearRecords();
    GameServices::GetEfxSound().GetSwitch().SetValue(true);  // a vehicle's sounds are effects
    for (VehicleSoundType t : {VehicleSoundType::DiDi, VehicleSoundType::MoveIn, VehicleSoundType::LeaveOut})
      v->PlaySound(t);
    auto& played = Audio::Get().headless()->played();
    ASSERT_EQ(played.size(), 3u);
    // Only the train has clips of its own; the other seated kinds share the bus clips. The indexes
    // below follow the order of the loop above.
    const std::string kind = set.type == VehicleType::Train ? "Train_" : "Bus_";
    EXPECT_EQ(played[0].clip, kind + "DiDi");
    EXPECT_EQ(played[1].clip, kind + "MoveIn");
    EXPECT_EQ(played[2].clip, kind + "LeaveOut");
    for (auto& r : played) EXPECT_FALSE(r.loop);
  }
}

}  // namespace
