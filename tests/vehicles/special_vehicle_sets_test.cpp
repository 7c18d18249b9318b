// The skin sets of the special vehicles load cleanly and carry what each
// kind needs; every vehicle kind is met by a player through the levels and
// challenge modes; the rider kinds count walk-ins off the level.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "board/level_config.h"
#include "board/level_data_config.h"
#include "engine/audio/audio.h"
#include "engine/assets/template.h"
#include "foundation/game_manager.h"
#include "passengers/game_res_loader.h"
#include "passengers/level_bus_station.h"
#include "rider_scene.h"
#include "vehicles/base_bus_component.h"
#include "vehicles/base_vehicle_with_people.h"
#include "vehicles/moto_vehicle_component.h"
#include "vehicles/rocket_vehicle_component.h"
#include "vehicles/vehicle_audio.h"
#include "foundation/game_services.h"

using namespace rider_test;

namespace {

// Loads each special skin set, builds its vehicle and checks the parts, sounds and log output that
// a ride relies on, then walks the level data to see which kinds a player can meet. The table
// below drives the first part: a set number selects the resources, and the type and clip prefix
// are what must come out. The last part goes the other way, from a level's scene to its station,
// to the station's vehicle id, and from there to the kind of the loaded template.
struct SpecialSet {
  int number;
  VehicleType type;
  const char* sounds;  // the clips' name prefix
};
const SpecialSet kSpecialSets[] = {
    {2, VehicleType::Ship, "Ship_"},          {3, VehicleType::Plane, "Plane_"},
    {5, VehicleType::Rocket, "Rocket_"},      {6, VehicleType::Moto, "Moto_"},
    {7, VehicleType::Sleigh, "Sleigh_"},      {8, VehicleType::MagicCarpet, "MagicCarpet_"},
    {9, VehicleType::FlySword, "FlySword_"},
};

// Joins the text of all errors and warnings, one per line. Comparing the result with an empty
// string makes a failing test print the messages themselves.
std::string Problems(const engine::LogCapture& log) {
  std::string out;
  for (const engine::LogLine& l : log.lines())
    if (l.level == engine::LogLevel::Error || l.level == engine::LogLevel::Warning) out += l.text + "\n";
  return out;
}

// Every seat a kind offers has the parts its boarding needs.
void ExpectSeats(BaseVehicleMono& v) {
  // Seat points are asked of every kind. The casts below add the parts of one class each and are
  // skipped when they give null, so the carpet and the sword get no further checks here.
  for (int i = 0; i < v.Capacity(); ++i) EXPECT_NE(v.GetSeatPoint(i), nullptr) << "seat " << i;
  if (auto* bus = dynamic_cast<BaseBusComponent*>(&v)) {
    for (int i = 0; i < 3; ++i) EXPECT_NE(bus->GetSeat(i), nullptr) << "seat renderer " << i;
  }
  if (auto* rocket = dynamic_cast<RocketVehicleComponent*>(&v)) {
    // The size is asserted before the list is indexed. A fatal failure in a helper leaves only
    // this function, so the test that called it carries on.
    ASSERT_EQ(rocket->headRenders.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NE(rocket->headRenders[static_cast<size_t>(i)].get(), nullptr);
      EXPECT_NE(rocket->GetSeat(i), nullptr);
    }
    EXPECT_NE(rocket->bodyRender.get(), nullptr);
  }
  if (auto* bike = dynamic_cast<MotoVehicleComponent*>(&v)) {
    EXPECT_NE(bike->bodyRender.get(), nullptr);
    EXPECT_NE(bike->tailEffect.get(), nullptr);
  }
}

class SpecialSets : public ::testing::TestWithParam<SpecialSet> {};

TEST_P(SpecialSets, LoadsCleanlyWithItsKindSeatsAndSounds) {
  const SpecialSet& set = GetParam();
  // The capture must exist before the scene, because the scene loads the set while it is being
  // built and those messages would otherwise be missed.
  engine::LogCapture log;
  RiderScene scene(set.number);
  EXPECT_EQ(Problems(log), "");
  EXPECT_TRUE(log.Has(engine::LogLevel::Info, "加载bus皮肤材质VehicleSkinData_" + std::to_string(set.number)));
  ASSERT_EQ(scene.skins->Seats().size(), 2u);
  ASSERT_EQ(scene.skins->Buses().size(), 6u);
  for (auto& m : scene.skins->Buses()) EXPECT_NE(m, nullptr);

  engine::GameObject* tmpl = scene.skins->BusTemplate();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->activeSelf());
  auto* kind = tmpl->GetComponent<BaseVehicleMono>();
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetVehicleType(), set.type);
  // Set numbers start at 1 and the enum at 0, so set 2 must be type 1 and set 9 type 8.
  EXPECT_EQ(static_cast<int>(set.type), set.number - 1);
  EXPECT_EQ(kind->Capacity(), 3);
  EXPECT_EQ(tmpl->GetComponent<IVehicleDoor>(), nullptr) << "no doors on these kinds";

  BaseVehicleMono* v = scene.Build<BaseVehicleMono>();
  ASSERT_NE(v, nullptr);
  ExpectSeats(*v);
  auto* audio = v->gameObject().GetComponentInChildren<VehicleAudio>(true);
  ASSERT_NE(audio, nullptr);
  // Drops whatever was played while the scene was built, so that records 0 to 2 below are the
  // three sounds in the order they are requested.
  engine::Audio::Get().headless()->ClearRecords();
  GameServices::GetEfxSound().GetSwitch().SetValue(true);  // a vehicle's sounds are effects
  for (VehicleSoundType t : {VehicleSoundType::DiDi, VehicleSoundType::MoveIn, VehicleSoundType::LeaveOut})
    v->PlaySound(t);
  auto& played = engine::Audio::Get().headless()->played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].clip, std::string(set.sounds) + "DiDi");
  EXPECT_EQ(played[1].clip, std::string(set.sounds) + "MoveIn");
  EXPECT_EQ(played[2].clip, std::string(set.sounds) + "LeaveOut");
  // The same capture is read a second time, now also covering the building of the vehicle and its
  // sounds.
  EXPECT_EQ(Problems(log), "");
}

