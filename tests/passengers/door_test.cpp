// The plain door and the door contract: when a door releases, the walk onto
// the exit cell, the count label, the bookkeeping against the bus plan, the
// hand-out to the fill-bus prop, and the exit cell's reservation.
#include <gtest/gtest.h>

#include "board/level_item.h"
#include "board/level_map_data.h"
#include "engine/render/text_mesh.h"
#include "passengers/door_behaviour.h"
#include "passengers/door_scene.h"
#include "passengers/team_door_behaviour.h"

using namespace engine;
using door_test::DoorScene;
using door_test::kDt;
using door_test::Near;

namespace {

// A plain door behind the exit row: exit cell column 2, row 7 (world
// (2, 0, -7)); figures appear at (2, 0, -8.5), raised by 0.5.
struct PlainDoorScene : DoorScene {
  explicit PlainDoorScene(std::vector<int32_t> codes = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4}) {
    door = MakeDoor<DoorBehaviour>(2, 7, std::move(codes), {2, 0, -8.5f});
    door->offsetHeight = 0.5f;
    GameObject* create = GameObject::Create("CreatePos", &door->gameObject());
    door->createPos = &create->transform();
    GameObject* labelRoot = GameObject::Create("LabelRoot", &door->gameObject());
    labelRoot->transform().SetLocalPosition({0, 1.2f, 0});
    label = GameObject::Create("Label", labelRoot)->AddComponent<TextMesh>();
    label->text = "10";
    // Doors are created with their label in place.
    door->Awake();
    door->GameInit(board);
  }

  Brask::InterComponent* exitCell() const { return Cell(7, 2); }

  // Lets the released passenger arrive, then sends it away as a tap does.
  void ArriveAndLeave() {
    Frames(45);
    if (MoveComponent* f = exitCell()->playerMoveComponent.get()) {
      f->LeaveInterPoint();
      f->ResycleSelf();
    }
  }

  DoorBehaviour* door = nullptr;
  TextMesh* label = nullptr;
};

TEST(DoorReleaseTest, ReleasesOnlyWhilePlayHasStarted) {
  PlainDoorScene s;
  for (auto set : {&GameState::SetNone, &GameState::SetInit, &GameState::SetPass, &GameState::SetOver}) {
    set();
    s.Frames(5);
    EXPECT_EQ(s.door->people.size(), 10u) << static_cast<int>(GameState::CurrentState);
    EXPECT_FALSE(s.exitCell()->playerMoveComponent);
  }
  GameState::SetStart();
  s.Frames(1);
  EXPECT_EQ(s.door->people.size(), 9u);
  ASSERT_TRUE(s.exitCell()->playerMoveComponent);
  EXPECT_EQ(s.exitCell()->playerMoveComponent.get(), s.door->lastReleased());

  // The level is over: a freed exit cell stays empty.
  GameState::SetOver();
  s.ArriveAndLeave();
  s.Frames(5);
  EXPECT_EQ(s.door->people.size(), 9u);
  EXPECT_FALSE(s.exitCell()->playerMoveComponent);
}

TEST(DoorReleaseTest, WaitsUntilThePassengerOnTheExitCellHasLeft) {
  PlainDoorScene s;
  MoveComponent* standing = s.Stand(7, 2);
  GameState::SetStart();
  s.Frames(30);
  EXPECT_EQ(s.door->people.size(), 10u);
  EXPECT_EQ(s.exitCell()->playerMoveComponent.get(), standing);

  standing->LeaveInterPoint();
  s.Frames(1);
  EXPECT_EQ(s.door->people.size(), 9u);
  EXPECT_NE(s.exitCell()->playerMoveComponent.get(), standing);
  // One release at a time: the new passenger now holds the cell.
  s.Frames(30);
  EXPECT_EQ(s.door->people.size(), 9u);
}

