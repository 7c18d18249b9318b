// The buses: body colour, the sliding door halves and the "AirWall" trigger,
// the multi-seat bus's five places and the special-seat bus's wheelchair
// places with their sign boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "foundation/dev_switch.h"
#include "vehicles/bus_body.h"
#include "vehicles/bus_component.h"
#include "vehicles/special_bus_component.h"
#include "seated_scene.h"

using namespace engine;
using seated_test::SeatedScene;

namespace {

// Builds a vehicle in a SeatedScene, calls it the way the game would, lets simulated time pass and
// then compares positions, materials and seat state. X reduces a door half to its local x, so a
// slide is one number that can be read before, during and after the move. A passenger is reserved
// with AddPeopleToCar, then walks with PeopleMoveToCar or flies with FlyToTarget, and is seated
// only after enough simulated time. Seats are judged by material name, "seat free" or "seat
// taken", and drive-off requests by captured log lines.
float X(const Ref<Transform>& t) { return t->localPosition().x; }

// ---- colour ----

TEST(BusTest, ChangeColorPutsTheVehicleMaterialOfTheColourIntoSlotZeroOfTheBody) {
  SeatedScene s;
  auto* bus = s.Vehicle<BusComponent>(SkinType::Yellow);
  ASSERT_NE(bus, nullptr);
  // With an empty list the loops below would pass without having checked a single renderer.
  ASSERT_FALSE(bus->renders.empty());
  for (auto& r : bus->renders) EXPECT_EQ(SeatedScene::MaterialName(r.get()), "vehicle yellow") << r->gameObject().name();
  // A second colour shows that ChangeColor replaces a material already in the slot and does not
  // merely fill an empty one.
  bus->ChangeColor(SkinType::Pink);
  for (auto& r : bus->renders) EXPECT_EQ(SeatedScene::MaterialName(r.get()), "vehicle pink");
}

// ---- doors ----

class BusDoorTest : public ::testing::Test {
 protected:
  SeatedScene s;
  // Members initialise in declaration order, so s must stay above bus and bus above body. A failed
  // build leaves both pointers null, which lets one check of body cover both.
  BusComponent* bus = s.Vehicle<BusComponent>(SkinType::Blue);
  BusBody* body = bus ? bus->busBody.get() : nullptr;
};

TEST_F(BusDoorTest, TheHalvesSlideToTheirOpenPlacesAndBackToWhereTheTemplatePutThem) {
  ASSERT_NE(body, nullptr);
  // Read before the first door call; later the halves may stand anywhere between closed and open.
  const float closedL = X(body->door_l), closedR = X(body->door_r);
  EXPECT_EQ(body->closedLocalXLeft(), closedL);
  EXPECT_EQ(body->closedLocalXRight(), closedR);
  EXPECT_LT(closedL, closedR);

  int opened = 0;
  body->OpenDoor(0.5f, [&] { ++opened; });
  // Half of the 0.5 s slide. Only the bounds are checked, so the test does not depend on how the
  // speed varies along the way.
  s.Seconds(0.25f);
  EXPECT_LT(X(body->door_l), closedL);
  EXPECT_GT(X(body->door_l), BusBody::kDoorLOpenX);
  body->OpenDoor(0.5f, [&] { ++opened; });  // again, from half way
  s.Seconds(0.6f);
  EXPECT_NEAR(X(body->door_l), -0.428f, 1e-4f);
  EXPECT_NEAR(X(body->door_r), 0.323f, 1e-4f);
  // The second call cuts the first slide short, yet the first action must still have run: 2 at the
  // end, neither 1 nor 3.
  EXPECT_EQ(opened, 2) << "each action once";

  bus->CloseDoor();
  s.Seconds(0.55f);
  EXPECT_NEAR(X(body->door_l), closedL, 1e-4f);
  EXPECT_NEAR(X(body->door_r), closedR, 1e-4f);
}

TEST_F(BusDoorTest, AWalkingPassengerOpensTheDoorsThroughTheAirWallAndTheyCloseOnArrival) {
  ASSERT_NE(body, nullptr);
  const float closedL = X(body->door_l);
  MoveComponent* p = s.Walker(SkinType::Blue);
  s.Board(*bus, *p);
  // The doors are shut again by the time the passenger is seated, so the widest opening is kept as
  // a running minimum; the left half opens towards smaller x.
  float minL = closedL;
  // 3.1 / 8 is about 0.39 s, and 24 steps of 1/60 s make 0.4 s, just enough to cover the walk.
  for (int i = 0; i < 24; ++i) {  // the walk: 3.1 units at 8 a second
    s.world.Step(1.0f / 60.0f);
    minL = std::min(minL, X(body->door_l));
  }
  EXPECT_LT(minL, closedL - 0.1f) << "opened while it walked in";
  s.Seconds(0.7f);
  EXPECT_FALSE(p->gameObject().activeSelf());
  EXPECT_NEAR(X(body->door_l), closedL, 1e-4f) << "closed behind it";
  EXPECT_EQ(bus->SeatedCount(), 1) << "seated without waiting for the doors";
}

TEST_F(BusDoorTest, APassengerEnteringTheAirWallWhileTheyCloseReopensTheDoors) {
  ASSERT_NE(body, nullptr);
  const float closedL = X(body->door_l);
  MoveComponent* p = s.Walker(SkinType::Blue, false, {30, 0, 30});  // well away from the bus
  bus->OpenDoor();
  s.Seconds(0.6f);
  bus->CloseDoor();
  s.Seconds(0.15f);
  const float closing = X(body->door_l);
  // Both bounds must hold before the passenger is moved: if the door had already stopped at either
  // end, the rest would not show a reversal in mid-slide.
  ASSERT_GT(closing, BusBody::kDoorLOpenX + 0.05f) << "on its way closed";
  ASSERT_LT(closing, closedL - 0.05f);

  GameObject* wall = bus->gameObject().Find("AirWall");
  ASSERT_NE(wall, nullptr);
  // The passenger is put straight into the trigger with no reservation or boarding call, so the
  // contact itself has to reopen the doors.
  p->transform().SetPosition(wall->transform().position());
  s.Seconds(0.1f);
  EXPECT_LT(X(body->door_l), closing) << "opening again";
  s.Seconds(0.6f);
  EXPECT_NEAR(X(body->door_l), BusBody::kDoorLOpenX, 1e-4f);
  EXPECT_NEAR(X(body->door_r), BusBody::kDoorROpenX, 1e-4f);
}

TEST_F(BusDoorTest, TheAirWallIsADirectChildTriggerOfTheBus) {
  GameObject* wall = bus->gameObject().Find("AirWall");
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->parent(), &bus->gameObject());
  EXPECT_TRUE(wall->CompareTag("AirWall"));
  auto* box = wall->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  // The lookup by interface must find the bus itself. The cast converts bus to its IVehicleDoor
  // base, so that two pointers of the same type are compared.
  EXPECT_EQ(bus->gameObject().GetComponent<IVehicleDoor>(), static_cast<IVehicleDoor*>(bus));
}

