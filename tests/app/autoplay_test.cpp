// The headless autoplay: its options, its choices on a small board (through
// the input path and the camera's ray, as the board's own tap test reads
// them), its answers on the game's real dialogs, its result lines and its
// stuck bound.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/options.h"
#include "app/pixels.h"
#include "board/inter_component.h"
#include "collection/achievement_cup_record.h"
#include "collection/city_map_canvas.h"
#include "collection/tromble_achievements_canvas.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/tromble_scene_loader.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"
#include "screens/boss_challenge_canvas_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_pass_canvas_panel.h"
#include "screens/screen_links.h"
#include "screens/screens_fixture.h"
#include "support/temp_folder.h"
#include "support/ui_builders.h"
#include "vehicles/test_vehicle.h"
#include "vehicles/tromble_bus_manager.h"

using namespace engine;

namespace {

// The loops in this file step the world by this much, so their frame limits read as time: 300
// frames are five seconds and 45 are three quarters of one.
constexpr float kDt = 1.0f / 60.0f;

// ---- options ----

struct ParseCase {
  // Holds the flags without the program name, which the loop puts in front of them.
  std::vector<const char*> args;
  bool ok;
  // These and the two fields after them are compared for accepted command lines alone; a refused
  // row is checked for its error text instead.
  int levels, level;
  uint64_t seed;
  const char* mode;
};

TEST(AutoplayOptions, ParsesTheAutoplayFlagsAndRefusesBadValues) {
  const ParseCase cases[] = {
      {{"--headless", "--autoplay"}, true, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--levels", "3", "--seed", "42", "--level", "6", "--mode", "BusFour"},
       true, 3, 6, 42, "BusFour"},
      {{"--autoplay"}, false, 1, 0, 0, ""},  // the autoplay runs headless
      {{"--headless", "--autoplay", "--mode", "Busfour"}, false, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--levels", "0"}, false, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--level", "x"}, false, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--seed", "-1"}, false, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--seed"}, false, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--offers", "take"}, true, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--offers", "decline"}, true, 1, 0, 0, ""},
      {{"--headless", "--autoplay", "--offers", "all"}, false, 1, 0, 0, ""},
  };
  for (const ParseCase& c : cases) {
    // ParseOptions gets the whole argument vector as main would, so slot 0 has to hold a program
    // name and the count includes it. The casts are there because argv is made of non-const
    // pointers.
    std::vector<char*> argv{const_cast<char*>("colourbus")};
    std::string joined;
    for (const char* a : c.args) {
      argv.push_back(const_cast<char*>(a));
      joined += std::string(a) + " ";
    }
    SCOPED_TRACE(joined);
    // A new Options for each case lets the rows show defaults: with no other flags, levels is 1,
    // level and seed are 0 and mode is empty.
    app::Options o;
    std::string error;
    // This is fatal on a mismatch, because the checks below make sense only once the verdict on
    // the flags is the expected one.
    ASSERT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, c.levels);
    EXPECT_EQ(o.level, c.level);
    EXPECT_EQ(o.seed, c.seed);
    EXPECT_EQ(o.mode, c.mode);
  }
}

// The format is a contract: the tests of the executable match its standard output against regular
// expressions of this shape.
TEST(AutoplayOptions, ResultLineNamesLevelModeVerdictTapsAndFrames) {
  EXPECT_EQ(app::ResultLine({3, "Normal", app::Outcome::Win, 27, 4210}), "level 3 Normal win taps=27 frames=4210");
  EXPECT_EQ(app::ResultLine({12, "BusFour", app::Outcome::Lose, 5, 99}), "level 12 BusFour lose taps=5 frames=99");
}

// ---- a small board ----

// The board's own press test in its least form: a press not over UI, the
// main camera's ray, the passenger it hits. The tapped passenger goes to the
// waiting vehicle when it may, else to a seat, and leaves the board.
class TapBoard : public Behaviour {
 public:
  // Names in the order tapped. Its size is also what ends the fixture's Play loop.
  std::vector<std::string> tapped;

  // A press is dropped unless play is on, the pointer is clear of the UI and the ray meets an
  // operable passenger. It does not look at CanMove, so a tap on a passenger without an outline
  // would be recorded too, and the tests can tell whether the driver itself avoids those.
  void Update() override {
    Input& input = Input::Get();
    if (!GameState::IsStarted() || !input.GetMouseButtonDown(0)) return;
    // Tested before the ray, since the ray knows nothing of panels and would reach a passenger
    // behind one.
    if (EventSystem::Get().IsPointerOverUI(input.mousePosition())) return;
    RaycastHit hit;
    if (!World::Get().GetService<Physics>().RaycastScreenPoint(*Camera::main(), input.mousePosition(), hit)) return;
    auto* p = hit.gameObject()->GetComponent<MoveComponent>();
    if (!p || !p->IsCanOperable) return;
    tapped.push_back(p->gameObject().name());
    TrombleBusManager* buses = TrombleBusManager::Instance();
    // The vehicle is asked first, so a passenger it takes never appears in the seat list. Tests
    // read an empty list as proof that no seat was spent.
    if (buses->TrombleIsCanAboardCurrentBus(p))
      buses->TrombleAddPeopleToBus(p);
    else
      TrombleGridManager::Instance()->_moveComponents.emplace_back(p);
    p->LeaveInterPoint();
    p->HasGoAway = true;
    p->gameObject().SetActive(false);
  }
};

class AutoplayBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so the string must be writable and
    // dir_ is copied from it only afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "autoplay_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    Rebuild();
  }
  // The world goes before its data folder is removed. GameState is static and outlives the world,
  // so it is put back to none here rather than left for the next test. The error_code overload
  // keeps a failed removal from throwing.
  void TearDown() override {
    world_.reset();
    GameState::SetNone();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A fresh World (its saved state in the test's folder) with the camera of
  // a level, the board, the bus queue and the seat row; play is on.
  void Rebuild() {
    // The old world is destroyed before the new one is built. Assigning straight over it would
    // build the second while the first still lived, and World::Get() is a global lookup that
    // expects one.
    world_.reset();
    EngineConfig config;
    config.dataDir = dir_;
    world_ = std::make_unique<World>(config);
    GameState::SetStart();
    TrombleGlobalGameMono::SetGameMode(GameMode::Normal);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    // From height 20, pitched 60 degrees down, the middle of the view meets the ground at about z
    // = -8 + 20 / tan 60 = 3.5, which is where Place puts row 7, the row most tests use.
    cam->transform().SetPosition({0, 20, -8});
    cam->transform().SetRotation(Quat::Euler(60, 0, 0));
    cam->AddComponent<Camera>();
    board = GameObject::Create("Board")->AddComponent<TapBoard>();
    buses = GameObject::Create("BusManager")->AddComponent<TrombleBusManager>();
    seats = GameObject::Create("GridManager")->AddComponent<TrombleGridManager>();
  }
  World& world() { return *world_; }

  // A passenger standing on cell (row, column); outlined unless told.
  MoveComponent* Place(const std::string& name, SkinType colour, int row, int column, bool outlined = true) {
    // The passenger and its cell are two objects that carry the same MapPos; SetInterPoint below
    // ties them together.
    GameObject* cell = GameObject::Create("Cell" + std::to_string(row) + std::to_string(column));
    auto* inter = cell->AddComponent<Brask::InterComponent>();
    inter->MapPos = {row, column};
    GameObject* go = GameObject::Create(name);
    go->SetTag("Player");
    // Columns run towards negative x and rows towards positive z, centred on an 8 by 8 board. Row
    // 7, column 4 gives (-0.5, 1, 3.5), and column 3 gives x = 0.5, one unit away.
    go->transform().SetPosition({3.5f - column, 1, row - 3.5f});
    go->AddComponent<BoxCollider>()->size = {0.8f, 2, 0.8f};
    auto* p = go->AddComponent<MoveComponent>();
    p->Init(colour, false);
    // The position and flags are written after Init, so these values stand whatever Init sets.
    p->MapPos = {row, column};
    // Only this flag follows `outlined`. IsCanOperable stays true either way, so a passenger
    // without an outline is still one that TapBoard would accept.
    p->CanMove = outlined;
    p->IsCanOperable = true;
    p->SetInterPoint(inter);
    return p;
  }
  // Makes the vehicle but leaves it out of the queue; the caller assigns it to CurrentBus or
  // NextBus.
  vehicle_test::TestVehicle* Bus(SkinType colour, bool moving = false) {
    auto* v = vehicle_test::MakeVehicle({0, 0, 8});
    v->skinType = colour;
    v->IsBusMoving = moving;
    return v;
  }
  // Frames with the driver until the board saw `taps` taps (or `frames` ran).
  void Play(app::Autoplay& driver, size_t taps, int frames = 300) {
    // The tap count is the board's total, not the number made in this call, so a second Play with
    // a target already reached runs no frame. The driver must wrap each step, BeforeFrame ahead of
    // it and AfterFrame behind it, as it acts and observes around the frame.
    for (int i = 0; i < frames && board->tapped.size() < taps; ++i) {
      driver.BeforeFrame();
      world().Step(kDt);
      driver.AfterFrame();
    }
  }

  // These point into the current world, which owns them. Rebuild replaces all three, so copies
  // taken before it dangle afterwards.
  TapBoard* board = nullptr;
  TrombleBusManager* buses = nullptr;
  TrombleGridManager* seats = nullptr;

 private:
  std::string dir_;
  std::unique_ptr<World> world_;
};

TEST_F(AutoplayBoardTest, TapsAPassengerTheWaitingBusTakes) {
  // Two blue passengers match the vehicle, but the one in row 6 has no outline. Red and yellow are
  // outlined and do not match, so exactly one choice is right.
  buses->CurrentBus = Bus(SkinType::Blue);
  Place("Red", SkinType::Red, 7, 3);
  Place("Blue", SkinType::Blue, 7, 4);
  Place("Yellow", SkinType::Yellow, 7, 5);
  Place("HiddenBlue", SkinType::Blue, 6, 4, /*outlined=*/false);
  app::Autoplay driver(world(), 1);
  Play(driver, 1);
  EXPECT_EQ(board->tapped, (std::vector<std::string>{"Blue"}));
  EXPECT_TRUE(seats->_moveComponents.empty()) << "no seat spent";
}

TEST_F(AutoplayBoardTest, WithNoMatchTheSeatGoesToTheNextBusColourOrToAColourAlreadyWaiting) {
  struct Case {
    const char* name;
    SkinType next;
    // SkinType::None in either field leaves that part out, so each row offers one reason to prefer
    // a colour.
    SkinType seated;
    const char* want;
  };
  for (Case c : {Case{"next bus colour", SkinType::Yellow, SkinType::None, "Yellow"},
                 Case{"joins the green one on a seat", SkinType::None, SkinType::Green, "Green"}}) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row; otherwise the vehicles, seats and tap list of the first would
    // carry into the second.
    Rebuild();
    buses->CurrentBus = Bus(SkinType::Red);
    if (c.next != SkinType::None) buses->NextBus = Bus(c.next);
    // The seated passenger is in the seat list from the start and has no outline, so it counts as
    // a waiting colour but not as someone to tap.
    if (c.seated != SkinType::None) seats->_moveComponents.emplace_back(Place("Seated", c.seated, 0, 0, false));
    Place("Blue", SkinType::Blue, 7, 2);
    Place("Yellow", SkinType::Yellow, 7, 4);
    Place("Green", SkinType::Green, 7, 6);
    // None of the three matches the red vehicle. With a yellow one next, Yellow is wanted; with a
    // green passenger seated and no next vehicle, Green is.
    app::Autoplay driver(world(), 7);
    Play(driver, 1, 60);
    EXPECT_EQ(board->tapped, (std::vector<std::string>{c.want}));
  }
}

