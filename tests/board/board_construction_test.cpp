/*
 * Checks how a board is built from its scene, reset for a new load and asked about positions.
 * MapInit turns the rows into a grid of nodes and a flat list of cells, empties them and seeds the
 * flood from the last row. The coordinate, outline and clearing tests then work on that grid.
 * Positions are stored as (row, column), while GridTran and CreatePeople take the column first, so
 * argument order matters throughout.
 */
#include <gtest/gtest.h>

#include "board/board_types.h"
#include "engine/assets/serialize.h"
#include "engine/physics/collider.h"
#include "test_board.h"

using namespace engine;
using board_test::TestBoard;

namespace {

TEST(MapInitTest, BuildsRowsOfNodesAndTheCellListInRowMajorOrder) {
  TestBoard b({"...", "...", "..."}, false);
  ASSERT_EQ(b.grid().size(), 3u);
  for (auto& row : b.grid()) EXPECT_EQ(row.size(), 3u);
  ASSERT_EQ(b.board->InterPoints.size(), 9u);
  // With three columns, list index i is row i / 3 and column i % 3: index 5 is cell (1,2).
  for (int i = 0; i < 9; ++i) {
    Brask::InterComponent* cell = b.board->InterPoints[static_cast<size_t>(i)].get();
    EXPECT_EQ(cell->MapPos, Vec2Int(i / 3, i % 3)) << i;
    EXPECT_EQ(cell, b.Cell(i / 3, i % 3)) << i;
    EXPECT_EQ(b.Node(i / 3, i % 3).mapPos, Vec2Int(i / 3, i % 3));
    EXPECT_EQ(b.Node(i / 3, i % 3).mark, 0);
  }
  // Rows count from 0, so the last of three has index 2.
  EXPECT_EQ(b.board->RowCount() - 1, 2);  // the exit row
  EXPECT_EQ(b.board->pathFinder.get(), b.finder);
  EXPECT_EQ(b.board->curLevelRoot.get(), &b.gameRoot->transform());
  EXPECT_EQ(b.board->mapManager.get(), b.mapManager);
}

TEST(MapInitTest, ACellWithoutBehaviourKeepsItsNodeButIsNotACell) {
  TestBoard b({".x.", "..."}, false);
  EXPECT_EQ(b.grid()[0].size(), 3u);
  // Six nodes but five cells: the bare one is left out of the list. From there on a list index no
  // longer equals row * columns + column, and index 1 is already cell (0,2).
  EXPECT_EQ(b.board->InterPoints.size(), 5u);
  EXPECT_EQ(b.board->InterPoints[1]->MapPos, Vec2Int(0, 2));
}

TEST(MapInitTest, WorldKeyIsTheCellPositionTimes100Truncated) {
  TestBoard b({"."}, false);
  // Moved after the board was built, so the key must come from a new MapInit. X gives 1.239 * 100
  // = 123.9, cut to 123, and Z gives -50; the height 0.7 plays no part.
  b.Node(0, 0).GridTransform->SetPosition({1.239f, 0.7f, -0.5f});
  b.board->MapInit(b.mapManager, LevelInfo{});
  EXPECT_EQ(b.Node(0, 0).worldPos, Vec2Int(123, -50));
}

TEST(MapInitTest, ResetsEveryCellAndStartsTheFloodAtTheExitRow) {
  // The board starts with a passenger, a door queue and an obstacle, so each kind of blocker has
  // something to clear.
  TestBoard b({"PD", "#."});
  engine::LogCapture log;
  b.board->MapInit(b.mapManager, LevelInfo{});
  for (auto& ref : b.board->InterPoints) {
    EXPECT_FALSE(ref->playerMoveComponent);
    EXPECT_FALSE(ref->isObstacle);
    EXPECT_FALSE(ref->IsTroop);
    EXPECT_EQ(ref->mark, 0);
  }
  EXPECT_EQ(b.Marks(), "00\n00\n");
  // The flood begins with the exit row only, from left to right; here that is row 1.
  ASSERT_EQ(b.flood()->list.size(), 2u);
  EXPECT_EQ(b.flood()->list[0]->mapPos, Vec2Int(1, 0));
  EXPECT_EQ(b.flood()->list[1]->mapPos, Vec2Int(1, 1));
  EXPECT_TRUE(log.Has(LogLevel::Info, "地图查找完成，共计2行 2列"));
}

TEST(MapInitTest, ARestartLeavesNothingOfTheEarlierLoad) {
  TestBoard b({"PP", "PP"});
  // An object that is no passenger: the reset must empty the whole level root, not just remove the
  // figures.
  GameObject::Create("Template", b.gameRoot);
  EXPECT_EQ(b.skins->SkinCount[SkinType::Blue], 4);
  b.board->MapInit(b.mapManager, LevelInfo{});
  EXPECT_EQ(b.gameRoot->childCount(), 0);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(b.At(r, c), nullptr);
  // The six colours keep their entries at zero; they are not erased from the map.
  ASSERT_EQ(b.skins->SkinCount.size(), 6u);
  for (auto& [colour, count] : b.skins->SkinCount) EXPECT_EQ(count, 0) << SkinTypeName(colour);
}

TEST(CoordinatesTest, FindObstaclesReturnsTheFirstBareCellOnLayer9AlongTheRay) {
  TestBoard b({"...", "...", "..."}, false);
  // Makes a cell visible to the ray: it needs a collider to be hit and a layer to be accepted or
  // passed over.
  auto solid = [&](int row, int col, int layer) {
    GameObject& g = b.Cell(row, col)->gameObject();
    g.AddComponent<BoxCollider>();
    g.SetLayer(layer);
  };
  solid(1, 0, 9);
  solid(1, 1, 0);   // another layer: the ray passes it
  solid(1, 2, 9);
  GameObject::Create("Child", &b.Cell(1, 2)->gameObject());
  const Vec3 left = b.Cell(1, 0)->transform().position();
  const Vec3 right = b.Cell(1, 2)->transform().position();
  const Vec3 beyondRight = right + Vec3{5, 0, 0};
  const Vec3 beyondLeft = left - Vec3{5, 0, 0};
  // All rays run along row 1. The first hit on layer 9 decides: if it has a child the answer is
  // none, and the search does not go on to the cell behind. The far start is 5 + 120 = 125 units
  // from the left cell, beyond the reach of 100.
  struct Case {
    Vec3 start, end;
    Brask::InterComponent* want;
  } cases[] = {
      {beyondRight, left, nullptr},                     // the first cell hit has a child
      {beyondLeft, right, b.Cell(1, 0)},                // the direction is not normalised: the end is no limit
      {beyondLeft - Vec3{120, 0, 0}, left, nullptr},    // 100 units do not reach
      {beyondLeft, beyondLeft - Vec3{1, 0, 0}, nullptr},  // pointing away
  };
  for (auto& c : cases) EXPECT_EQ(b.board->FindObstacles(c.start, c.end), c.want);
}

TEST(ColourCodeTest, CodesAndColoursConvertBothWays) {
  struct Case {
    // Codes 1 to 6 name the colours; a code outside that range falls back to Blue.
    int code;
    SkinType colour;
  } toColour[] = {{1, SkinType::Blue},   {2, SkinType::Yellow}, {3, SkinType::Red}, {4, SkinType::Green},
                  {5, SkinType::Purple}, {6, SkinType::Pink},   {7, SkinType::Blue}, {0, SkinType::Blue},
                  {-1, SkinType::Blue}};
  for (auto& c : toColour) EXPECT_EQ(Brask::MapComponent::NumToSkinType(c.code), c.colour) << c.code;

  // None also becomes 1, so converting it there and back gives Blue, not None.
  struct Back {
    SkinType colour;
    int code;
  } toCode[] = {{SkinType::Blue, 1},  {SkinType::Yellow, 2}, {SkinType::Red, 3}, {SkinType::Green, 4},
                {SkinType::Purple, 5}, {SkinType::Pink, 6},  {SkinType::None, 1}};
  for (auto& c : toCode) EXPECT_EQ(Brask::MapComponent::SkinTypeToNum(c.colour), c.code) << SkinTypeName(c.colour);
}

TEST(CoordinatesTest, GridTranAndCreatePeopleTakeTheColumnFirst) {
  // Six rows by three columns, so swapped arguments show up: column 2, row 5 exists, but column 5
  // does not.
  TestBoard b({"...", "...", "...", "...", "...", "..."});
  EXPECT_EQ(b.board->GetGridTran(2, 5), b.Cell(5, 2));
  EXPECT_EQ(b.board->GetGridTran(5, 2), nullptr);  // off the board: none, and a log line

  // Colour code 3, column 1, row 4. The passenger then stores the cell the other way round, as
  // (4,1).
  Transform* t = b.board->CreatePeople(3, 1, 4);
  ASSERT_NE(t, nullptr);
  auto* mc = t->GetComponent<MoveComponent>();
  EXPECT_EQ(t->parent(), b.Node(4, 1).GridTransform.get());
  EXPECT_EQ(mc->skinType, SkinType::Red);
  EXPECT_EQ(mc->MapPos, Vec2Int(4, 1));
  EXPECT_EQ(mc->MapPos_Old, Vec2Int(4, 1));
  EXPECT_TRUE(mc->IsCanOperable);
  EXPECT_EQ(t->gameObject().name(), "Player");
  EXPECT_EQ(b.skins->SkinCount[SkinType::Red], 1);
}

TEST(CoordinatesTest, NearestCellIsTheFirstOfEquallyNearCells) {
  TestBoard b({"...", "..."});  // cell (r, c) stands at world (c, 0, -r)
  struct Case {
    // At (2.2, 5, -0.9) the nearest column is 2 and the nearest row is 1. On a tie the cell
    // earlier in the list wins, so a later one must be strictly nearer to replace it.
    Vec3 at;
    Vec2Int cell;
  } cases[] = {
      {{0, 0, 0}, {0, 0}},      {{2.2f, 5, -0.9f}, {1, 2}},  // height does count, equally for all
      {{0.5f, 0, 0}, {0, 0}},   // halfway between (0,0) and (0,1): the earlier one
      {{1, 0, -0.5f}, {0, 1}},  // halfway between rows: the earlier row
      {{9, 0, -9}, {1, 2}},
  };
  for (auto& c : cases) {
    Brask::InterComponent* cell = b.board->GetNearestInterComponent(c.at, false, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->MapPos, c.cell) << c.at.x << "," << c.at.z;
  }
  b.Place(0, 0);
  // With the flag set, occupied cells are passed over. (0,1) and (1,0) are both one unit away, and
  // (0,1) comes first in the list.
  EXPECT_EQ(b.board->GetNearestInterComponent({0, 0, 0}, true, nullptr)->MapPos, Vec2Int(0, 1));

  MoveComponent* mc = b.Place(1, 0);
  // x 1.9 is nearest column 2 and z -0.2 nearest row 0. The passenger's earlier cell (1,0) does
  // not matter, and the current and old positions are both set.
  b.board->InitPos(mc, {1.9f, 0, -0.2f});
  EXPECT_EQ(mc->MapPos, Vec2Int(0, 2));
  EXPECT_EQ(mc->MapPos_Old, Vec2Int(0, 2));
}

TEST(CoordinatesTest, InitPosLeavesThePassengerAloneOnABoardWithoutCells) {
  TestBoard b({"x"});
  auto* mc = GameObject::Create("Player")->AddComponent<MoveComponent>();
  // A position no cell here could give, so any write by InitPos would show.
  mc->MapPos = {3, 4};
  b.board->InitPos(mc, {0, 0, 0});
  EXPECT_EQ(mc->MapPos, Vec2Int(3, 4));
  EXPECT_EQ(b.board->GetNearestInterComponent({0, 0, 0}, false, nullptr), nullptr);
}

TEST(CoordinatesTest, SetPosMovesOverTheCellKeepingHeight) {
  TestBoard b({"...", "..."});
  MoveComponent* mc = b.Place(0, 0);
  mc->transform().SetPosition({0, 2.5f, 0});
  // Cell (1,2) stands at x 2, z -1; only those two coordinates are taken from it.
  b.board->SetPos(mc, {1, 2});
  Vec3 p = mc->transform().position();
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 2.5f);
  EXPECT_FLOAT_EQ(p.z, -1);
}

