#pragma once
// The headless autoplay: a tool that plays the game as a player would,
// through the real input path. Each press goes down at a screen point in one
// frame and up at the same point in the next. On the board it taps an
// outlined passenger, preferring one the waiting vehicle takes at once and
// otherwise one that keeps the waiting seats useful; on dialogs it presses
// the way on (next, retry, accept the boss, close the map, pick a province)
// and declines offers, or takes them all (--offers take: the offer's video
// button, and a live prop button when one seat is left). What is on screen
// comes from ScreenProbe alone.
//
// Decisions are deterministic: ties are broken by a generator of its own,
// seeded with the run's seed, so the game's own random sequence is untouched.
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_solver.h"
#include "app/loops.h"
#include "app/options.h"
#include "app/screen_probe.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace app {

struct AutoplayResult {
  int level = 0;
  std::string mode;
  Outcome outcome = Outcome::None;
  int taps = 0;    // passengers tapped in the level
  int frames = 0;  // frames from the level's start to its verdict
};

// "level <n> <mode> <win|lose> taps=<t> frames=<f>"
std::string ResultLine(const AutoplayResult& r);

// Uses of each prop id in one level.
using PropUses = std::array<int, 6>;
// "props level <n> 0:<a> 1:<b> 2:<c> 4:<d> 5:<e>"
std::string PropsLine(int level, const PropUses& uses);

// The cheapest way to free a passenger of a colour who cannot leave yet:
// how many others must leave first, and which of them to tap now (the one
// nearest the exit, whose way out is clear). Paths run through the four
// neighbours to the last row; walls and door cells are never walked through.
struct Dig {
  int cost = 0;
  int row = 0;     // the passenger to tap now
  int column = 0;
  int targetRow = 0;
  int targetColumn = 0;
};
std::vector<Dig> CheapestDigs(const BoardView& board, SkinType colour);

class Autoplay {
 public:
  // Frames a level may take (or the game may take to start one) before the
  // run counts as stuck: fifteen minutes of play at the game's own step (a
  // level the look ahead thinks long about takes up to ten).
  static constexpr int kFrameBound = kFramesPerSecond * 900;
  // The waits below are in seconds of play, so that a run at a coarser step
  // (the benchmarks') plays the same way in fewer frames.
  // From the release of one press to the next press.
  static constexpr float kTapGap = 0.1f;
  // After a dialog press, for the dialog's reaction (slides, fades).
  static constexpr float kDialogGap = 1.0f / 3.0f;
  // How long a dialog's button must stand still before it is pressed.
  static constexpr float kSettle = 0.05f;
  // How often an idle driver looks again (nothing to press, no play).
  static constexpr float kIdleLook = 1.0f / 12.0f;
  // Decisions spent waiting for a vehicle to park before a passenger takes a
  // seat instead.
  static constexpr int kVehicleWaitLooks = 60;
  // How long the passengers in reach must have stood unchanged before one
  // is sent to a seat: a figure still walking onto a door's cell may be the
  // one the vehicle wants.
  static constexpr float kSeatSettle = 0.75f;
  // Positions the look ahead may look at for one tap.
  static constexpr int kSolverBudget = 400;
  // ... and for one seat limit of the known vehicles alone, while no
  // winning line is known and the level still plans its vehicles.
  static constexpr int kHorizonBudget = 100;
  // ... and in each frame between taps.
  static constexpr int kThinkBudget = 450;
  // How long the autoplay may think before a tap while it knows no winning
  // line, and in all over a level. A level's start is where thinking pays
  // most (every order is still open), so one tap may take it all.
  static constexpr float kTapThinking = 400.0f;
  static constexpr float kLevelThinking = 400.0f;
  // Looks the look ahead's tap may stay out of reach before the rules decide.
  static constexpr int kPlannedMissLooks = 20;

  // `step`: the seconds of play each frame advances by.
  Autoplay(engine::World& world, uint64_t seed, float step = kFrameSeconds);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Before each frame: injects this frame's press or release, if any.
  void BeforeFrame();
  // After each frame: follows the level's start and verdict.
  void AfterFrame();
  // The verdict of a level, once, when one has come.
  std::optional<AutoplayResult> TakeResult();

  // Frames since the last verdict (or the start): the stuck test's count.
  int framesSinceResult() const { return framesSinceResult_; }
  bool stuck() const { return framesSinceResult_ > frameBound_; }
  int pressCount() const { return presses_; }
  // Take every prop offer instead of declining it.
  void SetTakeOffers(bool take) { takeOffers_ = take; }
  // Uses of each prop in the level of the last verdict (or the one in play).
  const PropUses& propUses() const { return *propUses_; }
  int frameBound() const { return frameBound_; }
  // A result dialog (or the city map's light-up) is open.
  bool ResultDialogOpen() const;
  // The most processor time a board decision or a look between taps has
  // taken, in milliseconds.
  double worstDecisionMs() const { return worstDecisionMs_; }
  // Planned taps after which the model's vehicles were compared with the
  // level's, and of those the ones where they differed.
  int modelChecks() const { return modelChecks_; }
  int modelMisses() const { return modelMisses_; }
  // The level as the look ahead sees it now, when it can follow it exactly
  // (its vehicle plan read, or the vehicle list whole).
  std::optional<SolverLevel> Sight() const;

