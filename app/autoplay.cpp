#include "app/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <any>
#include <limits>
#include <queue>

#include "app/loops.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "collection/tromble_achievements_canvas.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "foundation/game_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/player_progress_prefs.h"
#include "foundation/tromble_scene_loader.h"
#include "props/guide_canvas.h"
#include "props/guide_manager.h"

namespace app {

namespace {

// The calling thread's processor time: what a decision costs, whatever else
// the machine runs meanwhile.
double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Late in each phase, after the game's own work of that phase.
constexpr int kLateOrder = std::numeric_limits<int>::max() / 2;

// How much a seated passenger of this colour is worth keeping a seat for:
// the next vehicle's colour takes its seat back soonest, then colours that
// already wait on seats (they leave together).
int SeatScore(const PassengerView& p, const VehicleView& v, const SeatView& s) {
  int score = 0;
  if (v.ready && p.colour == v.current) score += 8;  // it waits for a special seat, say
  if (p.colour == v.next) score += 4;
  score += 2 * static_cast<int>(std::count(s.seated.begin(), s.seated.end(), p.colour));
  return score;
}

}  // namespace

std::vector<Dig> CheapestDigs(const BoardView& board, SkinType colour) {
  const int rows = board.rows, cols = board.columns;
  if (rows <= 0 || cols <= 0) return {};
  const auto index = [cols](int r, int c) { return static_cast<size_t>(r * cols + c); };
  const auto occupied = [&](int r, int c) { return board.At(r, c) >= 0 ? 1 : 0; };
  const auto through = [&](int r, int c) { return board.At(r, c) != BoardView::kWall && !board.IsDoor(r, c); };
  constexpr int kFar = std::numeric_limits<int>::max() / 4;
  // cost[i]: passengers to move so that the one on cell i walks out; next[i]
  // the step towards the exit on such a way.
  std::vector<int> cost(static_cast<size_t>(rows * cols), kFar);
  std::vector<int> next(cost.size(), -1);
  using Item = std::pair<int, int>;  // cost, cell
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  for (int c = 0; c < cols; ++c)
    if (board.At(rows - 1, c) != BoardView::kWall) {
      cost[index(rows - 1, c)] = 0;
      open.push({0, static_cast<int>(index(rows - 1, c))});
    }
  while (!open.empty()) {
    auto [d, i] = open.top();
    open.pop();
    if (d != cost[static_cast<size_t>(i)]) continue;
    const int r = i / cols, c = i % cols;
    if (!through(r, c)) continue;
    const int step = d + occupied(r, c);
    for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int nr = r + dr, nc = c + dc;
      if (nr < 0 || nc < 0 || nr >= rows || nc >= cols || board.At(nr, nc) == BoardView::kWall) continue;
      const size_t n = index(nr, nc);
      if (step < cost[n]) {
        cost[n] = step;
        next[n] = i;
        open.push({step, static_cast<int>(n)});
      }
    }
  }
  std::vector<Dig> best;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const size_t i = index(r, c);
      if (board.At(r, c) != static_cast<int>(colour) || cost[i] <= 0 || cost[i] >= kFar) continue;
      if (!best.empty() && cost[i] > best.front().cost) continue;
      if (!best.empty() && cost[i] < best.front().cost) best.clear();
      // The blocker nearest the exit is the one that can leave now.
      int tap = -1;
      for (int k = next[i]; k >= 0; k = next[static_cast<size_t>(k)])
        if (board.At(k / cols, k % cols) >= 0) tap = k;
      if (tap < 0) continue;
      best.push_back({cost[i], tap / cols, tap % cols, r, c});
    }
  return best;
}

std::string ResultLine(const AutoplayResult& r) {
  return fmt::format("level {} {} {} taps={} frames={}", r.level, r.mode, r.outcome == Outcome::Win ? "win" : "lose",
                     r.taps, r.frames);
}

std::string PropsLine(int level, const PropUses& uses) {
  return fmt::format("props level {} 0:{} 1:{} 2:{} 4:{} 5:{}", level, uses[0], uses[1], uses[2], uses[4], uses[5]);
}