TEST(OutlineTest, AReleasedPassengerIsOutlinedOnlyOnAReachedCellWithAFreeNeighbour) {
  // Two conditions must both hold: the cell's mark is not 0, and at least one neighbour above,
  // below or beside it is passable. Edge rows matter because a neighbour off the board has to
  // count as not free.
  struct Case {
    std::vector<std::string> board;
    Vec2Int at;
    int mark;
    bool outlined;
  } cases[] = {
      {{"...", ".P.", "..."}, {1, 1}, 0, false},  // not reached by the flood: no, however free around
      {{"...", ".P.", "..."}, {1, 1}, 1, true},
      {{"PPP", "PPP", "PPP"}, {1, 1}, 2, false},  // nothing free around
      {{"P.P", "PPP", "PPP"}, {1, 1}, 1, true},   // the row above
      {{"PPP", "PPP", "P.P"}, {1, 1}, 1, true},   // the row below
      {{"PPP", "DP#", "PPP"}, {1, 1}, 1, false},  // door queue and obstacle are not free
      {{"PPP", "P.P", "PPP"}, {2, 1}, 2, true},   // exit row: the row above
      {{"PPP", "PPP", ".PP"}, {2, 1}, 2, true},   // exit row: the side
      {{"PPP", "PPP", "PPP"}, {2, 1}, 2, false},  // exit row: there is no row below
  };
  for (auto& c : cases) {
    TestBoard b(c.board);
    // The mark is set by hand, so the case does not depend on a flood having run. In at, x is the
    // row and y the column.
    b.Node(c.at.x, c.at.y).mark = c.mark;
    EXPECT_EQ(b.board->IsCanShowOutline(c.at.x, c.at.y), c.outlined)
        << c.board[0] << "/" << c.board[1] << "/" << c.board[2] << " mark " << c.mark;
  }
}