TEST_F(AutoplayBoardTest, KeepsTheSeatsFreeWhileTheBusDrivesIn) {
  auto* bus = Bus(SkinType::Blue, /*moving=*/true);
  buses->CurrentBus = bus;
  Place("Red", SkinType::Red, 7, 3);
  Place("Blue", SkinType::Blue, 7, 4);
  app::Autoplay driver(world(), 1);
  // Even the matching blue passenger must be left alone during these 45 frames, so the list has to
  // stay entirely empty.
  Play(driver, 1, 45);
  EXPECT_TRUE(board->tapped.empty()) << "waits for the bus rather than seating the red one";
  bus->IsBusMoving = false;
  // The same driver carries on, which shows that it was waiting and had not given up.
  Play(driver, 1);
  EXPECT_EQ(board->tapped, (std::vector<std::string>{"Blue"}));
}

TEST_F(AutoplayBoardTest, NeverTapsThroughTheInterface) {
  buses->CurrentBus = Bus(SkinType::Blue);
  MoveComponent* covered = Place("Blue", SkinType::Blue, 7, 4);
  Place("Red", SkinType::Red, 7, 3);
  // A panel over the blue passenger's part of the screen.
  Vec3 s = Camera::main()->WorldToScreenPoint(covered->transform().position());
  Canvas* canvas = MakeCanvas();
  // The subtraction turns a screen point into an offset from the centre of a 1080 by 1920 screen.
  // The cover is 100 wide, narrow enough to leave the red passenger one column over within reach.
  MakeUI("Cover", &canvas->gameObject(), {s.x - 540, s.y - 960}, {100, 300});
  app::Autoplay driver(world(), 1);
  Play(driver, 1);
  // Red does not match the blue vehicle and costs a seat, yet it is the right answer because the
  // better passenger cannot be reached.
  EXPECT_EQ(board->tapped, (std::vector<std::string>{"Red"}));
}

TEST_F(AutoplayBoardTest, SameSeedSameTaps) {
  auto order = [&](uint64_t seed) {
    Rebuild();
    // No passenger is pink, so nobody can board and each of the five taps is a choice among seats,
    // where the seed can matter.
    buses->CurrentBus = Bus(SkinType::Pink, /*moving=*/false);
    // Seven seats for five passengers, so a full row cannot cut the sequence short.
    seats->MaxGridCount = 7;
    const SkinType colours[] = {SkinType::Blue, SkinType::Yellow, SkinType::Red, SkinType::Green, SkinType::Purple};
    for (int c = 0; c < 5; ++c) Place(std::string(SkinTypeName(colours[c])), colours[c], 7, c + 1);
    app::Autoplay driver(world(), seed);
    Play(driver, 5);
    return board->tapped;
  };
  // The length is checked first, since two empty lists would also be equal. Nothing is claimed
  // about different seeds giving different orders.
  std::vector<std::string> first = order(11);
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(order(11), first);
}

