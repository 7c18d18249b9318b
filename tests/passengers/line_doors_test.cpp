// The doors that show their whole queue: the queue door's straight line
// along world -x and the bridge door's route over a ladder and a walkway
// panel; their releases, hand-outs and reset; and the doors of a level
// template read with their fields.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <utility>

#include "board/board_types.h"
#include "board/level_item.h"
#include "board/level_map_data.h"
#include "engine/assets/asset_path.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/assets/template.h"
#include "engine/tween/tween.h"
#include "passengers/door_behaviour.h"
#include "passengers/door_scene.h"
#include "passengers/game_res_loader.h"
#include "passengers/pass_bridge.h"
#include "passengers/team_door_behaviour.h"

using namespace engine;
using door_test::DoorScene;
using door_test::Forward;
using door_test::Near;

namespace {

// Codes 1 to 4 occur twice, which lets a test see that a hand-out by code takes the figure nearest
// the head.
const std::vector<int32_t> kTen{1, 2, 3, 4, 5, 6, 1, 2, 3, 4};

// A queue door turned a quarter round (the line must not follow it): exit
// cell column 5, row 7 (world (5, 0, -7)); its create point ends up at world
// (5.5, 0, -9), slots raised by 0.25.
struct QueueDoorScene : DoorScene {
  // The create point and height must be set before GameInit, which builds the line from them. The
  // point's local offset of 0.5 along z becomes 0.5 along world x after the quarter turn, hence
  // 5.5.
  explicit QueueDoorScene(std::vector<int32_t> codes = kTen) {
    door = MakeDoor<TeamDoorBehaviour>(5, 7, std::move(codes), {5, 0, -9});
    door->transform().SetRotation(Quat::Euler(0, 90, 0));
    door->offsetHeight = 0.25f;
    GameObject* point = GameObject::Create("CreatePoint", &door->gameObject());
    point->transform().SetLocalPosition({0, 0, 0.5f});
    door->createPoint = &point->transform();
    door->GameInit(board);
  }
  // Neighbours stand one unit apart, so slot 0 is at x 5.5 and slot 9 at x -3.5.
  Vec3 Slot(int i) const { return Vec3{5.5f - static_cast<float>(i), 0.25f, -9}; }
  // The index is the current place in the queue and shifts when someone leaves. Keep the pointer
  // to follow one figure across a release.
  MoveComponent* Figure(size_t i) const { return door->moveComponents[i].get(); }

  TeamDoorBehaviour* door = nullptr;
};

TEST(QueueDoorTest, StandsTheQueueInALineAlongWorldMinusX) {
  QueueDoorScene s;
  ASSERT_EQ(s.door->moveComponents.size(), 10u);
  EXPECT_TRUE(s.Cell(7, 5)->IsTroop);
  for (size_t i = 0; i < 10; ++i) {
    MoveComponent* f = s.Figure(i);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->transform().parent(), &s.door->transform());
    EXPECT_FALSE(door_test::ColliderOn(f)) << "taps pass through the line";
    EXPECT_EQ(f->skinType, Brask::MapComponent::NumToSkinType(kTen[i])) << i;
  }
  // The walk to the slots lasts half a second, 30 frames; three more leave room for the last frame
  // to settle.
  s.Frames(33);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Near(s.Figure(static_cast<size_t>(i))->transform().position(), s.Slot(i))) << i;
    EXPECT_EQ(s.Figure(static_cast<size_t>(i))->animState, PlayerAnimState::Idle) << i;
  }
  // Ten figures have nine gaps of one unit between them.
  EXPECT_NEAR(Vec3::Distance(s.Figure(0)->transform().position(), s.Figure(9)->transform().position()), 9, 1e-3f);
  EXPECT_TRUE(Near(Forward(s.Figure(0)), {0, 0, 1})) << "the head faces world +z";
}

