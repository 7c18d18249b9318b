/*
 * Drives a bus station and its launcher variant through a simulated world and checks where
 * vehicles stand, when callbacks fire and what a reset leaves behind. A shared fixture owns the
 * world. The tests build a station into it, hand it vehicles, advance time and then read
 * transforms, flags and materials. Moves are asynchronous, so nothing arrives until the world has
 * been stepped. Game mode, developer switch and injected keys are global state, which is why mode
 * and switch are put back to their defaults. The city text cases need no world and call the
 * formatter directly.
 */
#include "passengers/level_bus_station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/dev_switch.h"
#include "foundation/game_state.h"
#include "station_fixture.h"

using namespace station_test;
using namespace vehicle_test;
using engine::Vec3;

namespace {

// Member order matters: the world's configuration is made from the temporary directory, so that
// directory must be declared first. It also outlives the world, since members are destroyed in
// reverse order.
class StationTest : public ::testing::Test {
 protected:
  StationTest() {
    engine::Log::SetConsole(false);
    RegisterVehicleTypes();
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
  }
  // The mode is static, so a test that changes it would otherwise pass its mode on to the code
  // that runs next.
  ~StationTest() override { TrombleGlobalGameMono::SetGameMode(GameMode::Normal); }

  TempDir data;
  engine::World world{ConfigWithData(data)};
  StationParts parts;
};

// ---- parking and boards ----

TEST_F(StationTest, InitParksCurrentAndNextAndClearsOnlyTheCurrentMovingFlag) {
  auto* station = BuildStation<LevelBusStation>(parts);
  TestVehicle* current = MakeVehicle({-12, 0, 8}, 3, &station->GetLastTran()->gameObject());
  TestVehicle* next = MakeVehicle({-12, 0, 8}, 3, &station->GetLastTran()->gameObject());
  // A turned vehicle makes the rotation check meaningful: parking has to replace the 30 degrees,
  // not just move the vehicle.
  current->transform().SetEulerAngles({0, 30, 0});
  current->IsBusMoving = true;
  next->IsBusMoving = true;

  station->Init(current, next);

  EXPECT_EQ(current->transform().parent(), station->GetCurrentTran());
  EXPECT_EQ(current->transform().localPosition(), (Vec3{0, 0, 0}));
  // A quaternion and its negative describe the same rotation, so identity is recognised by the
  // absolute value of w being 1.
  EXPECT_NEAR(std::abs(current->transform().localRotation().w), 1.0f, 1e-5f);
  EXPECT_FALSE(current->IsBusMoving);
  EXPECT_EQ(next->transform().parent(), station->GetNextTran());
  EXPECT_EQ(next->transform().position(), (Vec3{-5, 0, 8}));
  // Only the parked vehicle counts as arrived. The waiting one keeps whatever flag it came with,
  // so callers can't rely on Init to clear both.
  EXPECT_TRUE(next->IsBusMoving);
}

TEST_F(StationTest, InitWithoutANextVehicleParksTheCurrentOne) {
  auto* station = BuildStation<LevelBusStation>(parts);
  TestVehicle* current = MakeVehicle({-12, 0, 8});

  station->Init(current, nullptr);

  EXPECT_EQ(current->transform().position(), (Vec3{0, 0, 8}));
}

TEST_F(StationTest, BoardColourGoesToSlotOneOfEachBoardAndTheOwnSlotOfEachReplaceRenderer) {
  auto* station = BuildStation<LevelBusStation>(parts);
  auto slots = [](engine::Renderer* r) { return r->sharedMaterials(); };
  // These lists are taken before Init and serve as the authored state that later slots are
  // compared with.
  const auto a0 = slots(parts.boardA), b0 = slots(parts.boardB), s0 = slots(parts.stripe);
  TestVehicle* current = MakeVehicle();
  current->skinType = SkinType::Green;

  station->Init(current, nullptr);  // colours the boards with the current vehicle

  // Every slot becomes the board's own copy; only the colour slot changes material.
  auto name = [](const std::vector<std::shared_ptr<engine::Material>>& l, size_t i) { return l[i]->name; };
  // Names tell whether the material kind changed, while the pointer comparisons below tell whether
  // two slots share one object. Both are needed, because a copy keeps its name.
  const auto a1 = slots(parts.boardA), b1 = slots(parts.boardB), s1 = slots(parts.stripe);
  EXPECT_EQ(name(a1, 0), name(a0, 0));
  EXPECT_NE(name(a1, 1), name(a0, 1));
  EXPECT_EQ(name(b1, 0), name(b0, 0));
  EXPECT_NE(name(b1, 1), name(b0, 1));
  // Both boards show the same colour, yet each must own its material, or a change to one would
  // show on the other.
  EXPECT_NE(a1[1], b1[1]);
  EXPECT_NE(a0[0], a1[0]);  // copies, not the shared authored material
  EXPECT_EQ(name(s1, 0), name(s0, 0));
  EXPECT_EQ(name(s1, 1), name(s0, 1));
  EXPECT_NE(name(s1, 2), name(s0, 2));

  // A second colouring has to replace the first, so the comparison is with the green state and not
  // with the authored one.
  station->ChangeBoardColor(SkinType::Red);
  EXPECT_NE(name(slots(parts.boardA), 1), name(a1, 1));
  EXPECT_NE(name(slots(parts.stripe), 2), name(s1, 2));
}

// ---- moves ----

struct MoveCase {
  // The point is an index into GetPoints() and also selects the method under test; the seconds are
  // the expected duration of that move.
  const char* name;
  int point;
  float seconds;
};

class StationMoveTest : public StationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StationMoveTest, MovesToItsPointInItsTimeFlaggedMovingFromTheCall) {
  const MoveCase& c = GetParam();
  auto* station = BuildStation<LevelBusStation>(parts);
  engine::Transform* home = station->GetLastTran();
  TestVehicle* bus = MakeVehicle({-12, 0, 8}, 3, &home->gameObject());
  BaseVehicleMono* reported = nullptr;
  // World time doesn't run below zero, so a negative value means that the callback hasn't fired
  // yet.
  float arrivedAt = -1;
  auto done = [&](BaseVehicleMono* v) {
    reported = v;
    arrivedAt = world.time().time();
  };

