// The prop manager: each prop's effect, its counter, its label and when its
// HUD button turns off; the refusal of prop 1 with its floating tip.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "platform/platform_fixture.h"
#include "props/tromble_item_manager.h"
#include "props_scene.h"

namespace props_test {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The row starts with 5 seats and each add-seat or revive gives 2 more, but only add-seat uses
// count towards the limit. With a revive first, the seats go from 5 to 7, then 9 and 11, while the
// label still ends at 2 / 2.
TEST(PropManager, AddSeatUsesCountTowardsOneLimitAndTurnButtonZeroOff) {
  struct Case {
    const char* name;
    bool abTest;
    bool reviveFirst;
    std::vector<int> uses;       // prop ids used, in order
    std::vector<int> seats;      // seat count after each use
    std::vector<bool> buttonOn;  // button 0 after each use
    const char* label;           // counter of prop 0 at the end
  };
  const Case cases[] = {
      {"two uses", false, false, {0, 0}, {7, 9}, {true, false}, "2 / 2"},
      {"a revive, then two uses", false, true, {0, 0}, {9, 11}, {true, false}, "2 / 2"},
      {"A/B: one use", true, false, {0}, {7}, {false}, "1 / 1"},
      {"A/B: a revive, then one use", true, true, {0}, {9}, {false}, "1 / 1"},
      {"the extra-seats offer counts as an add-seat use", false, true, {5, 0}, {9, 11}, {true, false}, "2 / 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is static and sets the limit, 1 use with it and 2 without, so it is in place before
    // the scene is built and the level starts.
    GameManager::isAbTest = c.abTest;
    auto s = std::make_unique<PropsScene>();
    std::vector<int> announced;
    s->items->UpdateText.AddListener([&](int id, int, int) { announced.push_back(id); });
    s->StartLevel();
    const std::string start = c.abTest ? "0 / 1" : "0 / 2";
    for (int id = 0; id < 3; ++id) EXPECT_EQ(s->Label(id), start);
    if (c.reviveFirst) {
      s->row->hasRevived = true;  // the row sets it when it offers the revive
      s->game->UsePropTool(4);
      EXPECT_EQ(s->row->MaxGridCount, 7);
    }
    // Forgets what the level start and the revive announced, leaving just the uses under test.
    announced.clear();
    for (size_t i = 0; i < c.uses.size(); ++i) {
      // Stopping time before each use is what gives the time scale check below its meaning: the
      // use itself has to set it back to 1.
      s->world.time().SetTimeScale(0);  // the full row stops game time before its offer
      s->game->UsePropTool(c.uses[i]);
      EXPECT_EQ(s->row->MaxGridCount, c.seats[i]) << "use " << i;
      EXPECT_EQ(s->ButtonOn(0), c.buttonOn[i]) << "use " << i;
      EXPECT_EQ(s->TimeScale(), 1.0f);
      EXPECT_TRUE(s->BoardOpen());
    }
    EXPECT_EQ(s->items->AddGridCount, static_cast<int>(c.uses.size()));
    // The extra-seats offer shares prop 0's counter, so listeners hear id 0 for it and the label
    // of button 0 follows.
    EXPECT_EQ(announced, std::vector<int>(c.uses.size(), 0)) << "id 5 announces as id 0";
    EXPECT_EQ(s->Label(0), c.label);
    EXPECT_EQ(s->Label(1), start);
    // Ends the scene while the announced list is still alive, because the listener added above
    // holds a reference to it.
    s.reset();
  }
}

// The length of buttonOn is also the number of uses. The button stays on until the use that
// reaches the limit, so two uses give on, then off, and the single A/B use turns it off at once.
TEST(PropManager, DriveOffAndHitCarTurnTheirButtonOffAtTheirLimit) {
  struct Case {
    const char* name;
    int prop;
    bool abTest;
    std::vector<bool> buttonOn;
    const char* label;
  };
  const Case cases[] = {
      {"drive off twice", 1, false, {true, false}, "2 / 2"},
      {"drive off, A/B", 1, true, {false}, "1 / 1"},
      {"hit car twice", 2, false, {true, false}, "2 / 2"},
      {"hit car, A/B", 2, true, {false}, "1 / 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::isAbTest = c.abTest;
    auto s = std::make_unique<PropsScene>();
    s->Place(1, 0, SkinType::Red);  // someone the vehicle does not take, so the board is not done
    s->ParkCurrent(SkinType::Blue);
    s->StartLevel();
    for (size_t i = 0; i < c.buttonOn.size(); ++i) {
      s->game->UsePropTool(c.prop);
      EXPECT_EQ(s->ButtonOn(c.prop), c.buttonOn[i]) << "use " << i;
      s->Seconds(3.5f);  // the car's run, the board's pause
    }
    EXPECT_EQ(s->Label(c.prop), c.label);
    // The use is charged to its own prop only: the add-seat counter stays at zero and its button
    // stays on.
    EXPECT_EQ(s->Label(0), c.abTest ? "0 / 1" : "0 / 2");
    EXPECT_TRUE(s->ButtonOn(0));
    s.reset();
  }
}

class PropManagerTest : public ::testing::Test {
 protected:
  // The level start runs before each test body, so passengers and vehicles placed in a test join a
  // level already under way.
  PropManagerTest() { s.StartLevel(); }
  PropsScene s;
};

// The pause is measured in game time. Five seconds with the time scale at 0 add nothing to it;
// then 2.9 s are still too few, and 0.2 s more make 3.1 and open the board.
TEST_F(PropManagerTest, DriveOffClosesTheBoardForThreeSecondsOfGameTime) {
  s.ParkCurrent(SkinType::Blue);
  s.game->UsePropTool(1);
  EXPECT_FALSE(s.BoardOpen());
  s.world.time().SetTimeScale(0);
  s.Seconds(5);
  EXPECT_FALSE(s.BoardOpen()) << "the call waits while game time stands";
  s.world.time().SetTimeScale(1);
  s.Seconds(2.9f);
  EXPECT_FALSE(s.BoardOpen());
  s.Seconds(0.2f);
  EXPECT_TRUE(s.BoardOpen());
}

// The offer is opened while the blue bus is still current, but the video is answered once that bus
// is moving. The use is then owed and goes to the red bus when it arrives, instead of being lost
// on the one leaving.
TEST_F(PropManagerTest, ADriveOffWatchedWhileTheVehicleLeavesFillsTheNextOne) {
  platform_test::MakeFacade();  // its video answers at once
  s.queue->TrombleCreateBus(SkinType::Blue, 0);
  s.queue->TrombleCreateBus(SkinType::Red, 0);
  s.queue->Init(nullptr);
  vehicle_test::QueueVehicle* blue = s.Current();
  vehicle_test::QueueVehicle* red = s.Next();
  std::vector<MoveComponent*> reds;
  // These passengers are only placed, not tapped, so a reservation on the red bus can come from
  // nothing but the prop.
  for (int c = 0; c < 3; ++c) reds.push_back(s.Place(0, c, SkinType::Red));
  for (int c = 3; c < 6; ++c) s.PlaceAndTap(c, SkinType::Blue);  // the third fills the blue bus
  s.TapControl(*s.PropButton(1));
  ASSERT_EQ(s.OfferedProp(), 1);
  ASSERT_GT(vehicle_test::RunUntil(s.world, 3.0f, [&] { return blue->IsBusMoving; }), 0) << "the blue bus leaves";

  LogCapture log;
  s.TapPanel("Context/VideoBtn");
  EXPECT_TRUE(log.Contains("使用道具1"));
  EXPECT_TRUE(log.Contains("prop 1 goes to the next one"));
  EXPECT_EQ(s.OfferedProp(), -1);
  // The use is charged when the video is granted, before any vehicle has been filled.
  EXPECT_EQ(s.Label(1), "1 / 2");
  EXPECT_TRUE(s.BoardOpen()) << "nothing to fill yet";

  // The red bus coming to a stop is the moment the owed use is paid, and only then does the board
  // close.
  ASSERT_GT(vehicle_test::RunUntil(s.world, 2.0f, [&] { return !red->IsBusMoving; }), 0);
  EXPECT_TRUE(log.Contains("the owed prop 1 fills the vehicle that has arrived"));
  EXPECT_FALSE(s.BoardOpen());
  s.Seconds(0.1f);
  for (MoveComponent* p : reds) EXPECT_TRUE(red->HasReserved(*p));
  EXPECT_FALSE(s.items->busGoOwed);

  // A level start clears a use still owed.
  s.items->busGoOwed = true;
  s.StartLevel();
  EXPECT_FALSE(s.items->busGoOwed);
}

// Prop 4 adds its two seats, 5 to 7, without being counted. Prop 3 and the unlisted id 9 must
// neither announce a count nor turn a button off.
TEST_F(PropManagerTest, ReviveAndTheHelperPropChangeNoCounter) {
  std::vector<int> announced;
  s.items->UpdateText.AddListener([&](int id, int, int) { announced.push_back(id); });
  s.row->hasRevived = true;
  s.game->UsePropTool(4);
  s.game->UsePropTool(3);
  s.game->UsePropTool(9);
  EXPECT_EQ(s.row->MaxGridCount, 7);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(s.items->AddGridCount, 0);
  EXPECT_EQ(s.items->useItemCount, 0);
  for (int id = 0; id < 3; ++id) {
    EXPECT_EQ(s.Label(id), "0 / 2");
    EXPECT_TRUE(s.ButtonOn(id));
  }
}

// The refusal comes before the offer, so no panel opens and no use is charged. One passenger on
// the board is too few; a second one is enough.
TEST_F(PropManagerTest, DriveOffWithOnePassengerOnTheBoardFloatsTheTipAndOffersNothing) {
  s.Place(0, 0, SkinType::Red);
  s.ParkCurrent(SkinType::Blue);
  LogCapture log;
  s.TapControl(*s.PropButton(1));
  ASSERT_NE(s.tip, nullptr);
  EXPECT_EQ(s.tip->text->text(), "没有可以用于交换的人!");
  EXPECT_TRUE(log.Has(LogLevel::Info, "换位"));
  EXPECT_EQ(s.OfferedProp(), -1);
  EXPECT_EQ(s.items->useItemCount, 0);

  // With two passengers on the board the offer opens.
  s.Place(0, 1, SkinType::Red);
  s.TapControl(*s.PropButton(1));
  EXPECT_EQ(s.OfferedProp(), 1);
}

// No passenger has been placed, which is what refuses prop 1; the other ids do not depend on it.
TEST_F(PropManagerTest, OnlyTheDriveOffIsRefused) {
  for (int id : {0, 2, 3, 4, 5}) EXPECT_TRUE(s.items->CanShowItemTromble(id)) << id;
  EXPECT_FALSE(s.items->CanShowItemTromble(1));
}

TEST_F(PropManagerTest, AnOpenFullRowOfferIgnoresHudPropButtonsAndBoardTaps) {
  MoveComponent* waiting = s.Place(1, 3, SkinType::Red);
  s.world.time().SetTimeScale(0);
  GameUI::PropPanel::ShowPanel({GameUI::PropPanel::kReviveProp, true});
  s.TapOn(waiting);
  EXPECT_FALSE(waiting->HasGoAway) << "the offer lies over the board";
  s.TapControl(*s.PropButton(0));
  // Calls the click handler directly, so the refusal must also hold in the handler and not just
  // because the panel covers the button.
  s.hud->OnPropClick(2);
  EXPECT_EQ(s.OfferedProp(), GameUI::PropPanel::kReviveProp);
  EXPECT_EQ(s.TimeScale(), 0.0f);
  EXPECT_EQ(s.row->MaxGridCount, 5);
}

// With the static develop flag set, a click skips the offer: no panel is shown and the row goes
// straight from 5 to 7 seats.
TEST_F(PropManagerTest, InDevelopModeAButtonUsesItsPropAtOnce) {
  GameManager::IsDevelopMode = true;
  s.hud->OnPropClick(0);
  EXPECT_EQ(s.OfferedProp(), -1);
  EXPECT_EQ(s.row->MaxGridCount, 7);
}

TEST_F(PropManagerTest, ALabelCountsOnlyItsOwnPropAndHidesInDevelopMode) {
  GridInfo* one = s.PropButton(1)->Find("GridInfo")->GetComponent<GridInfo>();
  // The arguments are prop id, uses and limit. This label belongs to prop 1, so the updates for
  // ids 0 and 2 pass it by.
  one->UpdateCounterText(0, 2, 2);
  one->UpdateCounterText(2, 2, 2);
  EXPECT_EQ(s.Label(1), "0 / 2");
  one->UpdateCounterText(1, 1, 2);
  EXPECT_EQ(s.Label(1), "1 / 2");
  GameManager::IsDevelopMode = true;
  // In develop mode the update switches the text component off and leaves the old string, so the
  // label still reads 1 / 2 and not 2 / 2.
  one->UpdateCounterText(1, 2, 2);
  EXPECT_FALSE(one->text->enabled());
  EXPECT_EQ(s.Label(1), "1 / 2");
}

}  // namespace
}  // namespace props_test
