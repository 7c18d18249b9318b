// The authored stations: every scene id the levels use has a station with
// its four points, boarding point, camera, boards and city board, and its
// camera shows the board and the street on the portrait screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/core/engine_types.h"
#include "engine/core/log.h"
#include "engine/assets/template.h"
#include "station_fixture.h"

using namespace station_test;
using engine::Vec3;

namespace {

class StationAssetTest : public ::testing::TestWithParam<int> {
 protected:
  StationAssetTest() {
    engine::RegisterEngineTypes();
    RegisterVehicleTypes();
  }

  // A copy of "BusStations/LV<id>", activated as the level manager does.
  LevelBusStation* Load(int id) {
    auto tmpl = engine::Template::Load("BusStations/LV" + std::to_string(id));
    if (!tmpl) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*tmpl);
    if (!copy) return nullptr;
    copy->SetActive(true);
    return copy->GetComponent<LevelBusStation>();
  }

  static bool InView(const engine::Camera& cam, Vec3 world) {
    Vec3 v = cam.WorldToViewportPoint(world);
    return v.z > cam.nearClipPlane && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
  }

  TempDir data;
  engine::World world{ConfigWithData(data)};
  engine::LogCapture log;
};

TEST_P(StationAssetTest, StationIsCompleteAndNamesAVehicleSet) {
  const int id = GetParam();
  LevelBusStation* station = Load(id);
  ASSERT_NE(station, nullptr);
  world.Step(1.0f / 60.0f);

  EXPECT_EQ(station->gameObject().name(), "LV" + std::to_string(id));
  ASSERT_EQ(station->GetPoints().size(), 4u);
  for (auto& p : station->GetPoints()) EXPECT_TRUE(p) << "a point is missing";
  EXPECT_TRUE(station->boardingPoint);
  EXPECT_GE(station->vehicleId, 1);
  EXPECT_LE(station->vehicleId, 12);
  EXPECT_FALSE(station->BoradRenders.empty());
  for (auto& r : station->BoradRenders) EXPECT_GE(r->materialCount(), 2);
  for (auto& r : station->boardRepleceRenders) EXPECT_GT(r.meshRenderer->materialCount(), r.replaceIndex);
  ASSERT_TRUE(station->cityBoard);
  EXPECT_EQ(station->cityBoard->toTextMesh->text, "杭州");
  EXPECT_EQ(station->cityBoard->fromTextMesh->fontSize, 26);
  ASSERT_TRUE(station->mainCamera);
  EXPECT_EQ(station->mainCamera->gameObject().tag(), "MainCamera");
  EXPECT_EQ(engine::Camera::main(), station->mainCamera.get());
  const bool launcher = dynamic_cast<LauncherStation*>(station) != nullptr;
  EXPECT_EQ(launcher, id == 10) << "the rocket's station is the launcher";
  if (auto* l = dynamic_cast<LauncherStation*>(station)) {
    EXPECT_FLOAT_EQ(l->doorLTran->localPosition().x, LauncherStation::kDoorLClosed);
    EXPECT_FLOAT_EQ(l->doorRTran->localPosition().x, LauncherStation::kDoorRClosed);
    EXPECT_FLOAT_EQ(l->centerTran->localPosition().y, LauncherStation::kCenterUp);
  }
  for (const engine::LogLine& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_P(StationAssetTest, CameraShowsTheBoardAndTheStreetOnAPortraitScreen) {
  LevelBusStation* station = Load(GetParam());
  ASSERT_NE(station, nullptr);
  ASSERT_TRUE(station->mainCamera);
  const engine::Camera& cam = *station->mainCamera;
  ASSERT_EQ(cam.pixelWidth(), 1080);
  ASSERT_EQ(cam.pixelHeight(), 1920);

  // The 8 x 8 board of 1-unit cells around the origin, with half a cell to spare.
  for (Vec3 corner : {Vec3{-4.5f, 0, -4.5f}, Vec3{4.5f, 0, -4.5f}, Vec3{-4.5f, 0, 4.5f}, Vec3{4.5f, 0, 4.5f}})
    EXPECT_TRUE(InView(cam, corner)) << corner.x << ", " << corner.z;
  EXPECT_TRUE(InView(cam, station->boardingPoint->position()));
  EXPECT_TRUE(InView(cam, station->GetCurrentTran()->position()));
  EXPECT_TRUE(InView(cam, station->GetCurrentTran()->position() + Vec3{0, 2, 0}));  // a vehicle's roof
  // The street runs above the board on the screen; new vehicles come in from off screen.
  EXPECT_GT(cam.WorldToViewportPoint(station->GetCurrentTran()->position()).y,
            cam.WorldToViewportPoint({0, 0, 4.5f}).y);
  EXPECT_FALSE(InView(cam, station->GetLastTran()->position()));
  if (!dynamic_cast<LauncherStation*>(station)) {
    EXPECT_TRUE(InView(cam, station->GetNextTran()->position()));
  }
}

INSTANTIATE_TEST_SUITE_P(SceneIds, StationAssetTest, ::testing::Range(1, 15),
                         [](const ::testing::TestParamInfo<int>& i) { return "LV" + std::to_string(i.param); });

}  // namespace