 private:
  void Press(engine::Vec2 at);
  // The level-1 tutorial takes taps only on its live button; none elsewhere.
  bool TryGuide();
  bool TryDialog();
  // Back in the menu after a challenge whose entry on the challenge screen
  // is locked (BusFive before a BusFour win): the mode starts again through
  // the scene loader, as the run first started it.
  bool TryLockedChallenge();
  bool TryPropButton();
  bool TryBoard();
  // The taps of a line that wins, when the look ahead finds one (planning
  // the coming vehicles as the level does); else, while the level still
  // plans, of the way to send the known vehicles off with the fewest seats,
  // or, once it is whole, of the line that goes furthest. None when the
  // look ahead cannot see the level (the first level, a vehicle list that
  // does not match the street).
  // thinkOnly: no tap; the look ahead only searches on (between taps).
  std::optional<bool> TryPlannedTap(bool thinkOnly = false);
  // Reads the level for the look ahead into `level`; `whole`: the vehicle
  // list is whole. kBlind: it cannot see the level; kNotReady: no vehicle
  // parked; kArriving: a door is letting a passenger out.
  enum class Reading { kRead, kBlind, kNotReady, kArriving };
  Reading ReadLevel(SolverLevel& level, bool& whole) const;
  void Think();
  int ThinkBudget() const;
  // Taps the first of `order` that shows on screen; the first `equal` (all
  // when 0) are taken in an order drawn from the run's generator.
  bool TapFirst(std::vector<PassengerView>& order, size_t equal = 0);
  void Sample();

  // Frames of at least `seconds` at this run's step; one at the least.
  int Frames(float seconds) const;

  engine::World& world_;
  engine::Random rng_;
  float step_;
  int frameBound_;
  ScreenProbe probe_;
  std::vector<int> hooks_;

  bool holding_ = false;
  engine::Vec2 pressAt_{};
  int gap_ = 0;
  std::optional<DialogPress> settling_;  // the button seen last look, not pressed yet
  int vehicleWaits_ = 0;
  int presses_ = 0;
  int frame_ = 0;
  // The outlined cells at the last look, and the frame they last changed.
  std::vector<std::pair<int, int>> reach_;
  int reachSince_ = 0;
  // The frame each cell was last tapped in this level: of equally good seat
  // candidates the cell waiting longest goes first, so doors are taken in turns.
  std::map<std::pair<int, int>, int> lastTap_;
  TapSolver solver_{TapSolver::kLevelRoom, TapSolver::kSpillRoom};
  TapSolver horizon_{size_t{1} << 12};  // each look before the final count starts afresh
  int solverSeats_ = -1;  // the seat count the solver's lost positions were found with
  int plannedMisses_ = 0;
  bool lineWins_ = false;  // the last search found a winning line
  // Where the model expects the level after the last planned tap; checked
  // against the level at the next decision.
  std::optional<SolverStep> predicted_;
  int modelChecks_ = 0;
  int modelMisses_ = 0;
  int lastTapFrame_ = 0;
  int levelThinking_ = 0;  // frames spent thinking before taps in this level
  double worstDecisionMs_ = 0;
  int decisions_ = 0;

  bool inLevel_ = false;
  Outcome seen_ = Outcome::None;  // a verdict caught by a frame-phase hook
  int levelFrames_ = 0;
  int levelTaps_ = 0;
  int framesSinceResult_ = 0;
  std::optional<AutoplayResult> result_;

  bool restartedLocked_ = false;  // TryLockedChallenge asked for a load since the last level began
  bool takeOffers_ = false;
  // Shared with the game's prop-use listener, which may outlive this player.
  std::shared_ptr<PropUses> propUses_ = std::make_shared<PropUses>();
  engine::Ref<engine::Object> countedFlow_;  // the game controller already listened to
  int propPressTaps_ = -1;  // the level's taps at the last prop button press
};

// Enters the game scene in the mode asked for, as a player would from the menu.
void EnterGameScene(const Options& options);
// What --autoplay does before the game starts: the saved level and the game mode.
void PrepareAutoplay(const Options& options);
// Enters the game scene in the mode asked for, then plays until `options.levels` verdicts, printing each verdict's line to out;
// 0 then, 1 when a level does not end within the frame bound.
int RunAutoplay(engine::World& world, const Options& options, std::FILE* out = stdout);

}  // namespace app