Autoplay::Autoplay(engine::World& world, uint64_t seed, float step)
    : world_(world),
      rng_(seed),
      step_(step > 0 ? step : kFrameSeconds),
      frameBound_(static_cast<int>(std::lround(kFrameBound * kFrameSeconds / step_))) {
  world_.GetService<engine::EventSystem>();  // the UI reads the injected pointer
  // A verdict may be set and cleared within one frame (a dialog button sets
  // Over and the level flow answers it in the same frame): look after each phase.
  for (engine::FramePhase phase : {engine::FramePhase::BeginFrame, engine::FramePhase::Update,
                                   engine::FramePhase::LateUpdate, engine::FramePhase::EndOfFrame})
    hooks_.push_back(world_.AddHook(phase, kLateOrder, [this] { Sample(); }));
}

int Autoplay::Frames(float seconds) const { return std::max(1, static_cast<int>(std::lround(seconds / step_))); }

Autoplay::~Autoplay() {
  for (int id : hooks_) world_.RemoveHook(id);
  if (decisions_ > 0)
    engine::Log::Infof("autoplay: worst decision {:.2f} ms of {} decisions", worstDecisionMs_, decisions_);
  if (modelChecks_ > 0)
    engine::Log::Infof("autoplay: the model planned as the level did after {} of {} taps", modelChecks_ - modelMisses_,
                       modelChecks_);
}

void Autoplay::Sample() {
  if (!inLevel_) {
    if (probe_.LevelRunning()) {
      inLevel_ = true;
      seen_ = Outcome::None;
      levelFrames_ = 0;
      levelTaps_ = 0;
      levelThinking_ = 0;
      propUses_->fill(0);
      propPressTaps_ = -1;
      if (GameManager* flow = engine::FindObjectOfType<GameManager>(); flow && countedFlow_.get() != flow) {
        countedFlow_ = flow;
        flow->onUsePropToolAction.AddListener([uses = propUses_](int id) {
          if (id >= 0 && id < static_cast<int>(uses->size())) ++(*uses)[static_cast<size_t>(id)];
        });
      }
      lastTap_.clear();
      restartedLocked_ = false;
      solver_.Forget();
      lineWins_ = false;
      predicted_.reset();
    }
    return;
  }
  if (seen_ == Outcome::None) seen_ = probe_.StateOutcome();
}

void Autoplay::Press(engine::Vec2 at) {
  engine::Input& input = world_.GetService<engine::Input>();
  input.InjectPointerMove(at);
  input.InjectPointerDown(at);
  holding_ = true;
  pressAt_ = at;
  ++presses_;
}

void Autoplay::BeforeFrame() {
  ++frame_;
  Sample();  // a level that starts now counts this frame's tap
  if (holding_) {
    world_.GetService<engine::Input>().InjectPointerUp(pressAt_);
    holding_ = false;
    gap_ = std::max(gap_, Frames(kTapGap));
    return;
  }
  if (gap_ > 0) {
    --gap_;
    Think();
    return;
  }
  if (TryGuide()) return;
  if (TryDialog()) return;
  if (TryLockedChallenge()) return;
  if (TryPropButton()) return;
  if (TryBoard()) return;
  gap_ = Frames(kIdleLook);
}

bool Autoplay::TryGuide() {
  GuideManager* guide = GuideManager::Instance();
  if (!guide || guide->guideStep < 0 || !guide->guideCanvas || !probe_.Playing()) return false;
  // While the tutorial runs its overlay decides; the board takes no taps.
  gap_ = Frames(kIdleLook);
  std::optional<engine::Vec2> at = guide->guideCanvas->LiveTapPoint();
  if (!at) return true;
  engine::Log::Infof("autoplay: taps the tutorial's target at ({:.0f}, {:.0f})", at->x, at->y);
  Press(*at);
  gap_ = Frames(kDialogGap);
  return true;
}

bool Autoplay::TryPropButton() {
  if (!takeOffers_ || !probe_.Playing() || probe_.Seats().free != 1) return false;
  // Once per board position: a refused prop (the tip) would be pressed for ever.
  if (propPressTaps_ == levelTaps_) return false;
  std::optional<DialogPress> press = probe_.PropButtonPress();
  if (!press) return false;
  propPressTaps_ = levelTaps_;
  engine::Log::Infof("autoplay: presses {} on {}", press->button, press->panel);
  Press(press->screen);
  gap_ = Frames(kDialogGap);
  return true;
}

int Autoplay::ThinkBudget() const {
  // The same search per second of play at any step.
  return std::max(1, static_cast<int>(std::lround(kThinkBudget * step_ / kFrameSeconds)));
}