TEST(QueueDoorTest, AReleaseSendsTheHeadInAndTheLineStepsUpInHalfASecond) {
  QueueDoorScene s;
  s.Frames(33);
  // Both pointers are taken before the release, because afterwards index 0 already belongs to the
  // second figure.
  MoveComponent* head = s.Figure(0);
  MoveComponent* second = s.Figure(1);
  GameState::SetStart();
  s.Frames(1);
  ASSERT_EQ(s.door->moveComponents.size(), 9u);
  EXPECT_EQ(s.Figure(0), second);
  // The cell is taken in the very frame of the release, long before the figure gets there, so
  // nobody else can be sent to it meanwhile.
  EXPECT_EQ(s.Cell(7, 5)->playerMoveComponent.get(), head);
  EXPECT_EQ(head->transform().parent(), &s.Cell(7, 5)->transform());
  // Towards the cell on the ground plane, from where it stood.
  Vec3 flat = Vec3{5, 0, -7} - s.Slot(0);
  // Dropping the height keeps the figure upright. The direction from (5.5, 0.25, -9) to (5, 0, -7)
  // becomes (-0.5, 0, 2), about (-0.24, 0, 0.97) when normalised.
  flat.y = 0;
  EXPECT_TRUE(Near(Forward(head), flat.Normalized()));
  // A walking figure can't be tapped; its collider comes back only once it stands on the cell.
  EXPECT_FALSE(door_test::ColliderOn(head));

  // The rest step up together: the new head faces +z, the others the one ahead.
  EXPECT_EQ(second->animState, PlayerAnimState::Run);
  EXPECT_TRUE(Near(Forward(second), {0, 0, 1}));
  for (size_t i = 1; i < 9; ++i) EXPECT_TRUE(Near(Forward(s.Figure(i)), {1, 0, 0})) << i;
  s.Frames(14);  // about a quarter second
  // Halfway through, the figure must lie clearly between x 4.5 and 5.5. That tells a gradual step
  // from a jump at either end.
  const float x = second->transform().position().x;
  EXPECT_GT(x, s.Slot(1).x + 0.1f);
  EXPECT_LT(x, s.Slot(0).x - 0.1f);

  // With the 1 and 14 frames before, this makes 33 since the release, enough for the half-second
  // step.
  s.Frames(18);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(Near(s.Figure(static_cast<size_t>(i))->transform().position(), s.Slot(i))) << i;
    EXPECT_EQ(s.Figure(static_cast<size_t>(i))->animState, PlayerAnimState::Idle) << i;
  }
  EXPECT_TRUE(Near(head->transform().localPosition(), {}));
  // Map positions are written row first, then column, and old and new agree once the figure has
  // arrived.
  EXPECT_EQ(head->MapPos, Vec2Int(7, 5));
  EXPECT_EQ(head->MapPos_Old, Vec2Int(7, 5));
  EXPECT_TRUE(door_test::ColliderOn(head));
  EXPECT_EQ(head->animState, PlayerAnimState::Idle);
  s.Frames(13);
  // The final turn is checked 13 frames after the arrival check, and by angle, which leaves half a
  // degree of room.
  EXPECT_LT(Quat::Angle(head->transform().localRotation(), Quat::Euler(9, 90, 0)), 0.5f);

  // The next one waits for the cell.
  s.Frames(60);
  // The released figure still occupies the cell, so the door holds back the other nine even though
  // the game is running.
  EXPECT_EQ(s.door->people.size(), 9u);
}

TEST(QueueDoorTest, AHandOutFromTheMiddleLeavesAGapUntilTheNextRelease) {
  QueueDoorScene s;
  s.Frames(33);
  MoveComponent* third = s.Figure(2);
  MoveComponent* fourth = s.Figure(3);
  // The argument is a figure code and not an index. Code 3 sits at places 2 and 8, and the earlier
  // one is taken.
  MoveComponent* taken = s.door->GetFlyPeople(3);
  EXPECT_EQ(taken, third) << "the first figure of code 3";
  EXPECT_EQ(taken->transform().parent(), &s.door->transform());
  EXPECT_FALSE(door_test::ColliderOn(taken));
  // Codes and figures are removed together, so both lists keep the same length and order.
  EXPECT_EQ(s.door->people, (std::vector<int32_t>{1, 2, 4, 5, 6, 1, 2, 3, 4}));
  ASSERT_EQ(s.door->moveComponents.size(), 9u);
  EXPECT_EQ(s.Figure(2), fourth);

  // Longer than a half-second step, so any closing up would be visible by now.
  s.Frames(40);
  EXPECT_TRUE(Near(fourth->transform().position(), s.Slot(3))) << "the gap stays";
  EXPECT_TRUE(Near(taken->transform().position(), s.Slot(2))) << "the taken figure is the prop's to move";

  GameState::SetStart();
  s.Frames(33);
  // The line is laid out by index. Figure four became index 2 through the hand-out and index 1
  // through the release, so it covers two slots at once, from x 2.5 to 4.5.
  EXPECT_TRUE(Near(fourth->transform().position(), s.Slot(1)));
}