// ---- verdicts and the frame bound ----

// Plays the level flow's part: after `passAfter` frames of play it sets the
// verdict and clears it again in the same frame, as the flow does.
class FlashVerdict : public Behaviour {
 public:
  // Counted down on frames with play on; with 30, the first 29 such frames return early and the
  // thirtieth sets the verdict.
  int passAfter = 30;
  GameStateType verdict = GameStateType::Pass;
  void Update() override {
    // The order of the two tests matters: the countdown is not touched while play is off. Once
    // LateUpdate has cleared the state, this also keeps the verdict from being set again.
    if (!GameState::IsStarted() || --passAfter > 0) return;
    GameState::CurrentState = verdict;
  }
  // Runs after Update in the same step, so code that looks at GameState between frames sees none
  // and misses the verdict. That is the situation the driver has to cope with.
  void LateUpdate() override {
    if (GameState::CurrentState == verdict) GameState::SetNone();
  }
};

TEST_F(AutoplayBoardTest, ReportsAVerdictTheLevelFlowSetsAndClearsInOneFrame) {
  for (GameStateType verdict : {GameStateType::Pass, GameStateType::Over}) {
    SCOPED_TRACE(static_cast<int>(verdict));
    Rebuild();
    // The saved level number is where the 4 in the expected line comes from.
    GameServices::GetSaveStore().SetInt("LevelInfo", 4);
    buses->CurrentBus = Bus(SkinType::Blue);
    Place("Blue", SkinType::Blue, 7, 4);
    auto* flow = GameObject::Create("Flow")->AddComponent<FlashVerdict>();
    flow->verdict = verdict;
    // The process id keeps test processes that run at the same time from sharing the file.
    std::string path = (std::filesystem::temp_directory_path() / ("autoplay_lines_" + std::to_string(getpid()))).string();
    // Opened for both writing and reading, because the same stream is handed to RunAutoplay and
    // then read back.
    std::FILE* out = std::fopen(path.c_str(), "w+");
    ASSERT_NE(out, nullptr);
    app::Options options;
    // Zero is expected for a loss as well: the exit value tells whether the run finished, not
    // whether it was won.
    EXPECT_EQ(app::RunAutoplay(world(), options, out), 0);
    // C streams need a repositioning call between writing and reading, and the line to read is at
    // the start.
    std::rewind(out);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    std::filesystem::remove(path);
    // The 30 frames are passAfter's count, so the frame in which the verdict flashes is included.
    EXPECT_EQ(std::string(line), std::string("level 4 Normal ") + (verdict == GameStateType::Pass ? "win" : "lose") +
                                     " taps=1 frames=30\n");
    EXPECT_EQ(board->tapped.size(), 1u);
  }
}

// A board drawn as text, row 0 first, the exit row last: '#' a wall, '.'
// free, R, Y or B a passenger of that colour, D a door's cell with a blue
// passenger standing on it.
app::BoardView BoardOf(const std::vector<std::string>& rows) {
  app::BoardView b;
  b.rows = static_cast<int>(rows.size());
  // The width is taken from the first row, so the drawing needs at least one row and all rows must
  // be equally long.
  b.columns = static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char ch : row) {
      // Filled in step with cells, row by row, so the same index, row * columns + column, serves
      // both lists.
      b.doorCell.push_back(ch == 'D');
      switch (ch) {
        case '#': b.cells.push_back(app::BoardView::kWall); break;
        case '.': b.cells.push_back(app::BoardView::kEmpty); break;
        case 'R': b.cells.push_back(static_cast<int>(SkinType::Red)); break;
        case 'Y': b.cells.push_back(static_cast<int>(SkinType::Yellow)); break;
        // Takes in B, D and any other character. A door's cell thus holds an ordinary blue
        // passenger and differs in doorCell alone.
        default: b.cells.push_back(static_cast<int>(SkinType::Blue)); break;
      }
    }
  return b;
}