void Autoplay::Think() {
  // A level the look ahead can follow exactly is looked at between taps,
  // until a winning line is found.
  if (!inLevel_ || lineWins_ || solverSeats_ < 0 || !probe_.Playing()) return;
  const double start = ThreadMs();
  TryPlannedTap(true);
  worstDecisionMs_ = std::max(worstDecisionMs_, ThreadMs() - start);
}

bool Autoplay::TryDialog() {
  std::optional<DialogPress> press = takeOffers_ ? probe_.OfferTakePress() : std::nullopt;
  if (!press) press = probe_.NextDialogPress();
  if (!press) {
    settling_.reset();
    return false;
  }
  // A dialog that is still sliding or growing would move its button away
  // between the press and the release: press once it has stood still.
  const bool still = settling_ && settling_->panel == press->panel && settling_->button == press->button &&
                     (settling_->screen - press->screen).Length() < 0.5f;
  if (!still) {
    settling_ = press;
    gap_ = Frames(kSettle);
    return true;
  }
  settling_.reset();
  engine::Log::Infof("autoplay: presses {} on {}", press->button, press->panel);
  Press(press->screen);
  gap_ = Frames(kDialogGap);
  return true;
}

bool Autoplay::TryLockedChallenge() {
  if (restartedLocked_ || TrombleSceneLoader::TrombleIsGaming()) return false;
  const GameMode mode = TrombleGlobalGameMono::GetGameMode();
  if (mode == GameMode::Normal) return false;
  for (auto* entry : world_.FindObjectsOfType<GameUI::TrombleChallengeUIBtnItem>()) {
    // The lock is the button's own switch (the screen greys everything while an entry starts).
    if (entry->gameType != mode || !entry->button || entry->button->interactable() || entry->Starting()) continue;
    TrombleSceneLoader* loader = TrombleSceneLoader::Instance();
    if (!loader) return false;
    engine::Log::Infof("autoplay: the {} entry is locked; starts {} again through the scene loader", GameModeName(mode),
                       GameModeName(mode));
    restartedLocked_ = true;
    loader->TrombleMainScene({mode});
    gap_ = Frames(kDialogGap);
    return true;
  }
  return false;
}

Autoplay::Reading Autoplay::ReadLevel(SolverLevel& level, bool& whole) const {
  if (!probe_.HasPlan()) return Reading::kBlind;
  const VehicleView vehicles = probe_.Vehicles();
  // Only a parked vehicle is a position the look ahead knows. A passenger
  // still walking out of its door counts as standing on its cell: it is
  // tapped once it has arrived, others meanwhile.
  if (!vehicles.ready) return Reading::kNotReady;
  const std::optional<PlanView> plan = probe_.Plan();
  if (!plan || plan->vehicles.empty()) return Reading::kBlind;
  const BoardView board = probe_.Board();
  if (plan->vehicles.front().colour != vehicles.current || board.rows <= 0) return Reading::kBlind;

  level = SolverLevel{};
  whole = plan->complete;
  level.rows = board.rows;
  level.columns = board.columns;
  level.cells = board.cells;
  for (size_t i = 0; i < level.cells.size() && i < board.special.size(); ++i)
    if (level.cells[i] >= 0 && board.special[i]) level.cells[i] |= kSpecial;
  for (const PlanView::Door& d : plan->doors) {
    if (d.row < 0 || d.column < 0 || d.row >= board.rows || d.column >= board.columns) return Reading::kBlind;
    SolverDoor door;
    door.cell = d.row * board.columns + d.column;
    int& cell = level.cells[static_cast<size_t>(door.cell)];
    if (cell >= 0) door.passengers.push_back(cell);
    for (SkinType c : d.queued) door.passengers.push_back(static_cast<int>(c));
    cell = SolverLevel::kEmpty;
    level.doors.push_back(std::move(door));
  }
  for (const PlanView::Vehicle& v : plan->vehicles) level.vehicles.emplace_back(static_cast<int>(v.colour), v.specials);
  if (plan->count && plan->doorsOut) {
    // A door whose cell has emptied lets its next passenger out in a moment,
    // and the plan counts it then: the position is known once it has.
    for (const PlanView::Door& d : plan->doors)
      if (!d.queued.empty() && board.At(d.row, d.column) < 0) return Reading::kArriving;
    SolverPlan model = *plan->count;
    model.final = plan->complete;
    level.plan = std::move(model);
  }
  const SeatView seats = probe_.Seats();
  for (size_t i = 0; i < seats.seated.size(); ++i)
    level.seated.push_back(static_cast<int>(seats.seated[i]) | (i < seats.special.size() && seats.special[i] ? kSpecial : 0));
  level.capacity = std::max(1, plan->capacity);
  level.boardedSpecial = vehicles.specialsOn;
  level.boarded = std::max(0, level.capacity - vehicles.placesLeft - vehicles.specialsOn);
  level.seats = probe_.SeatCount();
  return Reading::kRead;
}