TEST(ClearWallTest, ReturnsEveryPassengerAndEmptiesEveryCell) {
  TestBoard b({"P.", "PP"});
  MoveComponent* mc = b.At(1, 0);
  // State left over from play. A pooled passenger is used again, so it must not carry an old path
  // or flags into the next level.
  mc->CanMove = true;
  mc->HasGoAway = true;
  mc->MovePos = {{1, 0}};
  b.board->ClearWall();
  // Returning a passenger to the pool does not free its cell by itself, so ClearWall has to empty
  // the cells as well.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_TRUE(b.Cell(r, c)->IsCanPass());
  EXPECT_FALSE(mc->gameObject().activeSelf());
  EXPECT_FALSE(mc->CanMove);
  EXPECT_FALSE(mc->HasGoAway);
  EXPECT_EQ(mc->MapPos, Vec2Int(0, 0));
  EXPECT_TRUE(mc->MovePos.empty());
}

TEST(MapComponentTest, StartsWithTheGamesDefaults) {
  World world;
  // Added without any board around it, so these values come from the component itself and not from
  // MapInit.
  auto* map = GameObject::Create("Board")->AddComponent<Brask::MapComponent>();
  EXPECT_FLOAT_EQ(map->playerMoveDuration, 8);
  EXPECT_FLOAT_EQ(map->moveDuration, 0.25f);
  EXPECT_FLOAT_EQ(map->rotateDuration, 0.25f);
  EXPECT_TRUE(map->CanMovePlayer);
  EXPECT_FALSE(map->CanBeDrive);
  EXPECT_TRUE(map->FlyWaitList.empty());
  map->ResycleAllDoorsPeople();  // no doors: nothing to do
}

TEST(BoardTypesTest, RegistersTheBoardComponentsByClassName) {
  RegisterBoardTypes();
  // Registering a second time must do no harm: the names still have to be found afterwards.
  RegisterBoardTypes();
  for (const char* name : {"InterComponent", "GridComponent", "MapComponent", "PathFinder", "MapMoveFind",
                           "StandalonePathFinder", "TrombleMapManager", "TrombleLevelManager"})
    EXPECT_TRUE(IsComponentTypeRegistered(name)) << name;
}

}  // namespace