TEST(AutoplayDig, FreesTheWaitedColourThroughTheFewestPassengersNeverThroughADoor) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int cost, row, column;  // the cheapest way and the passenger to tap first
  };
  const Case cases[] = {
      {"round the side past one", {"R.#", "YB#", "B..", "..."}, 1, 1, 1},
      {"not through a door's cell", {"R.#", "YD#", "B..", "..."}, 2, 2, 0},
      {"the one nearest the exit goes first", {"R##", "Y##", "B..", "..."}, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the first board, straight down from the red one at (0,0) costs two, Y and B. Stepping
    // right to the free (0,1) and down past the B at (1,1) costs one, so (1,1) is tapped. With a D
    // there that way is shut, leaving the column at cost 2, whose passenger nearest the exit row,
    // (2,0), goes first.
    std::vector<app::Dig> digs = app::CheapestDigs(BoardOf(c.board), SkinType::Red);
    ASSERT_EQ(digs.size(), 1u);
    EXPECT_EQ(digs[0].cost, c.cost);
    EXPECT_EQ(std::pair(digs[0].row, digs[0].column), std::pair(c.row, c.column));
    EXPECT_EQ(std::pair(digs[0].targetRow, digs[0].targetColumn), std::pair(0, 0));
  }
  // An empty answer has two meanings, shown by these two boards: no way out exists, or nothing
  // stands in the way because the passenger is already on the exit row.
  EXPECT_TRUE(app::CheapestDigs(BoardOf({"R#", "##", ".."}), SkinType::Red).empty()) << "walled in";
  EXPECT_TRUE(app::CheapestDigs(BoardOf({"..", "R."}), SkinType::Red).empty()) << "already free";
}

TEST(AutoplayBound, ExitsNonZeroWhenNoLevelEnds) {
  World world;
  // With play off and no scene built, no level can start, so the frame bound is what ends the run.
  GameState::SetNone();
  LogCapture log;
  app::Options options;
  options.levels = 2;
  EXPECT_EQ(app::RunAutoplay(world, options), 1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "autoplay: no level ended within 54000 frames (0 presses so far)"));
  // The bound is passed, not just reached: the run stops on the first frame beyond it.
  EXPECT_EQ(world.time().frameCount(), app::Autoplay::kFrameBound + 1);
}

// ---- the game's dialogs ----

class AutoplayDialogTest : public screens_test::ScreensTest {
 protected:
  // Frames with the driver until pred holds; false when it never did.
  template <class Pred>
  bool PlayUntil(app::Autoplay& driver, Pred pred, int frames = 240) {
    // The predicate is read after a complete frame, so at least one frame runs even if it held
    // beforehand.
    for (int i = 0; i < frames; ++i) {
      driver.BeforeFrame();
      world().Step(kDt);
      driver.AfterFrame();
      if (pred()) return true;
    }
    return false;
  }
};