std::optional<SolverLevel> Autoplay::Sight() const {
  SolverLevel level;
  bool whole = false;
  if (!probe_.Playing() || ReadLevel(level, whole) != Reading::kRead || !(level.plan || whole)) return std::nullopt;
  return level;
}

std::optional<bool> Autoplay::TryPlannedTap(bool thinkOnly) {
  SolverLevel level;
  bool whole = false;
  switch (ReadLevel(level, whole)) {
    case Reading::kBlind: return std::nullopt;
    case Reading::kNotReady: return false;
    case Reading::kArriving: return ++plannedMisses_ > kPlannedMissLooks ? std::nullopt : std::optional<bool>(false);
    case Reading::kRead: break;
  }
  // Whether the model planned what the level did after the last tap.
  if (predicted_ && !thinkOnly) {
    ++modelChecks_;
    const SolverStep seen{level.vehicles, whole, level.boarded + level.boardedSpecial,
                          static_cast<int>(level.seated.size())};
    if (*predicted_ != seen) {
      ++modelMisses_;
      const auto show = [](const SolverStep& step) {
        std::string out;
        for (const SolverVehicle& v : step.vehicles) out += fmt::format(" {}/{}", v.colour, v.specials);
        return fmt::format("{} ({}), {} on board, {} seated", out, step.whole ? "whole" : "growing", step.boarded,
                           step.seated);
      };
      engine::Log::Warningf("autoplay: the model's plan differs: it planned{}; the level{}", show(*predicted_),
                            show(seen));
    }
    predicted_.reset();
  }
  const bool exact = level.plan.has_value() || whole;
  SolverAnswer answer;
  if (thinkOnly) {
    // Between taps: the search goes on from where the level stands, and what
    // it shows lost is kept for the next decision.
    // A winning line already found needs no more looking.
    if (exact && level.seats == solverSeats_ && !lineWins_)
      lineWins_ = solver_.Solve(level, ThinkBudget()).wins;
    return false;
  }
  if (exact) {
    // Positions are kept apart by the seats they were searched with.
    solverSeats_ = level.seats;
    answer = solver_.Solve(level, kSolverBudget);
    lineWins_ = answer.wins;
    // Without a winning line, and with the search not yet through, a player
    // thinks before the tap (the search goes on between frames): for a while
    // at each tap, and for a bounded time over the level.
    const bool searched = answer.positions < kSolverBudget;
    if (!answer.wins && !searched && frame_ - lastTapFrame_ < Frames(kTapThinking) &&
        levelThinking_ < Frames(kLevelThinking)) {
      levelThinking_ += Frames(kIdleLook);
      return false;
    }
  }
  if (!answer.wins && !whole) {
    // No winning line seen yet while the vehicles are still being planned:
    // of the ways to send the known ones off, the one that needs the fewest
    // seats.
    if (!exact) solverSeats_ = -1;
    std::optional<SolverPlan> kept = std::move(level.plan);
    level.plan.reset();
    const int seats = level.seats;
    for (level.seats = static_cast<int>(level.seated.size()) + 1; level.seats <= seats && !answer.wins; ++level.seats) {
      horizon_.Forget();
      answer = horizon_.Solve(level, kHorizonBudget);
    }
    level.seats = seats;
    level.plan = std::move(kept);
    if (!answer.wins) return std::nullopt;
  }
  if (answer.line.empty()) return std::nullopt;
  const SolverMove move = answer.line.front();
  for (const PassengerView& p : probe_.OutlinedPassengers())
    if (p.row == move.row && p.column == move.column) {
      plannedMisses_ = 0;
      std::vector<PassengerView> one{p};
      if (!TapFirst(one)) return false;
      if (level.plan) {
        const SolverTrace trace = PlayOnModel(level, {move});
        if (!trace.empty()) predicted_ = trace.front();
      }
      return true;
    }
  // Not outlined yet (a passenger still leaving its cell, say): look again,
  // for a while; a board the look ahead reads wrong is played by rule.
  return ++plannedMisses_ > kPlannedMissLooks ? std::nullopt : std::optional<bool>(false);
}