TEST(QueueDoorTest, AFigureAlreadyOnItsSlotKeepsItsStateAndFacing) {
  QueueDoorScene s;
  s.Frames(33);
  MoveComponent* f = s.Figure(4);
  // Sitting and a 30 degree turn are states the line wouldn't give a figure itself, so any
  // interference by the next call would show.
  f->Sit();
  f->transform().SetRotation(Quat::Euler(0, 30, 0));
  const Quat turned = f->transform().rotation();
  s.door->SorfTroop();
  EXPECT_EQ(f->animState, PlayerAnimState::Sit);
  EXPECT_LT(Quat::Angle(f->transform().rotation(), turned), 0.2f);
  // Not even a tween of zero length may be started, as it could still touch the figure later.
  EXPECT_FALSE(World::Get().GetService<Tweens>().IsTweening(&f->transform()));
}

// ---- bridge door ----

// A bridge door at world (3, 0, -10) with the route of the level templates:
// ladder points rising towards the board, then a panel running world +x.
struct BridgeScene : DoorScene {
  // The route must be complete before GameInit lays out the queue. In world space the default
  // ladder points are (3, 0.3, -9.4), (3, 0.6, -8.8) and (3, 0.9, -8.2), and the panel runs from x
  // 3 to x 6 at z -7.6.
  explicit BridgeScene(std::vector<int32_t> codes = kTen, int ladderPoints = 3) {
    door = MakeDoor<PassBridge>(3, 7, std::move(codes), {3, 0, -10});
    GameObject* route = GameObject::Create("Route", &door->gameObject());
    group = route->AddComponent<PostionGroup>();
    for (int i = 0; i < ladderPoints; ++i) {
      GameObject* p = GameObject::Create("Ladder_" + std::to_string(i), route);
      p->transform().SetLocalPosition({0, 0.3f * static_cast<float>(i + 1), 0.6f * static_cast<float>(i + 1)});
      group->ladderPoints.emplace_back(&p->transform());
    }
    GameObject* start = GameObject::Create("PanelStart", route);
    start->transform().SetLocalPosition({0, 1, 2.4f});
    GameObject* end = GameObject::Create("PanelEnd", route);
    end->transform().SetLocalPosition({3, 1.5f, 2.4f});  // higher: slots keep the start's height
    group->panelStartPoint = &start->transform();
    group->panelEndPoint = &end->transform();
    door->postionGroup = group;
    door->GameInit(board);
  }
  Vec3 Ladder(int i) const { return group->ladderPoints[static_cast<size_t>(i)]->position(); }
  // Panel slots are a tenth of the panel's three units apart and counted from its start, so the
  // ladder figures have to be subtracted from a queue index first.
  Vec3 Panel(int k) const { return Vec3{3 + 0.3f * static_cast<float>(k), 1, -7.6f}; }
  MoveComponent* Figure(size_t i) const { return door->moveComponents[i].get(); }

  PassBridge* door = nullptr;
  PostionGroup* group = nullptr;
};