TEST(DoorReleaseTest, WalksInUntappableThenTurnsAndStandsOnTheCell) {
  PlainDoorScene s;
  GameState::SetStart();
  s.Frames(1);
  MoveComponent* f = s.door->lastReleased();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->transform().parent(), &s.exitCell()->transform());
  EXPECT_EQ(f->interPoint(), s.exitCell());
  f->IsCanOperable = false;  // to see that the arrival sets it

  // From the create position raised by offsetHeight, leaning towards the cell.
  const Vec3 start{2, 0.5f, -8.5f};
  EXPECT_LT(Vec3::Distance(f->transform().position(), start), 0.2f);
  const Vec3 lean = (Vec3{2, 0, -7} - start).Normalized();
  EXPECT_TRUE(Near(door_test::Forward(f), lean, 1e-3f));
  EXPECT_FALSE(door_test::ColliderOn(f));
  EXPECT_EQ(f->animState, PlayerAnimState::Run);

  s.Frames(22);  // 0.38 s
  EXPECT_FALSE(door_test::ColliderOn(f)) << "no taps during the walk";
  EXPECT_FALSE(Near(f->transform().localPosition(), {}, 0.05f));

  s.Frames(10);  // past 0.5 s
  EXPECT_TRUE(Near(f->transform().localPosition(), {}));
  EXPECT_EQ(f->MapPos, Vec2Int(7, 2)) << "TP (2, 7) is row 7, column 2";
  EXPECT_EQ(f->MapPos_Old, Vec2Int(7, 2));
  EXPECT_EQ(f->animState, PlayerAnimState::Idle);
  EXPECT_TRUE(door_test::ColliderOn(f));
  EXPECT_TRUE(f->IsCanOperable);
  EXPECT_GT(Quat::Angle(f->transform().localRotation(), Quat::Euler(9, 90, 0)), 1.0f) << "still turning";

  s.Frames(13);  // the 0.2 s turn
  EXPECT_LT(Quat::Angle(f->transform().localRotation(), Quat::Euler(9, 90, 0)), 0.5f);
}

// Whether the arriving passenger is outlined follows the board's test.
TEST(DoorReleaseTest, ArrivalOutlinesOnlyWhenTheBoardLetsThePassengerLeave) {
  struct Case {
    const char* name;
    int32_t cellMark;
    bool neighboursTaken;
    bool outlined;
  };
  const Case cases[] = {
      {"cell not reached by the flood", MapNode::kUnvisited, false, false},
      {"open cell, a free neighbour", MapNode::kOpen, false, true},
      {"open cell, every neighbour taken", MapNode::kOpen, true, false},
  };
  for (const Case& c : cases) {
    PlainDoorScene s;
    s.board->Node({7, 2})->mark = c.cellMark;
    if (c.neighboursTaken) {
      s.Stand(6, 2);
      s.Stand(7, 1);
      s.Stand(7, 3);
    }
    GameState::SetStart();
    s.Frames(1);
    MoveComponent* f = s.door->lastReleased();
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_FALSE(f->CanMove) << c.name << ": not during the walk";
    s.Frames(40);
    EXPECT_EQ(f->CanMove, c.outlined) << c.name;
  }
}