TEST_F(AutoplayDialogTest, AnswersEachResultDialogThroughItsButtons) {
  struct Case {
    const char* name;
    std::function<void()> show;
    // The dialogs are judged by the text their button's action logs, so the button itself need not
    // be looked up.
    const char* logLine;  // what the press leads to
  };
  const Case cases[] = {
      {"retry a lost level", [] { GameUI::GameOverPanel::ShowPanel({-1, std::string("失败")}); }, "重新开始"},
      {"next after a passed level", [] { GameUI::GamePassCanvasPanel::ShowPanel({}); }, "下一关"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene clears away the previous row's dialog, which could otherwise be answered in
    // place of this one.
    world().ReplaceActiveScene("MainScene");
    BuildScreens();
    LogCapture log;
    c.show();
    // A new driver per row starts its press count at zero, so the check for one press holds for
    // each dialog by itself.
    app::Autoplay driver(world(), 1);
    EXPECT_TRUE(PlayUntil(driver, [&] { return log.Contains(c.logLine); }));
    EXPECT_EQ(driver.pressCount(), 1);
  }
}

TEST_F(AutoplayDialogTest, AcceptsTheBossAndClosesTheCityMap) {
  BuildScreens();
  prefs().SetInt("LevelInfo", 10);
  // The map manager's level and the saved LevelInfo are set to the same number; accepting the boss
  // is then seen as the save moving from 10 to 11.
  mapManager->Level = 10;  // level 10 has just been played
  GameUI::BossChallengeCanvasPanel::ShowPanel({});
  app::Autoplay driver(world(), 1);
  EXPECT_TRUE(PlayUntil(driver, [&] { return prefs().GetInt("LevelInfo", 0) == 11; }));
  EXPECT_TRUE(ScreenLinks::IsBossChange()) << "accepted, not skipped";
  EXPECT_FALSE(GameUI::BossChallengeCanvasPanel::Panel()->gameObject().activeSelf());

  int closed = 0;
  // The callback counts instead of setting a flag, so the predicate asks for exactly one closing.
  CityMapCanvas::ShowPanel({2, std::function<void()>([&] { ++closed; })});
  EXPECT_TRUE(PlayUntil(driver, [&] { return closed == 1; }));
  // The driver is shared by both dialogs and its count adds up: one for the boss, one for the map.
  EXPECT_EQ(driver.pressCount(), 2) << "one press each, once the sliding dialog stood still";
}

TEST_F(AutoplayDialogTest, BackFromAChallengeItTakesTheSameChallengeAgain) {
  engine::GameObject* ui = BuildScreens();
  auto t = engine::Template::Load("UI/TrombleAchievementsCanvas");
  ASSERT_TRUE(t);
  auto* screen = engine::Instantiate(*t, ui)->GetComponent<GameUI::TrombleAchievementsCanvas>();
  // The mode is set before the screen is shown, as it is how the driver learns which challenge was
  // being played.
  TrombleGlobalGameMono::SetGameMode(GameMode::Black);
  screen->Show({});
  app::Autoplay driver(world(), 1);
  // The screen turning non-interactable is the sign that an entry has been taken.
  EXPECT_TRUE(PlayUntil(driver, [&] { return !screen->canvasGroup->interactable; }));
  EXPECT_EQ(driver.pressCount(), 1);
  // Checks the entries both ways: the Black one must have its scale tween running and the others
  // must not, so a press on a wrong entry fails here.
  for (auto& entry : screen->challengeUIBtnItems)
    EXPECT_EQ(entry->_scaleTween.valid(), entry->gameType == GameMode::Black) << GameModeName(entry->gameType);
}

// BusFive stays locked until BusFour has been won: the autoplay then starts
// it again through the scene loader, as it started the run; unlocked, its
// entry is pressed.
TEST_F(AutoplayDialogTest, BackFromALockedChallengeItStartsItThroughTheSceneLoader) {
  for (bool busFourWon : {false, true}) {
    SCOPED_TRACE(busFourWon ? "unlocked" : "locked");
    engine::GameObject* ui = BuildScreens();
    prefs().SetInt("LevelInfo", 3);  // the loader stays in this scene as it is made
    engine::GameObject::Create("Loader")->AddComponent<TrombleSceneLoader>();
    // One BusFour cup is all that differs between the two rounds.
    if (busFourWon) AchievementCupRecord::AddCup(GameMode::BusFour);
    auto t = engine::Template::Load("UI/TrombleAchievementsCanvas");
    ASSERT_TRUE(t);
    auto* screen = engine::Instantiate(*t, ui)->GetComponent<GameUI::TrombleAchievementsCanvas>();
    TrombleGlobalGameMono::SetGameMode(GameMode::BusFive);
    screen->Show({});
    {
      // This block ends the log capture and the driver before TearDown destroys the world that the
      // driver refers to.
      LogCapture log;
      app::Autoplay driver(world(), 1);
      // Either outcome ends the wait, the loader's log line or the pressed entry; the checks after
      // it decide whether it was the right one for this round.
      EXPECT_TRUE(
          PlayUntil(driver, [&] { return log.Contains("LoadMain---->") || !screen->canvasGroup->interactable; }));
      EXPECT_EQ(driver.pressCount(), busFourWon ? 1 : 0);
      // An exact count, so a driver that asked the loader again on later frames would fail.
      EXPECT_EQ(log.Count("autoplay: the BusFive entry is locked; starts BusFive again through the scene loader"),
                busFourWon ? 0 : 1);
      EXPECT_EQ(TrombleGlobalGameMono::GetGameMode(), GameMode::BusFive);
    }
    // This also runs after the last round, so the framework's own TearDown finds a fixture that is
    // set up.
    TearDown();  // a fresh game for the next case
    SetUp();
  }
}

TEST_F(AutoplayDialogTest, ALostLevelSeenOnlyByItsDialogIsStillReported) {
  BuildScreens();
  prefs().SetInt("LevelInfo", 3);
  app::Autoplay driver(world(), 1);
  // One frame of play lets the driver see a level under way. The state then goes straight to none
  // without ever being Over, which leaves the dialog as the sole sign of the loss.
  GameState::SetStart();
  driver.BeforeFrame();
  world().Step(kDt);
  driver.AfterFrame();
  GameState::SetNone();
  GameUI::GameOverPanel::ShowPanel({-1, std::string("失败")});
  driver.BeforeFrame();
  world().Step(kDt);
  driver.AfterFrame();
  std::optional<app::AutoplayResult> r = driver.TakeResult();
  ASSERT_TRUE(r);
  // Two frames: the one played and the one in which the dialog was noticed.
  EXPECT_EQ(app::ResultLine(*r), "level 3 Normal lose taps=0 frames=2");
  // Taking the result empties it, so a caller that polls each frame prints one line per level.
  EXPECT_FALSE(driver.TakeResult()) << "once";
}

// ---- the executable ----

TEST(AutoplayBinary, RefusesAutoplayWithAWindowOrAnUnknownMode) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  for (const char* flags : {"--autoplay", "--headless --autoplay --mode Nope"}) {
    // The single quotes keep a path with spaces in one piece; output is discarded because the exit
    // status is all that is checked.
    std::string cmd = "'" + std::string(bin) + "' " + flags + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // The exit code means something only after a normal exit, so a crash fails the first half.
    // Code 2 sets a refused command line apart from the 1 that RunAutoplay returns when no level
    // ends.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << cmd;
  }
}

