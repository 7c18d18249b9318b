// The train: its sliding automatic door and the trail that runs while a
// station drives it.
#include <gtest/gtest.h>

#include "seated_scene.h"
#include "vehicles/train_vehicle_component.h"

using namespace engine;
using seated_test::SeatedScene;

namespace {

class TrainTest : public ::testing::Test {
 protected:
  // s stands before train because members are built in the order they are declared, and train's
  // initialiser asks s for its vehicle.
  SeatedScene s{4};
  TrainVehicleComponent* train = s.Vehicle<TrainVehicleComponent>(SkinType::Purple);
  // Door position along the train's local x: 0 is closed and -0.3 fully open, so opening makes the
  // value fall.
  float DoorX() const { return train->autoDoorTran->localPosition().x; }
};

TEST_F(TrainTest, ItIsATrainPaintedLikeTheOthers) {
  ASSERT_NE(train, nullptr);
  EXPECT_EQ(train->GetVehicleType(), VehicleType::Train);
  EXPECT_EQ(train->Capacity(), 3);
  // A fatal check, as the loop below would pass without testing anything on an empty list.
  ASSERT_FALSE(train->renderers.empty());
  for (auto& r : train->renderers) EXPECT_EQ(SeatedScene::MaterialName(r.get()), "vehicle purple");
  EXPECT_EQ(DoorX(), 0.0f) << "closed";
}

TEST_F(TrainTest, TheTrailPlaysForTheWholeDriveAndStopsBeforeTheCallback) {
  ParticleSystem* trail = train->trailEffect.get();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->isPlaying()) << "parked trains leave no trail";
  bool trailStoppedFirst = false;
  int arrived = 0;
  train->DriveMove({14, 0, 8}, 0.5f, [&] {
    ++arrived;
    trailStoppedFirst = !trail->isPlaying();
  });
  // Half of the 0.5 s drive. The train covers 14 units at a steady 28 per second, so x should be
  // about 7; a 1/60 s step moves it about 0.47, more than the tolerance.
  s.Seconds(0.25f);
  EXPECT_TRUE(trail->isPlaying());
  EXPECT_NEAR(train->transform().position().x, 7.0f, 0.3f) << "linear: half way at half time";
  s.Seconds(0.3f);
  EXPECT_EQ(arrived, 1);
  EXPECT_TRUE(trailStoppedFirst);
  EXPECT_EQ(train->transform().position(), (Vec3{14, 0, 8}));

  train->DriveMove({0, 0, 8}, 0.5f, {});  // without a callback it only stops the trail
  s.Seconds(0.6f);
  EXPECT_FALSE(trail->isPlaying());
}

TEST_F(TrainTest, TheDoorOpensInAFifthOfASecondAndClosesInThreeTenths) {
  train->OpenDoor();
  // Halfway through the opening the door must lie strictly between its end positions; the further
  // 0.15 s below makes 0.25 s, past the 0.2 s the opening takes.
  s.Seconds(0.1f);
  EXPECT_LT(DoorX(), 0);
  EXPECT_GT(DoorX(), -0.3f);
  s.Seconds(0.15f);
  EXPECT_NEAR(DoorX(), -0.3f, 1e-4f);
  train->CloseDoor();
  s.Seconds(0.35f);
  EXPECT_NEAR(DoorX(), 0, 1e-4f);
}

TEST_F(TrainTest, AnOpeningSoonAfterAClosingEndsClosedALaterOneEndsOpen) {
  struct Case {
    int framesBetween;
    float endX;
  } cases[] = {{3, 0.0f}, {9, -0.3f}};  // 0.05 s and 0.15 s after the close started
  for (const Case& c : cases) {
    SCOPED_TRACE(c.framesBetween);
    train->OpenDoor();
    s.Seconds(0.3f);
    train->CloseDoor();
    s.world.Run(c.framesBetween, 1.0f / 60.0f);
    train->OpenDoor();
    s.Seconds(0.5f);
    EXPECT_NEAR(DoorX(), c.endX, 1e-4f);
    // Shuts the door again so that the next case also starts from closed; 0.4 s outlasts the 0.3 s
    // closing.
    train->CloseDoor();
    s.Seconds(0.4f);
  }
}

TEST_F(TrainTest, AWalkingPassengerOpensTheDoorAndIsSeatedAsItClosesBehindIt) {
  MoveComponent* p = s.Walker(SkinType::Purple);
  s.Board(*train, *p);
  float minX = 0;
  // 24 frames are 0.4 s. The lowest x is kept over all of them because the door may already be
  // closing again when the loop ends.
  for (int i = 0; i < 24; ++i) {
    s.world.Step(1.0f / 60.0f);
    minX = std::min(minX, DoorX());
  }
  EXPECT_LT(minX, -0.25f) << "open by the time it arrives";
  // Long enough for both the 0.3 s closing and the 0.4 s pop-in, since a rider enters SeatedCount
  // only when its pop-in has ended.
  s.Seconds(0.45f);
  EXPECT_NEAR(DoorX(), 0, 1e-4f);
  EXPECT_EQ(train->SeatedCount(), 1);
  EXPECT_EQ(SeatedScene::MaterialName(train->GetSeat(0)), "seat taken");
}

}  // namespace