TEST(DoorLabelTest, CountsDownFromTheTemplateTextAndTheLastReleaseOpensTheCell) {
  PlainDoorScene s;
  // The level root turns every door half round; the label still reads along +x.
  s.door->transform().SetRotation(Quat::Euler(0, 180, 0));
  s.door->InitTextUI();
  Transform* labelRoot = s.label->transform().parent();
  EXPECT_TRUE(Near(labelRoot->forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(labelRoot->up(), {0, 1, 0}));

  EXPECT_EQ(s.label->text, "10") << "the template's text until the first release";
  EXPECT_TRUE(s.exitCell()->IsTroop);
  GameState::SetStart();
  s.Frames(1);
  EXPECT_EQ(s.label->text, "9");
  for (int release = 2; release <= 10; ++release) {
    EXPECT_TRUE(s.exitCell()->IsTroop) << "before release " << release;
    s.ArriveAndLeave();
    s.Frames(1);
  }
  EXPECT_EQ(s.label->text, "0");
  EXPECT_TRUE(s.door->people.empty());
  EXPECT_FALSE(s.exitCell()->IsTroop);
}

// ---- bookkeeping ----

TEST(DoorBookkeepingTest, BeforeTheFinalCountTheFirstReleaseCountsNothingAndLaterOnesTheirCode) {
  PlainDoorScene s({2, 3, 4, 3, 5});
  GameState::SetStart();
  s.Frames(1);
  EXPECT_EQ(s.Counted(), 0) << "the head is counted with the queue cell";
  EXPECT_FALSE(s.door->_isFirst);

  s.ArriveAndLeave();
  s.Frames(1);
  EXPECT_EQ(s.Counted(), 1);
  EXPECT_EQ(s.data->arry[2], 1) << "colour code 3";

  // A hand-out before the final count counts its code too, wherever it stands.
  ASSERT_NE(s.door->GetFlyPeople(5), nullptr);
  EXPECT_EQ(s.Counted(), 2);
  EXPECT_EQ(s.data->arry[4], 1);
  EXPECT_EQ(s.door->mark, -1);
  EXPECT_EQ(s.door->people, (std::vector<int32_t>{4, 3}));
}

// The generator builds a level whose board runs out of buses, so the plan's
// final count takes the door's queue; from then on the door only lowers mark.
TEST(DoorBookkeepingTest, AfterTheFinalCountReleasesAndHandOutsOnlyLowerMark) {
  DoorScene s;
  auto* door = s.MakeDoor<DoorBehaviour>(2, 7, {}, {2, 0, -8.5f});
  door->peopleCount = 10;
  GameObject* root = GameObject::Create("Level");
  auto* item = root->AddComponent<LevelItem>();
  item->levelName = "InCode";
  item->levelMapData = std::make_shared<LevelMapData>();
  item->levelMapData->specialPoints = {{2, 7}};
  item->colorNums = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{21, 21, 21, 10, 0, 0});
  item->colorNum = std::make_shared<Orlen::ColorBag>(item->colorNums);
  item->baseDoorBehaviours = {door};
  ASSERT_TRUE(s.data->Init(*item, 0));
  ASSERT_EQ(door->people.size(), 10u);
  EXPECT_EQ(door->mark, -1);
  door->GameInit(s.board);

  // The board takes buses until the plan has counted everything.
  for (int guard = 0; guard < 100 && !s.data->_isReadListAll; ++guard) {
    s.data->GetBus();
    s.data->RemoveTopBus();
  }
  ASSERT_TRUE(s.data->_isReadListAll);
  EXPECT_EQ(door->mark, 10);
  const int counted = s.Counted();

  GameState::SetStart();
  s.Frames(1);
  EXPECT_EQ(door->people.size(), 9u);
  EXPECT_EQ(door->mark, 9);
  ASSERT_NE(door->GetFlyPeople(door->people[4]), nullptr);
  EXPECT_EQ(door->mark, 8);
  EXPECT_EQ(door->people.size(), 8u);
  EXPECT_EQ(s.Counted(), counted) << "nothing counted twice";
}

// ---- hand-out ----