bool Autoplay::TryBoard() {
  if (!probe_.Playing()) return false;
  const double start = ThreadMs();
  std::optional<bool> planned = TryPlannedTap();
  worstDecisionMs_ = std::max(worstDecisionMs_, ThreadMs() - start);
  ++decisions_;
  if (planned) return *planned;
  predicted_.reset();  // a tap by rule is not followed on the model
  std::vector<PassengerView> outlined = probe_.OutlinedPassengers();
  if (outlined.empty()) return false;
  std::vector<PassengerView> boarding, seating;
  for (const PassengerView& p : outlined) (p.boardsNow ? boarding : seating).push_back(p);
  if (TapFirst(boarding)) return true;

  // A vehicle still driving in (or out) may take one of them: a seat is
  // kept free for a while rather than spent at once.
  const VehicleView vehicles = probe_.Vehicles();
  if (!vehicles.ready && vehicleWaits_ < kVehicleWaitLooks) {
    ++vehicleWaits_;
    return false;
  }
  const SeatView seats = probe_.Seats();
  if (seats.free <= 0) return false;
  // A seat is spent only once what is in reach has stood still.
  std::vector<std::pair<int, int>> reach;
  for (const PassengerView& p : outlined) reach.emplace_back(p.row, p.column);
  std::sort(reach.begin(), reach.end());
  if (reach != reach_) {
    reach_ = std::move(reach);
    reachSince_ = frame_;
  }
  if (frame_ - reachSince_ < Frames(kSeatSettle)) return false;
  // Nor while a door lets a passenger out: it may be the one the vehicle wants.
  const BoardView board = probe_.Board();
  if (board.arriving) return false;
  auto score = [&](const PassengerView& p) { return SeatScore(p, vehicles, seats); };
  // Digging out the colour the vehicle waits for, while the seats it takes
  // leave one free, else the next vehicle's colour, while they leave two
  // (one for the passenger the waiting vehicle still wants): of the cheapest
  // ways, the one whose first passenger is worth its seat most.
  const std::pair<SkinType, int> digs[] = {{vehicles.ready ? vehicles.current : SkinType::None, 1},
                                           {vehicles.next, 2}};
  for (auto [colour, spare] : digs) {
    if (colour == SkinType::None) continue;
    const PassengerView* pick = nullptr;
    for (const Dig& d : CheapestDigs(board, colour)) {
      if (d.cost > seats.free - spare) break;
      for (const PassengerView& p : seating)
        if (p.row == d.row && p.column == d.column && (!pick || score(p) > score(*pick))) pick = &p;
    }
    if (pick) {
      std::vector<PassengerView> one{*pick};
      return TapFirst(one);
    }
  }
  auto tapped = [&](const PassengerView& p) {
    auto it = lastTap_.find({p.row, p.column});
    return it == lastTap_.end() ? -1 : it->second;
  };
  // Door passengers were planned for in turns, door after door: they are
  // taken in that order, the door waiting longest first.
  auto atDoor = [&](const PassengerView& p) {
    return board.rows > 0 && p.row < board.rows && p.column < board.columns && board.IsDoor(p.row, p.column);
  };
  auto key = [&](const PassengerView& p) { return std::pair{atDoor(p) ? -tapped(p) : 0, score(p)}; };
  std::stable_sort(seating.begin(), seating.end(), [&](const PassengerView& a, const PassengerView& b) {
    if (key(a) != key(b)) return key(a) > key(b);
    return tapped(a) < tapped(b);
  });
  size_t best = 0;
  while (best < seating.size() && key(seating[best]) == key(seating[0]) && tapped(seating[best]) == tapped(seating[0]))
    ++best;
  return TapFirst(seating, best);
}