TEST_F(BusDoorTest, DeveloperKeysIOpenAndUCloseEveryActiveBusBodyOnlyWithTheDevSwitch) {
  ASSERT_NE(body, nullptr);
  const float closedR = X(body->door_r);
  // A key press is key down, one step, key up, so the key is held for exactly one frame. This
  // first press relies on the switch being off when the test starts.
  Input::Get().InjectKeyDown(KeyCode::I);
  s.world.Step(1.0f / 60.0f);
  Input::Get().InjectKeyUp(KeyCode::I);
  s.Seconds(0.6f);
  EXPECT_NEAR(X(body->door_r), closedR, 1e-4f) << "no effect without the switch";
  // Only EXPECTs follow, and they do not leave the test when they fail, so the line that turns the
  // switch off again is still reached.
  DevSwitch::enabled = true;
  Input::Get().InjectKeyDown(KeyCode::I);
  s.world.Step(1.0f / 60.0f);
  Input::Get().InjectKeyUp(KeyCode::I);
  s.Seconds(0.6f);
  EXPECT_NEAR(X(body->door_r), 0.323f, 1e-4f);
  Input::Get().InjectKeyDown(KeyCode::U);
  s.world.Step(1.0f / 60.0f);
  Input::Get().InjectKeyUp(KeyCode::U);
  s.Seconds(0.6f);
  EXPECT_NEAR(X(body->door_r), body->closedLocalXRight(), 1e-4f);
  // The flag is static and outlives the fixture; left on, it would let the keys work in later
  // tests.
  DevSwitch::enabled = false;
}