// The game plays its first levels on a fresh save, through the province
// picker and the level-passed dialogs between them.
TEST(AutoplayBinary, WinsTheFirstLevelsTheFifthWithItsBossAndAChallengeOfAFreshSave) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  struct Run {
    std::string flags;
    std::string mode;
    std::vector<int> levels;  // one line per result, in order
    std::vector<std::string> modes = {};  // per line, when they differ from `mode`
  };
  const std::vector<Run> runs = {
      {"--levels 3", "Normal", {1, 2, 3}},
      // Level 5, then the boss level (the flying sword) in its place.
      {"--level 5 --levels 2", "Normal", {5, 5}, {"Normal", "BossComing"}},
      {"--mode Black", "Black", {2}},
  };
  for (const Run& run : runs) {
    // Each run gets its own empty data folder, as the expected level numbers hold only for a fresh
    // save.
    std::string tmpl = (std::filesystem::temp_directory_path() / "autoplay_run_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::string out = (dir / "lines.txt").string();
    // SDL's dummy drivers let the game run without a display or sound device. Standard output goes
    // to the file alone, so the lines can be matched strictly.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) + "' --headless --autoplay " +
                      run.flags + " --seed 1 --data-dir '" + dir.string() + "' >'" + out + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(out);
    const std::regex shape(R"(level (\d+) (\w+) (win|lose) taps=(\d+) frames=(\d+))");
    std::vector<int> levels;
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      // The whole line must match, so anything else the game prints to standard output fails the
      // test.
      ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
      // Taken before the push below, so it is the zero-based number of the current line.
      const size_t i = levels.size();
      // Falls back to the run's single mode when no list was given or the list is shorter than the
      // output.
      EXPECT_EQ(m[2], i < run.modes.size() ? run.modes[i] : run.mode) << line;
      EXPECT_EQ(m[3], "win") << run.flags << ": " << line;
      EXPECT_GT(std::stoi(m[4]), 0) << line;
      levels.push_back(std::stoi(m[1]));
    }
    // Comparing the whole list checks the number of results and their order along with the levels.
    EXPECT_EQ(levels, run.levels) << run.flags;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

// Taking every offer: each level's prop uses follow the videos that paid
// for them and stay within the level's limits.
TEST(AutoplayBinary, TakingOffersUsesPropsOnlyForVideosAndWithinTheLimits) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  std::string tmpl = (std::filesystem::temp_directory_path() / "autoplay_offers_XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path dir = tmpl;
  const std::string out = (dir / "lines.txt").string(), log = (dir / "log.txt").string();
  // The two streams are kept apart: the result and props lines are read from one file, the order
  // of videos and uses from the other.
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) +
                    "' --headless --autoplay --offers take --levels 10 --seed 7 --data-dir '" + dir.string() +
                    "' >'" + out + "' 2>'" + log + "'";
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

  std::ifstream in(out);
  const std::regex result(R"(level (\d+) (?:Normal|BossComing) (win|lose) taps=\d+ frames=\d+)");
  const std::regex props(R"(props level (\d+) 0:(\d+) 1:(\d+) 2:(\d+) 4:(\d+) 5:(\d+))");
  int results = 0, used = 0;
  std::string resultLevel;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, result)) {
      ++results;
      // Remembered for the props line that follows. A props line ahead of any result would meet an
      // empty string and fail.
      resultLevel = m[1];
      continue;
    }
    ASSERT_TRUE(std::regex_match(line, m, props)) << line;
    EXPECT_EQ(m[1], resultLevel) << "the uses follow their level's result";
    // Group 1 is the level, so the counts start at group 2. The ids skip 3: groups 5 and 6 belong
    // to ids 4 and 5.
    const int add = std::stoi(m[2]), go = std::stoi(m[3]), clean = std::stoi(m[4]), revive = std::stoi(m[5]),
              extra = std::stoi(m[6]);
    EXPECT_LE(revive, 1) << line;
    // Ids 0 and 5 share one limit. A line with 0:1 and 5:1 is just within it, while 0:2 and 5:1 is
    // over.
    EXPECT_LE(add + extra, 2) << line;
    EXPECT_LE(go, 2) << line;
    EXPECT_LE(clean, 2) << line;
    used += add + go + clean + revive + extra;
  }
  EXPECT_EQ(results, 10);
  // Without this, a run that never took an offer would pass all the limits above.
  EXPECT_GT(used, 0) << "some offer was taken";

  // Every use comes right after a video the development SDK granted.
  std::ifstream logIn(log);
  // The log is read in whole because each use is checked against the line before it.
  std::vector<std::string> lines;
  for (std::string line; std::getline(logIn, line);) lines.push_back(line);
  int uses = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (lines[i].rfind("使用道具", 0) != 0) continue;
    ++uses;
    // Guards the i - 1 below, which would wrap round if a use were the very first line.
    ASSERT_GE(i, 1u);
    EXPECT_EQ(lines[i - 1], "--->播放视频完成") << "line " << i;
  }
  // Ties the two files together: uses counted in the log must equal the sum over the props lines,
  // so neither can leave one out.
  EXPECT_EQ(uses, used);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// Twelve levels of a fresh save show every picture they name: no log line