bool Autoplay::TapFirst(std::vector<PassengerView>& order, size_t equal) {
  if (order.empty()) return false;
  // The first `equal` are equally good: one is drawn from the run's
  // generator, the rest follow should it be hidden behind another figure.
  if (equal == 0 || equal > order.size()) equal = order.size();
  const auto first = static_cast<std::ptrdiff_t>(rng_.Range(0, static_cast<int>(equal)));
  std::rotate(order.begin(), order.begin() + first, order.begin() + static_cast<std::ptrdiff_t>(equal));
  for (const PassengerView& p : order) {
    if (std::optional<engine::Vec2> at = probe_.TapPoint(p)) {
      Press(*at);
      lastTap_[{p.row, p.column}] = frame_;
      lastTapFrame_ = frame_;
      ++levelTaps_;
      vehicleWaits_ = 0;
      return true;
    }
  }
  return false;
}

void Autoplay::AfterFrame() {
  ++framesSinceResult_;
  Sample();
  if (!inLevel_) return;
  ++levelFrames_;
  // While play is on no result dialog is open: the dialogs are read only
  // once the state has left play.
  Outcome verdict = seen_;
  if (verdict == Outcome::None && !probe_.Playing()) verdict = probe_.DialogOutcome();
  if (verdict == Outcome::None) return;
  // A boss level is played in place of a regular one while the game stays in
  // its own mode: the line names the mode the level was played in.
  auto* levels = engine::FindObjectOfType<TrombleLevelManager>();
  std::string mode = levels && levels->isBossChange ? std::string(GameModeName(GameMode::BossComing)) : probe_.ModeName();
  result_ = AutoplayResult{probe_.Level(), std::move(mode), verdict, levelTaps_, levelFrames_};
  inLevel_ = false;
  seen_ = Outcome::None;
  framesSinceResult_ = 0;
  vehicleWaits_ = 0;
}

bool Autoplay::ResultDialogOpen() const { return probe_.DialogOutcome() != Outcome::None; }

std::optional<AutoplayResult> Autoplay::TakeResult() {
  std::optional<AutoplayResult> r = std::move(result_);
  result_.reset();
  return r;
}

// After the game's start: into the game scene in the mode asked for. The
// scene loader sends a player below level 3 there by itself, in the normal
// mode, and reads the mode only later, as the game scene starts; above that
// the menu would stay, and the autoplay asks the loader as the menu would.
void EnterGameScene(const Options& options) {
  const std::optional<GameMode> mode = GameModeNamed(options.mode);
  TrombleSceneLoader* loader = TrombleSceneLoader::Instance();
  if (!loader || TrombleSceneLoader::TrombleIsGaming() || PlayerProgressPrefs::GetLevel() <= 2) {
    if (mode) TrombleGlobalGameMono::SetGameMode(*mode);
    return;
  }
  std::vector<std::any> args;
  if (mode && *mode != GameMode::Normal) args.emplace_back(*mode);
  loader->TrombleMainScene(std::move(args));
}

void PrepareAutoplay(const Options& options) {
  if (options.level > 0) {
    ISaveStore& store = GameServices::GetSaveStore();
    store.SetInt("LevelInfo", options.level);
    store.Save();
  }
  if (std::optional<GameMode> mode = GameModeNamed(options.mode)) TrombleGlobalGameMono::SetGameMode(*mode);
}

int RunAutoplay(engine::World& world, const Options& options, std::FILE* out) {
  EnterGameScene(options);
  Autoplay player(world, options.seed, kFrameSeconds);
  player.SetTakeOffers(options.takeOffers);
  for (int results = 0; results < options.levels;) {
    player.BeforeFrame();
    world.Step(kFrameSeconds);
    player.AfterFrame();
    if (std::optional<AutoplayResult> r = player.TakeResult()) {
      std::fprintf(out, "%s\n", ResultLine(*r).c_str());
      if (options.takeOffers) std::fprintf(out, "%s\n", PropsLine(r->level, player.propUses()).c_str());
      std::fflush(out);
      ++results;
    } else if (player.stuck()) {
      engine::Log::Errorf("autoplay: no level ended within {} frames ({} presses so far)", player.frameBound(),
                          player.pressCount());
      return 1;
    }
  }
  // The last level's dialogs come a moment after its verdict, and the win is
  // saved as they open: the run ends once they are there.
  for (int i = 0; i < kFramesPerSecond * 5 && !player.ResultDialogOpen(); ++i) world.Step(kFrameSeconds);
  return 0;
}

}  // namespace app