TEST_F(BusDoorTest, AFlyingPassengerAlsoClosesTheDoorsWhereTheyStand) {
  const float closedR = X(body->door_r);
  MoveComponent* p = s.Walker(SkinType::Blue);
  // The reservation comes first; the flight then goes to the place it assigned.
  bus->AddPeopleToCar(p);
  bus->FlyToTarget(p, {});
  s.Seconds(2.6f);  // its flight crosses the AirWall too, which opens the doors on the way
  EXPECT_NEAR(X(body->door_r), closedR, 1e-4f);
  EXPECT_EQ(bus->SeatedCount(), 1);
}

// ---- multi-seat bus ----

TEST(MultiBusTest, FivePlacesOnFiveSeatPointsAndItLeavesAfterTheFifth) {
  SeatedScene s(10);
  auto* bus = s.Vehicle<MultiBusComponent>(SkinType::Green);
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->GetVehicleType(), VehicleType::BusMutil);
  EXPECT_EQ(bus->Capacity(), 5);
  // Must exist before anyone boards, because drive-off requests are counted from the lines it
  // captures.
  LogCapture log;
  std::vector<MoveComponent*> riders;
  for (int i = 0; i < 6; ++i) {
    // Six figures for five places, one unit apart from x = -2.5 to 2.5.
    riders.push_back(s.Walker(SkinType::Green, false, {static_cast<float>(i) - 2.5f, 0, 3.5f}));
    bus->AddPeopleToCar(riders.back());
  }
  EXPECT_EQ(bus->PeopleCount(), 5) << "the sixth finds no place";
  // The sixth holds no reservation, so it is dropped before the boarding loop.
  riders.pop_back();

  for (size_t i = 0; i < riders.size(); ++i) {
    bus->PeopleMoveToCar(riders[i], seated_test::kBoardingPoint, {});
    s.UntilSeated();
    // Each figure is seated before the next sets out, and the log keeps growing. An early request
    // would show as 1 before the last figure, a repeated one as 2 after it.
    EXPECT_EQ(SeatedScene::DriveOffRequests(log, "BusMutil"), i == 4 ? 1 : 0) << "after figure " << i + 1;
  }
  for (int seat = 0; seat < 5; ++seat) {
    EXPECT_NE(seated_test::SeatedFigureOn(bus->GetSeatPoint(seat)), nullptr) << seat;
    EXPECT_EQ(SeatedScene::MaterialName(bus->GetSeat(seat)), "seat taken") << seat;
  }
  EXPECT_TRUE(bus->IsPass());
}

// ---- special-seat bus ----

class SpecialBusTest : public ::testing::Test {
 protected:
  SeatedScene s{11};
  // The 2 is the number of wheelchair places among the three seats, so seats 0 and 1 are
  // wheelchair places and seat 2 is plain.
  SpecialBusComponent* bus = s.Vehicle<SpecialBusComponent>(SkinType::Red, 2);

  // Skips references whose board is gone, so the size is the number of boards that exist.
  std::vector<GameObject*> Boards() {
    std::vector<GameObject*> out;
    for (auto& b : bus->specialBoards)
      if (b) out.push_back(b.get());
    return out;
  }
  // Looks at the renderer's own enabled flag, not at whether its object is active; a null renderer
  // counts as not shown.
  bool Shown(Renderer* r) { return r && r->enabled(); }
};

TEST_F(SpecialBusTest, WheelchairPlacesAreTheFirstSeatsEachWithASignBoard) {
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->GetVehicleType(), VehicleType::BusSpecial);
  std::vector<GameObject*> boards = Boards();
  ASSERT_EQ(boards.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    GameObject* b = boards[static_cast<size_t>(i)];
    EXPECT_EQ(b->name(), "canjiren_paizi");
    EXPECT_TRUE(b->activeInHierarchy());
    // The board hangs beside the seat point under the same parent, so the local offsets below are
    // measured from that parent.
    EXPECT_EQ(b->transform().parent(), bus->GetSeatPoint(i)->parent());
    Vec3 p = b->transform().localPosition();
    EXPECT_NEAR(p.y, -0.277f, 1e-4f);
    EXPECT_NEAR(p.z, 0.2f, 1e-4f);
    EXPECT_NEAR(b->transform().localScale().x, 0.25f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(b->transform().localRotation(), Quat::Euler(0, -90, 0)), 0, 0.1f);
  }
  // Each index has a plain seat and a wheelchair in the same spot. Just one of the pair is
  // visible, and GetSeat must return that one: the wheelchair for 1, the plain seat for 2.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shown(bus->seatRenders[size_t(i)].get()), i >= 2);
    EXPECT_EQ(Shown(bus->wheelchairRenderers[size_t(i)].get()), i < 2);
    EXPECT_EQ(bus->GetSeat(i), i < 2 ? bus->wheelchairRenderers[size_t(i)].get() : bus->seatRenders[size_t(i)].get());
  }
}