  const float start = world.time().time();
  if (c.point == 1) station->MoveToWaitPoint(bus, done);
  if (c.point == 2) station->DriveNextBusMoveIn(bus, done);
  if (c.point == 3) station->DriveCurrentBus(bus, done);

  EXPECT_TRUE(bus->IsBusMoving);
  // Stops 0.05 s short of the end, then runs 0.1 s across it. For the 0.6 s move in, that means
  // nothing at 0.55 s and an arrival by 0.65 s.
  RunFor(world, c.seconds - 0.05f);
  EXPECT_LT(arrivedAt, 0);
  RunFor(world, 0.1f);
  EXPECT_EQ(reported, bus);
  // The tolerance is one and a half frames of 1/60 s, 0.025 s, because arrival can only be noticed
  // on a frame.
  EXPECT_NEAR(arrivedAt - start, c.seconds, 1.5f / 60.0f);
  EXPECT_LT(Distance(bus->transform().position(), station->GetPoints()[static_cast<size_t>(c.point)]->position()), 1e-4f);
  EXPECT_TRUE(bus->IsBusMoving);  // the station never clears it
  EXPECT_EQ(bus->transform().parent(), home);  // moved in world space, parent kept
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Moves, StationMoveTest,
                         ::testing::Values(MoveCase{"WaitPoint", 1, 0.1f}, MoveCase{"MoveIn", 2, 0.6f},
                                           MoveCase{"DriveOut", 3, 0.5f}),
                         [](const ::testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

TEST_F(StationTest, WaitPointMoveWithoutCallbackEndsSilently) {
  auto* station = BuildStation<LevelBusStation>(parts);
  TestVehicle* bus = MakeVehicle({-12, 0, 8});
  station->MoveToWaitPoint(bus);
  RunFor(world, 0.2f);
  EXPECT_EQ(bus->transform().position(), (Vec3{-5, 0, 8}));
  EXPECT_TRUE(bus->IsBusMoving);
}

// Both moves start at the same moment, and the order follows from their lengths: 0.5 s out against
// 0.6 s in. Making the drive out longer than the move in would swap the callbacks.
TEST_F(StationTest, DepartureDriveOutEndsBeforeTheMoveIn) {
  auto* station = BuildStation<LevelBusStation>(parts);
  TestVehicle* leaving = MakeVehicle();
  TestVehicle* coming = MakeVehicle();
  station->Init(leaving, coming);
  std::vector<std::string> order;

  station->DriveCurrentBus(leaving, [&](BaseVehicleMono*) { order.push_back("out"); });
  station->DriveNextBusMoveIn(coming, [&](BaseVehicleMono*) { order.push_back("in"); });
  RunFor(world, 0.7f);

  EXPECT_EQ(order, (std::vector<std::string>{"out", "in"}));
}

// ---- recycling ----

TEST_F(StationTest, LevelResetRecyclesEveryVehicleParkedUnderAnyPoint) {
  auto* station = BuildStation<LevelBusStation>(parts);
  auto under = [&](int i) { return &station->GetPoints()[static_cast<size_t>(i)]->gameObject(); };
  // Two vehicles share point 0 to show that a reset empties a point completely instead of taking
  // just its first child. Points 1 and 3 start empty and must be tolerated.
  std::vector<TestVehicle*> parked{MakeVehicle({}, 3, under(0)), MakeVehicle({}, 3, under(0)),
                                   MakeVehicle({}, 3, under(2))};
  MoveComponent* rider = MakePassenger(SkinType::Blue, false);
  parked[2]->AddPeopleToCar(rider);

  station->ResycleAllPosChildCar();

  for (int i = 0; i < 4; ++i) EXPECT_EQ(under(i)->childCount(), 0) << "point " << i;
  // Recycled vehicles are switched off rather than destroyed, so these pointers can still be read.
  // The passenger goes the same way and the vehicle's count returns to zero.
  for (TestVehicle* v : parked) EXPECT_FALSE(v->gameObject().activeSelf());
  EXPECT_FALSE(rider->gameObject().activeSelf());
  EXPECT_EQ(parked[2]->PeopleCount(), 0);
}

// ---- first run: shadows and the city board ----

TEST_F(StationTest, FirstRunSwitchesShadowsOffAndWritesTheSavedCities) {
  // Only the destination is saved, and before the station runs its first frame. The start city
  // therefore shows the default while the destination shows the saved name.
  engine::PreferenceStore::Get().SetString("CITY_TO_NAME", "乌鲁木齐");
  auto* station = BuildStation<LevelBusStation>(parts);
  // A vehicle hanging under a point before the first frame is covered by the shadow switch too,
  // not just the station's own renderers.
  TestVehicle* parkedBus = MakeVehicle({}, 3, &station->GetCurrentTran()->gameObject());
  auto* body = parkedBus->gameObject().AddComponent<engine::MeshRenderer>();

  world.Step(1.0f / 60.0f);

  for (engine::Renderer* r : parts.root->GetComponentsInChildren<engine::Renderer>()) {
    EXPECT_FALSE(r->castShadows) << r->name();
    EXPECT_FALSE(r->receiveShadows) << r->name();
  }
  EXPECT_FALSE(body->castShadows);
  EXPECT_EQ(station->cityBoard.get(), parts.city);
  EXPECT_EQ(parts.city->fromTextMesh->text, "杭州");  // nothing saved
  EXPECT_EQ(parts.city->fromTextMesh->fontSize, 26);
  EXPECT_EQ(parts.city->toTextMesh->text, "乌鲁\n木齐");
  EXPECT_EQ(parts.city->toTextMesh->fontSize, 25);
  EXPECT_TRUE(parts.city->gameObject().activeSelf());
}

TEST_F(StationTest, OutsideTheNormalModeTheCityBoardIsHiddenButWritten) {
  TrombleGlobalGameMono::SetGameMode(GameMode::BusFour);
  BuildStation<LevelBusStation>(parts);

  world.Step(1.0f / 60.0f);

  EXPECT_FALSE(parts.city->gameObject().activeSelf());
  EXPECT_EQ(parts.city->fromTextMesh->text, "杭州");
  EXPECT_EQ(parts.city->toTextMesh->text, "杭州");
}

// Pairs a raw city name with the text expected on the board and the font size that goes with it.
struct CityCase {
  const char* name;
  std::string text;
  std::string shown;
  int fontSize;
};

class CityTextTest : public ::testing::TestWithParam<CityCase> {};

TEST_P(CityTextTest, ShortNamesAsTheyComeLongerOnesOnTwoLines) {
  const CityCase& c = GetParam();
  // Starts at zero so that the expected size can only come from the call.
  int size = 0;
  EXPECT_EQ(CityBoard::BoardText(c.text, &size), c.shown);
  EXPECT_EQ(size, c.fontSize);
}

// Up to two characters stay on one line at size 26. From three on, a break follows the second
// character and the size is 25; the remainder isn't broken again, so five characters give lines of
// two and three. Characters are counted, not bytes: 杭州 takes six bytes in UTF-8 and still fits on
// one line.
INSTANTIATE_TEST_SUITE_P(
    Names, CityTextTest,
    ::testing::Values(CityCase{"TwoCharacters", "杭州", "杭州", 26}, CityCase{"Empty", "", "", 26},
                      CityCase{"OneCharacter", "京", "京", 26}, CityCase{"ThreeCharacters", "石家庄", "石家\n庄", 25},
                      CityCase{"FiveCharacters", "呼和浩特市", "呼和\n浩特市", 25},
                      CityCase{"Latin", "Xian", "Xi\nan", 25}),
    [](const ::testing::TestParamInfo<CityCase>& i) { return std::string(i.param.name); });

// ---- launcher ----

TEST_F(StationTest, LauncherMoveInTakesOnePointSixSecondsThroughTheLauncher) {
  // The next vehicle waits below ground, under the street.
  auto* station = BuildStation<LauncherStation>(parts, {-5, -3, 8});
  TestVehicle* bus = MakeVehicle({-5, -3, 8}, 3, &station->GetNextTran()->gameObject());
  engine::Transform& doorL = *station->doorLTran;
  engine::Transform& doorR = *station->doorRTran;
  engine::Transform& center = *station->centerTran;
  float arrivedAt = -1;
  const float start = world.time().time();
  // Takes times measured from the start of the move and runs only the difference, so at(0.3f)
  // after at(0.19f) advances about 0.11 s. Calls must come in rising order.
  auto at = [&](float t) { RunFor(world, t - (world.time().time() - start)); };

  station->DriveNextBusMoveIn(bus, [&](BaseVehicleMono*) { arrivedAt = world.time().time() - start; });
  EXPECT_TRUE(bus->IsBusMoving);  // from the call, as at a plain station

  at(0.19f);  // platform sinking, doors still closed, vehicle waiting
  EXPECT_LT(center.localPosition().y, -0.5f);
  EXPECT_FLOAT_EQ(doorL.localPosition().x, LauncherStation::kDoorLClosed);
  EXPECT_EQ(bus->transform().position(), (Vec3{-5, -3, 8}));
  at(0.3f);  // doors opening
  EXPECT_FLOAT_EQ(center.localPosition().y, LauncherStation::kCenterDown);
  EXPECT_GT(doorL.localPosition().x, LauncherStation::kDoorLClosed + 0.1f);
  EXPECT_LT(doorR.localPosition().x, LauncherStation::kDoorRClosed - 0.1f);
  at(0.42f);  // open; the vehicle sets off under the boarding place
  EXPECT_FLOAT_EQ(doorL.localPosition().x, LauncherStation::kDoorLOpen);
  EXPECT_FLOAT_EQ(doorR.localPosition().x, LauncherStation::kDoorROpen);
  at(0.89f);  // half a unit below the waiting height, straight under the boarding place
  EXPECT_LT(Distance(bus->transform().position(), {0, -3.5f, 8}), 0.05f);
  at(1.42f);  // risen into the boarding place; the doors start closing
  EXPECT_LT(Distance(bus->transform().position(), {0, 0, 8}), 1e-4f);
  EXPECT_LT(arrivedAt, 0);
  at(1.53f);  // doors closed, platform rising
  EXPECT_FLOAT_EQ(doorL.localPosition().x, LauncherStation::kDoorLClosed);
  EXPECT_FLOAT_EQ(doorR.localPosition().x, LauncherStation::kDoorRClosed);
  EXPECT_LT(center.localPosition().y, -0.1f);
  at(1.7f);
  // The allowance is 3.5 frames, about 0.058 s, wider than for the single moves because this one
  // is a chain of stages.
  EXPECT_NEAR(arrivedAt, 1.6f, 3.5f / 60.0f);
  EXPECT_FLOAT_EQ(center.localPosition().y, LauncherStation::kCenterUp);
  EXPECT_TRUE(bus->IsBusMoving);
}

TEST_F(StationTest, ALevelResetStopsTheLauncherMoveInForGood) {
  // Reset while the launcher opens, while the vehicle rises, while it closes.
  for (float resetAt : {0.3f, 0.7f, 1.5f}) {
    SCOPED_TRACE(resetAt);
    // Each pass builds a fresh station in the same world, so one reset can't influence the next.
    auto* station = BuildStation<LauncherStation>(parts, {-5, -3, 8});
    TestVehicle* bus = MakeVehicle({-5, -3, 8}, 3, &station->GetNextTran()->gameObject());
    int arrivals = 0;
    station->DriveNextBusMoveIn(bus, [&](BaseVehicleMono*) { ++arrivals; });
    RunFor(world, resetAt);
    station->ResycleAllPosChildCar();
    EXPECT_FALSE(bus->gameObject().activeSelf());
    // The pool hands the same vehicle out again, somewhere else.
    bus->gameObject().SetActive(true);
    // Two seconds is longer than the whole 1.6 s sequence. A stage that survived the reset would
    // therefore have time to pull the vehicle away from here or to report an arrival.
    bus->transform().SetPosition({20, 0, 0});
    RunFor(world, 2.0f);
    EXPECT_EQ(bus->transform().position(), (Vec3{20, 0, 0})) << "no later step drives it";
    EXPECT_EQ(arrivals, 0);
    // Wherever the sequence was cut off, the launcher must end closed and raised, ready for the
    // next move in.
    EXPECT_FLOAT_EQ(station->doorLTran->localPosition().x, LauncherStation::kDoorLClosed);
    EXPECT_FLOAT_EQ(station->doorRTran->localPosition().x, LauncherStation::kDoorRClosed);
    EXPECT_FLOAT_EQ(station->centerTran->localPosition().y, LauncherStation::kCenterUp);
  }
}

TEST_F(StationTest, LauncherOpensAndClosesOnTheDeveloperKeysOnlyWithTheDevSwitch) {
  engine::LogCapture log;
  auto* station = BuildStation<LauncherStation>(parts);
  world.Step(1.0f / 60.0f);
  const float closedL = station->doorLTran->localPosition().x;
  for (engine::KeyCode key : {engine::KeyCode::I, engine::KeyCode::U}) {
    engine::Input::Get().InjectKeyDown(key);
    RunFor(world, 1.0f);
    engine::Input::Get().InjectKeyUp(key);
  }
  EXPECT_FLOAT_EQ(station->doorLTran->localPosition().x, closedL) << "no effect without the switch";
  EXPECT_EQ(log.Count("展示火箭"), 0);
  DevSwitch::enabled = true;

  engine::Input::Get().InjectKeyDown(engine::KeyCode::I);
  RunFor(world, 1.0f);
  EXPECT_FLOAT_EQ(station->doorLTran->localPosition().x, LauncherStation::kDoorLOpen);
  EXPECT_FLOAT_EQ(station->centerTran->localPosition().y, LauncherStation::kCenterDown);
  // The key is held for a full second and still logs once, so the launcher reacts to the press and
  // not to the holding.
  EXPECT_EQ(log.Count("展示火箭"), 1);

  engine::Input::Get().InjectKeyUp(engine::KeyCode::I);
  engine::Input::Get().InjectKeyDown(engine::KeyCode::U);
  RunFor(world, 1.0f);
  EXPECT_FLOAT_EQ(station->doorRTran->localPosition().x, LauncherStation::kDoorRClosed);
  EXPECT_FLOAT_EQ(station->centerTran->localPosition().y, LauncherStation::kCenterUp);
  EXPECT_EQ(log.Count("展示火箭"), 2);
  // The switch is global and must be off again for other tests. The checks above are non-fatal, so
  // this line is reached even when one of them fails.
  DevSwitch::enabled = false;
}

}  // namespace