TEST(BridgeDoorTest, StandsTheQueueOnTheLadderPointsThenAlongThePanel) {
  struct Case {
    int ladderPoints;
    int figures;
  };
  // The first case fills three ladder points and puts seven figures on the panel. The second has
  // no ladder and two figures more than the panel's first ten slots hold.
  for (Case c : {Case{3, 10}, Case{0, 12}}) {
    // Only places matter here, so one code serves for all figures.
    std::vector<int32_t> codes(static_cast<size_t>(c.figures), 2);
    BridgeScene s(codes, c.ladderPoints);
    // The direction points from the panel's end to its start, and the height difference of 0.5 is
    // left out of it.
    EXPECT_TRUE(Near(s.group->GetDir(), {-3, 0, 0}));
    // The create position, by contrast, is the end point itself with its full height.
    EXPECT_TRUE(Near(s.door->GetCreatePos(), {6, 1.5f, -7.6f}));
    // Facing is read after two frames, while the figures are still on their way.
    s.Frames(2);
    for (int i = 0; i < c.figures; ++i) {
      MoveComponent* f = s.Figure(static_cast<size_t>(i));
      EXPECT_TRUE(Near(Forward(f), {-1, 0, 0})) << "every mover faces along the panel to its start, " << i;
      EXPECT_FALSE(door_test::ColliderOn(f));
    }
    s.Frames(32);
    for (int i = 0; i < c.figures; ++i) {
      // With three ladder points, index 2 is the last on the ladder and index 3 is panel slot 0.
      const Vec3 slot = i < c.ladderPoints ? s.Ladder(i) : s.Panel(i - c.ladderPoints);
      EXPECT_TRUE(Near(s.Figure(static_cast<size_t>(i))->transform().position(), slot))
          << c.ladderPoints << " ladder points, figure " << i;
    }
    if (c.ladderPoints == 0) {
      EXPECT_TRUE(Near(s.Figure(0)->transform().position(), s.group->panelStartPoint->position()));
      // Slot 10 reaches the end point's x and z, at the start's height; 11 is beyond.
      EXPECT_TRUE(Near(s.Figure(10)->transform().position(), {6, 1, -7.6f}));
      // Slots aren't clamped to the panel's end: slot 11 lies at 3 + 11 * 0.3 = 6.3.
      EXPECT_GT(s.Figure(11)->transform().position().x, 6.1f);
    }
  }
}

TEST(BridgeDoorTest, AfterAReleaseEveryFigureMovesUpOneSlotOfTheRoute) {
  BridgeScene s;
  s.Frames(33);
  MoveComponent* head = s.Figure(0);
  MoveComponent* fromLadder1 = s.Figure(1);
  // Index 3 is the first figure behind the ladder, so this one has to cross from the panel to the
  // last ladder point.
  MoveComponent* firstOnPanel = s.Figure(3);
  GameState::SetStart();
  s.Frames(1);
  EXPECT_EQ(s.Cell(7, 3)->playerMoveComponent.get(), head);
  // The facing comes from the panel even for a figure on the ladder, whose own step runs along z.
  EXPECT_TRUE(Near(Forward(fromLadder1), {-1, 0, 0}));
  s.Frames(33);
  EXPECT_TRUE(Near(fromLadder1->transform().position(), s.Ladder(0)));
  EXPECT_TRUE(Near(firstOnPanel->transform().position(), s.Ladder(2)));
  EXPECT_TRUE(Near(head->transform().localPosition(), {}));
  EXPECT_EQ(head->MapPos, Vec2Int(7, 3));
  EXPECT_TRUE(door_test::ColliderOn(head));

  // A hand-out takes the line's figure, as the queue door's does.
  MoveComponent* second = s.Figure(1);
  // The expected figure is fetched beforehand, because the call removes it from the list. After
  // the release the codes begin 2, 3, 4, so the code at place 1 has no earlier match.
  EXPECT_EQ(s.door->GetFlyPeople(s.door->people[1]), second);
  EXPECT_EQ(s.door->moveComponents.size(), 8u);
}

TEST(BridgeDoorTest, ResetReturnsEveryWaitingFigureToThePool) {
  BridgeScene s;
  s.Frames(33);
  // Counted as a difference, so the check doesn't depend on how many figures the pool held
  // already.
  const int pooled = s.pool->PeopleCount(false);
  s.door->ResycleAllPeople();
  EXPECT_EQ(s.pool->PeopleCount(false), pooled + 10);
  EXPECT_TRUE(s.door->gameObject().GetComponentsInChildren<MoveComponent>(true).empty()) << "none left under the door";
  // A cleared door releases nobody.
  GameState::SetStart();
  // The cell is free and the game is running, so only the empty queue keeps the door from
  // releasing.
  s.Frames(5);
  EXPECT_FALSE(s.Cell(7, 3)->playerMoveComponent);
}