TEST(DoorHandOutTest, TakesTheOccurrenceNearestTheHeadAndMakesItAtTheDoor) {
  PlainDoorScene s({3, 1, 3, 2});
  LogCapture log;
  MoveComponent* f = s.door->GetFlyPeople(3);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(log.Count("查找颜色3"), 1);
  EXPECT_EQ(f->skinType, SkinType::Red);
  EXPECT_EQ(s.door->people, (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(s.label->text, "3");
  // Under the exit cell at the create position, not linked, no walk.
  EXPECT_EQ(f->transform().parent(), &s.exitCell()->transform());
  EXPECT_TRUE(Near(f->transform().position(), {2, 0.5f, -8.5f}));
  EXPECT_FALSE(door_test::ColliderOn(f));
  EXPECT_FALSE(s.exitCell()->playerMoveComponent);
  EXPECT_EQ(f->interPoint(), nullptr);
  EXPECT_EQ(s.door->lastReleased(), nullptr);
  EXPECT_TRUE(s.exitCell()->IsTroop) << "passengers still queued";

  // A code that is not queued: nothing, and nothing changes.
  EXPECT_EQ(s.door->GetFlyPeople(6), nullptr);
  EXPECT_EQ(s.door->people, (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(s.label->text, "3");
}

TEST(DoorHandOutTest, TheBoardAsksTheDoorsInOrderAndTakesTheFirstFigure) {
  PlainDoorScene s({1, 1});
  auto* second = s.MakeDoor<DoorBehaviour>(5, 7, {4, 2}, {5, 0, -8.5f}, "Door2");
  second->GameInit(s.board);
  s.board->doors = {s.door, second};
  MoveComponent* f = s.board->GetFlyPeopleFromDoor(SkinType::Green);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->skinType, SkinType::Green);
  EXPECT_EQ(s.door->people.size(), 2u);
  EXPECT_EQ(second->people, (std::vector<int32_t>{2}));
  EXPECT_EQ(s.board->GetFlyPeopleFromDoor(SkinType::Pink), nullptr);
}

// ---- the exit cell's reservation ----

// Exit cell column 0, row 6; the passenger at row 5, column 0 can leave only
// through it (obstacles above and to its right).
struct BehindDoorScene : DoorScene {
  template <class T>
  explicit BehindDoorScene(std::vector<int32_t> codes, T*& door) {
    Obstacle(5, 1);
    Obstacle(4, 0);
    behind = Stand(5, 0);
    door = MakeDoor<T>(0, 6, std::move(codes), {-1, 0, -6});
    door->GameInit(board);
    MapMoveFind::Instance()->UpdateGridState();  // as the level start does
  }
  bool CellOpen() { return board->Node({6, 0})->IsCanPass(); }
  MoveComponent* behind = nullptr;
};

TEST(DoorExitCellTest, ADoorThatDrewNobodyLeavesItsCellOpen) {
  DoorBehaviour* plain = nullptr;
  BehindDoorScene s({}, plain);
  EXPECT_FALSE(s.Cell(6, 0)->IsTroop);
  EXPECT_TRUE(s.behind->CanMove) << "the flood passes through the open cell";
}

TEST(DoorExitCellTest, AHandOutOfTheLastPassengerOpensTheCellAndOutlinesThoseBehindIt) {
  {
    DoorBehaviour* plain = nullptr;
    BehindDoorScene s({4}, plain);
    EXPECT_FALSE(s.CellOpen());
    EXPECT_FALSE(s.behind->CanMove);
    ASSERT_NE(plain->GetFlyPeople(4), nullptr);
    EXPECT_TRUE(s.CellOpen());
    EXPECT_TRUE(s.behind->CanMove);
    EXPECT_TRUE(s.board->IsMovable(s.behind));
  }
  {
    TeamDoorBehaviour* queue = nullptr;
    BehindDoorScene s({4, 2}, queue);
    ASSERT_NE(queue->GetFlyPeople(4), nullptr);
    EXPECT_FALSE(s.CellOpen()) << "one still queued";
    ASSERT_NE(queue->GetFlyPeople(2), nullptr);
    EXPECT_TRUE(s.CellOpen());
    EXPECT_TRUE(s.behind->CanMove);
  }
}

TEST(DoorExitCellTest, TheLastReleaseOpensTheCellOnceItsPassengerHasLeft) {
  DoorBehaviour* plain = nullptr;
  BehindDoorScene s({4}, plain);
  GameState::SetStart();
  s.Frames(1);
  EXPECT_FALSE(s.Cell(6, 0)->IsTroop);
  s.Frames(40);
  MoveComponent* released = s.Cell(6, 0)->playerMoveComponent.get();
  ASSERT_NE(released, nullptr);
  // The tap: it leaves the cell and the flood runs.
  released->LeaveInterPoint();
  MapMoveFind::Instance()->UpdateGridState();
  EXPECT_TRUE(s.CellOpen());
  EXPECT_TRUE(s.behind->CanMove);
  s.Frames(5);
  EXPECT_FALSE(s.Cell(6, 0)->playerMoveComponent) << "an empty door releases nothing";
}

}  // namespace