// reports a missing picture, atlas sprite or skin icon.
TEST(AutoplayBinary, TwelveLevelsLogNoMissingPicture) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  std::string tmpl = (std::filesystem::temp_directory_path() / "autoplay_art_XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path dir = tmpl;
  const std::string log = (dir / "log.txt").string();
  // Both streams go to one file, so a complaint is caught whichever it was written to. The order
  // of the redirections matters: 2>&1 copies wherever standard output points at that moment.
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) +
                    "' --headless --autoplay --levels 12 --seed 3 --data-dir '" + dir.string() + "' >'" + log +
                    "' 2>&1";
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  std::ifstream in(log);
  int results = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("level ")) ++results;
    for (const char* missing : {"asset not found", "no icon", "no sprite", "不存在"})
      EXPECT_EQ(line.find(missing), std::string::npos) << line;
  }
  // At least, not exactly: the log shares this file, and one of its lines may begin with the same
  // word.
  EXPECT_GE(results, 12);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

// The look ahead's model plans the coming vehicles as the level does: after
// every planned tap its vehicles (colours, special places), whether their
// list is whole, and the passengers on the vehicle and the seats are the
// level's own. The runs cover special places and four-place vehicles
// planned a passenger early.
TEST(AutoplayBinary, TheLookAheadsModelPlansEachTapsVehiclesAsTheLevelDoes) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  for (const char* run : {"--mode Special --seed 5", "--mode BusFour --seed 2"}) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "autoplay_model_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::string log = (dir / "log.txt").string();
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(bin) +
                            "' --headless --autoplay " + run + " --data-dir '" + dir.string() + "' >/dev/null 2>'" +
                            log + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(log);
    const std::regex checked(R"(the model planned as the level did after (\d+) of (\d+) taps)");
    // Starting from -1 makes a run that never prints the summary fail the tap check, rather than
    // pass as equal counts.
    int matched = -1, taps = -1;
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      // Searches within the line, as log lines may carry other text around the summary. If several
      // match, the last one counts.
      if (std::regex_search(line, m, checked)) matched = std::stoi(m[1]), taps = std::stoi(m[2]);
      EXPECT_EQ(line.find("the model's plan differs"), std::string::npos) << run << ": " << line;
    }
    // A floor on the run's length, so that agreement over a handful of taps is not taken as
    // enough.
    EXPECT_GT(taps, 30) << run;
    EXPECT_EQ(matched, taps) << run;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

// A game killed the moment it prints a win has that win saved: the next
// start plays the level after it.
TEST(AutoplayBinary, AGameKilledAsItPrintsAWinKeepsIt) {
  const char* bin = std::getenv("COLOURBUS_TEST_BIN");
  ASSERT_NE(bin, nullptr) << "COLOURBUS_TEST_BIN names the game executable";
  test_support::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::filesystem::path dir = folder.path();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // The child's standard output becomes the pipe, so the parent sees the result line as soon as
    // it is flushed. Once duplicated, the original descriptors are no longer needed and are
    // closed.
    dup2(fds[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    UseDummySdlDrivers();
    // Two levels are asked for, so the game still has one to play when the first result appears
    // and does not simply exit by itself.
    execl(bin, bin, "--headless", "--autoplay", "--levels", "2", "--seed", "1", "--data-dir", dir.c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and stream buffers the child
    // inherited from the test process, which exit would run and flush a second time.
    _exit(127);
  }
  // The parent must drop its write end, or a child that died before printing a newline would leave
  // the read below waiting for ever instead of seeing the end of the stream.
  close(fds[1]);
  std::string line;
  // Read a byte at a time so that the loop ends at the newline itself, without waiting for a
  // buffer to fill.
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
  // SIGKILL cannot be caught, so no shutdown code gets a chance to write the save.
  kill(pid, SIGKILL);
  int status = 0;
  // Waits until the process is really gone before its save is opened, and reaps it.
  waitpid(pid, &status, 0);
  close(fds[0]);
  EXPECT_TRUE(line.starts_with("level 1 Normal win")) << line;
  // The default is 1, so a missing save reads as level 1 and fails; 2 can come only from what the
  // game had written.
  EXPECT_EQ(engine::PreferenceStore(dir.string()).GetInt("LevelInfo", 1), 2);
}