// ---- level templates ----

TEST(DoorTemplateTest, ALevelTemplateGivesEachDoorKindItsFields) {
  DoorScene s;
  RegisterBoardTypes();  // the level item at the template's root
  // Capturing starts before the load, so a component type missing from the registry would be
  // noticed in the log.
  LogCapture log;
  std::shared_ptr<Template> tmpl = GameResLoader::LoadLevelItem("Lv2_1");
  ASSERT_TRUE(tmpl);
  GameObject* level = Instantiate(*tmpl);
  ASSERT_NE(level, nullptr);
  level->SetActive(true);
  EXPECT_EQ(log.Count("not registered"), 0);

  GameObject* interactions = level->Find("Interactions");
  ASSERT_NE(interactions, nullptr);
  auto doors = interactions->GetComponentsInChildren<BaseDoorBehaviour>();
  // Fatal on purpose, as the checks below pick doors by fixed index.
  ASSERT_EQ(doors.size(), 6u);

  auto* queue = dynamic_cast<TeamDoorBehaviour*>(doors[1]);
  ASSERT_NE(queue, nullptr);
  EXPECT_EQ(queue->peopleCount, 13);
  EXPECT_EQ(queue->TP, Vec2Int(7, 0));
  ASSERT_TRUE(queue->createPoint);
  EXPECT_EQ(queue->createPoint->gameObject().name(), "CreatePoint");
  // The template brings its own step, 0.39 along plus x, where the scene above uses one unit along
  // minus x.
  EXPECT_TRUE(Near(queue->lineStep, {0.39f, 0, 0})) << "the line runs along the board's near edge";

  auto* plain = dynamic_cast<DoorBehaviour*>(doors[2]);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->TP, Vec2Int(0, 3));
  ASSERT_TRUE(plain->createPos);
  EXPECT_EQ(plain->createPos->gameObject().name(), "CreatePos");
  ASSERT_NE(plain->label(), nullptr);
  EXPECT_EQ(plain->label()->text, "13");

  auto* bridge = dynamic_cast<PassBridge*>(doors[4]);
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->TP, Vec2Int(3, 4));
  ASSERT_TRUE(bridge->postionGroup);
  EXPECT_EQ(bridge->postionGroup->ladderPoints.size(), 3u);
  // References between objects are resolved on instantiation; a size check alone would accept
  // three empty ones.
  for (auto& p : bridge->postionGroup->ladderPoints) EXPECT_TRUE(p);
  EXPECT_TRUE(bridge->postionGroup->panelStartPoint);
  EXPECT_TRUE(bridge->postionGroup->panelEndPoint);
  EXPECT_FLOAT_EQ(bridge->postionGroup->interval, 0.1f);
}

}  // namespace