TEST_F(SpecialBusTest, ASpecialPassengerTakesAWheelchairPlaceAndANormalOneTheFirstPlainSeat) {
  MoveComponent* normal = s.Walker(SkinType::Red, false, {-1, 0, 3.5f});
  MoveComponent* special = s.Walker(SkinType::Red, true, {1, 0, 3.5f});
  EXPECT_TRUE(bus->IsNeedSpecialPeople());
  EXPECT_TRUE(bus->IsNeedNomralPeople());
  // The normal passenger boards first and still has to pass over the free places 0 and 1 to reach
  // seat 2.
  s.Board(*bus, *normal);
  s.Board(*bus, *special);
  s.UntilSeated();
  EXPECT_NE(seated_test::SeatedFigureOn(bus->GetSeatPoint(2)), nullptr);
  GameObject* wheelchair = seated_test::SeatedFigureOn(bus->GetSeatPoint(0));
  ASSERT_NE(wheelchair, nullptr);
  EXPECT_TRUE(wheelchair->GetComponentInChildren<PlayerSkin>(true)->isSpecial);
  EXPECT_EQ(SeatedScene::MaterialName(bus->wheelchairRenderers[0].get()), "seat taken");
  EXPECT_EQ(SeatedScene::MaterialName(bus->seatRenders[2].get()), "seat taken");
  EXPECT_EQ(SeatedScene::MaterialName(bus->wheelchairRenderers[1].get()), "seat free");
}

TEST_F(SpecialBusTest, ThePooledBusPreparedWithoutPlacesDropsItsBoardsAndFreesWhatTheLastRideTook) {
  // The last ride: both wheelchair places and the plain seat taken.
  for (bool special : {true, true, false}) {
    MoveComponent* p = s.Walker(SkinType::Red, special);
    bus->AddPeopleToCar(p);
    bus->FlyToTarget(p, {});
  }
  s.Seconds(2.0f);
  ASSERT_EQ(bus->SeatedCount(), 3);
  // Copied because Init empties the bus's own list; the copies read false once their boards are
  // destroyed.
  std::vector<Ref<GameObject>> oldBoards = bus->specialBoards;
  // A plain seat under a wheelchair place keeps whatever it showed.
  bus->seatRenders[0]->SetSharedMaterial(s.skins->Seats()[1]);

  bus->Init(0);

  for (auto& b : oldBoards) EXPECT_FALSE(b) << "destroyed at once";
  EXPECT_TRUE(bus->specialBoards.empty());
  // The seats to free are those of the last ride, wheelchairs 0 and 1 and plain seat 2, so the old
  // count of 2 decides. Going by the new count of 0 would free plain seats 0 to 2 and leave both
  // wheelchairs taken.
  EXPECT_EQ(SeatedScene::MaterialName(bus->wheelchairRenderers[0].get()), "seat free");
  EXPECT_EQ(SeatedScene::MaterialName(bus->wheelchairRenderers[1].get()), "seat free");
  EXPECT_EQ(SeatedScene::MaterialName(bus->seatRenders[2].get()), "seat free");
  EXPECT_EQ(SeatedScene::MaterialName(bus->seatRenders[0].get()), "seat taken") << "not the previous ride's seat";
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown(bus->seatRenders[size_t(i)].get()));
    EXPECT_FALSE(Shown(bus->wheelchairRenderers[size_t(i)].get()));
    EXPECT_EQ(bus->GetSeat(i), bus->seatRenders[size_t(i)].get());
  }
}

TEST_F(SpecialBusTest, EverySeatAWheelchairPlace) {
  // The fixture already gave the bus two places, so this also checks that the old boards go: 3 in
  // all, not 5.
  bus->Init(3);
  EXPECT_EQ(Boards().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Shown(bus->seatRenders[size_t(i)].get()));
    EXPECT_TRUE(Shown(bus->wheelchairRenderers[size_t(i)].get()));
    EXPECT_EQ(bus->GetSeat(i), bus->wheelchairRenderers[size_t(i)].get());
  }
  EXPECT_FALSE(bus->IsNeedNomralPeople());
}

}  // namespace