INSTANTIATE_TEST_SUITE_P(Sets, SpecialSets, ::testing::ValuesIn(kSpecialSets),
                         [](const ::testing::TestParamInfo<SpecialSet>& i) {
                           return "Set" + std::to_string(i.param.number);
                         });

// The rider kinds count a walk-in off the level's remaining passengers; a
// passenger from the waiting area was counted off when it was knocked away.
TEST(RiderKinds, WalkInsAreCountedOffWaitingAreaPassengersAreNot) {
  // These are the rocket, the bike, the carpet and the sword. The ship, the plane and the sleigh
  // are not part of this rule's test.
  for (int set : {5, 6, 8, 9}) {
    SCOPED_TRACE(set);
    RiderScene scene(set);
    GameManager* flow = GameManager::Instance();
    ASSERT_NE(flow, nullptr);
    // The level starts with 10 remaining. One passenger walks in and one flies in, and both are
    // counted off, which leaves 8. The third comes from the waiting area and leaves the number
    // alone, yet it still fills the last seat, so IsPass holds.
    flow->peopleCount = 10;
    BaseVehicleMono* v = scene.Build<BaseVehicleMono>();
    MoveComponent* a = scene.Walker(SkinType::Red, 1);
    MoveComponent* b = scene.Walker(SkinType::Red, 1);
    v->AddPeopleToCar(a);
    v->AddPeopleToCar(b);
    scene.Walk(*v, a);
    v->FlyToTarget(b, {});
    v->AddHurtPlayer(scene.Walker(SkinType::Red, 1));
    scene.Seconds(2.0f);
    EXPECT_EQ(flow->peopleCount, 8);
    EXPECT_TRUE(v->IsPass());
  }
}

// ---- every kind is met ----

int VehicleIdOf(int senceId) {
  // Gives the vehicle id stored in a scene's station, for example from BusStations/LV5 for scene
  // 5, or -1 if the template or its station component is missing. The caller treats any value that
  // is not above 0 as a failure.
  auto tmpl = engine::Template::Load("BusStations/LV" + std::to_string(senceId));
  if (!tmpl) return -1;
  engine::GameObject* copy = engine::Instantiate(*tmpl);
  const LevelBusStation* station = copy ? copy->GetComponent<LevelBusStation>() : nullptr;
  // The id is read before the copy is destroyed, since the station component goes with it.
  const int id = station ? station->vehicleId : -1;
  if (copy) engine::DestroyImmediate(copy);
  return id;
}

TEST(VehicleCatalogue, ThePlayerMeetsEveryKindInTheLevelsAndModes) {
  RiderScene scene(1);
  auto catalogue = GameResLoader::LoadLevelDataConfig<LevelDataConfig>();
  ASSERT_TRUE(catalogue);
  // A set, because several levels can share a scene and each station needs to be loaded only once.
  std::set<int> scenes;
  for (const auto* list : {&catalogue->initInfos, &catalogue->levelInfos, &catalogue->bossLevelInfo})
    for (const LevelInfo& info : *list) scenes.insert(info.senceId);
  LevelConfig fixed;
  for (const LevelInfo* info : {&fixed.firstLevelInfo, &fixed.busFourLevelInfo, &fixed.blackLevelInfo,
                                &fixed.specialLevelInfo, &fixed.busFiveLevelInfo})
    scenes.insert(info->senceId);

  // A later scene with the same kind overwrites the earlier one. Only the keys matter for the
  // result.
  std::map<VehicleType, int> met;  // kind -> a scene that shows it
  for (int id : scenes) {
    const int set = VehicleIdOf(id);
    ASSERT_GT(set, 0) << "station " << id;
    // The number has to be set before the load, which reads it. One scene is reused for all
    // stations, so each pass replaces the template of the one before.
    scene.skins->busTypeNumber = set;
    scene.skins->LoadBusResources();
    engine::GameObject* tmpl = scene.skins->BusTemplate();
    ASSERT_NE(tmpl, nullptr) << "set " << set;
    auto* kind = tmpl->GetComponent<BaseVehicleMono>();
    ASSERT_NE(kind, nullptr) << "set " << set;
    met[kind->GetVehicleType()] = id;
  }
  // Goes through the enum values up to BusSpecial with a non-fatal check, so one run names all the
  // kinds that no level shows. A kind added after BusSpecial would need this bound moved.
  for (int t = 0; t <= static_cast<int>(VehicleType::BusSpecial); ++t)
    EXPECT_TRUE(met.count(static_cast<VehicleType>(t))) << "no level shows vehicle type " << t;
}

}  // namespace