// Every waiting figure of a level's queue doors stands clear of the cells
// passengers use and of the other doors, with the level placed as the game
// places it; every waiting figure of any door stands on screen, above the
// prop buttons, in the stations' camera. (Bridge routes are raised walkways
// and may pass over the board.)
TEST(DoorTemplateTest, NoLevelStandsAQueueDoorLineOnAWalkableCellOrOnAnotherDoor) {
  constexpr float kQueueRoom = 0.38f;
  DoorScene s;
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform().SetPosition({0, 20, -8});
  eye->transform().SetRotation(Quat::Euler(60, 0, 0));
  Camera* camera = eye->AddComponent<Camera>();
  auto onScreen = [&](Vec3 p, const std::string& what) {
    const Vec3 at = camera->WorldToScreenPoint(p);
    // A positive z means in front of the camera. Without that test, a point behind it could still
    // project into the picture. Screen y grows upwards, so the lower 280 pixels are excluded.
    EXPECT_TRUE(at.z > 0 && at.x > 0 && at.x < 1080 && at.y > 280 && at.y < 1920)
        << what << " stands off screen at (" << at.x << ", " << at.y << ")";
  };
  RegisterBoardTypes();
  // One known level is looked up just to find the folder. The loop then takes each JSON file in
  // it, so a newly added level is checked without touching this test.
  auto any = FindAssetFile("Level/Lv2_1", {".json"});
  ASSERT_TRUE(any);
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(any->parent_path())) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++levels;
    GameObject* root = GameObject::Create("LevelRoot");
    // With the half turn, a cell at local (column, 0, -row) lands at (3.5 - column, 0, row - 3.5).
    // Row 7, column 0 becomes (3.5, 0, 3.5). The cell formula further down relies on this
    // placement and must change with it.
    root->transform().SetPosition({3.5f, 0, -3.5f});
    root->transform().SetRotation(Quat::Euler(0, 180, 0));
    std::shared_ptr<Template> tmpl = GameResLoader::LoadLevelItem(name);
    ASSERT_TRUE(tmpl);
    GameObject* level = Instantiate(*tmpl, root);
    level->SetActive(true);
    auto doors = level->GetComponentsInChildren<BaseDoorBehaviour>();
    LevelItem* item = level->GetComponent<LevelItem>();
    ASSERT_TRUE(item && item->Init());
    std::set<std::pair<int, int>> obstacles;  // (row, column)
    // Obstacle points hold the column in x and the row in y, so they are swapped to match the
    // (row, column) lookup.
    for (Vec2Int p : item->levelMapData->obstaclePoints) obstacles.insert({p.y, p.x});

    auto clearOf = [&](Vec3 p, BaseDoorBehaviour* own, const std::string& what) {
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
          // Passengers don't walk on obstacle cells, so a line may stand there.
          if (obstacles.count({r, c})) continue;
          const Vec3 cell{3.5f - static_cast<float>(c), 0, static_cast<float>(r) - 3.5f};
          // A cell is a square of one unit around its centre. Height is ignored, and a figure
          // exactly on the edge, 0.5 away, still passes.
          EXPECT_FALSE(std::fabs(p.x - cell.x) < 0.5f && std::fabs(p.z - cell.z) < 0.5f)
              << what << " stands on row " << r << ", column " << c;
        }
      for (BaseDoorBehaviour* other : doors) {
        // A line begins close to its own door, so that door isn't counted as an obstruction.
        if (other == own) continue;
        const Vec3 o = other->transform().position();
        EXPECT_FALSE(std::fabs(p.x - o.x) < 0.5f && std::fabs(p.z - o.z) < 0.5f)
            << what << " stands on " << other->gameObject().name();
      }
    };
    for (BaseDoorBehaviour* door : doors) {
      const std::string who = door->gameObject().name();
      if (auto* queue = dynamic_cast<TeamDoorBehaviour*>(door)) {
        // A figure's width between neighbours: closer, they stand in each other.
        EXPECT_GE(queue->lineStep.Length(), kQueueRoom) << who << "'s figures touch";
        // Places come from SlotOf and the template's people count, so no figures have to walk into
        // position first.
        for (int i = 0; i < door->peopleCount; ++i) {
          clearOf(queue->SlotOf(i), door, who + " figure " + std::to_string(i));
          onScreen(queue->SlotOf(i), who + " figure " + std::to_string(i));
        }
      }
      if (auto* bridge = dynamic_cast<PassBridge*>(door)) {
        ASSERT_TRUE(bridge->postionGroup);
        // The direction is the same for the whole route, so it is read once and handed to each
        // slot calculation.
        const Vec3 dir = bridge->postionGroup->GetDir();
        for (int i = 0; i < door->peopleCount; ++i)
          onScreen(bridge->SlotOf(i, dir), who + " figure " + std::to_string(i));
      }
    }
    // The level is removed and a frame run before the next one loads, so that levels don't pile up
    // in the one world.
    Destroy(root);
    s.Frames(1);
  }
  // Guards against a loop that quietly finds too few files. Adding or removing a level means
  // changing this number.
  EXPECT_EQ(levels, 13);
}
