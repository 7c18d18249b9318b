/*
 * Turns the running game's objects into plain views, screen points and verdicts that a caller can
 * act on without touching game types. Passengers go from OutlinedPassengers to TapPoint, which
 * finds a pixel where a tap would pick that passenger. Dialogs go through a table of rules: an
 * open panel's rule lists its controls, and the first that is live and not covered becomes the
 * press to make. Board, Seats, Vehicles and Plan copy state out of the managers. The probe keeps
 * nothing between calls, so a view is true for the moment it was taken, and a missing manager,
 * panel or map yields defaults or no value.
 */
#include "app/screen_probe.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "board/level_data_map.h"
#include "board/tromble_level_manager.h"
#include "board/inter_component.h"
#include "board/map_component.h"
#include "board/tromble_map_manager.h"
#include "collection/tromble_achievements_canvas.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "foundation/game_manager.h"
#include "foundation/game_services.h"
#include "foundation/game_state.h"
#include "foundation/tesk/ui_panel.h"
#include "passengers/base_door_behaviour.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"
#include "screens/boss_challenge_pass_canvas_panel.h"
#include "vehicles/base_vehicle_mono.h"
#include "vehicles/tromble_bus_manager.h"

namespace app {

namespace {

using engine::Vec2;
using engine::Vec3;

// ---- dialogs: which control a player presses on each screen ----

using Controls = std::vector<engine::Selectable*>;

// The control at a child path of the dialog, when there is one.
void AddAt(engine::GameObject& root, std::string_view path, Controls& out) {
  // A path that finds nothing, or an object without a Selectable, adds nothing. Rules can
  // therefore name controls that may be absent. The order of the AddAt calls is the order of
  // preference.
  if (engine::GameObject* g = root.Find(path))
    if (auto* s = g->GetComponent<engine::Selectable>()) out.push_back(s);
}

// Each answered dialog, by registry key, with the controls to press in order
// of preference; the first live one is pressed. Earlier rows sit on top of
// later ones (the tutorial overlay and the prop offer cover the rest).
struct DialogRule {
  // Compared with PanelTypeName(), so it must match that name exactly.
  std::string_view panel;
  std::function<void(Tesk::UIPanel&, Controls&)> controls;
};

// Built on the first call and shared after that. The functions capture nothing and are handed the
// panel at each use, so the table holds no pointer to a panel that may since be gone.
const std::vector<DialogRule>& DialogRules() {
  static const std::vector<DialogRule> rules = {
      // The tutorial's hole over its passenger, then its tap-anywhere end.
      {"GuideCanvas",
       [](Tesk::UIPanel& p, Controls& c) {
         AddAt(p.gameObject(), "TipsPanel/TargetArea", c);
         AddAt(p.gameObject(), "TipsPanel/AllArea", c);
       }},
      // Every offer is declined: the autoplay plays what it is given.
      {"GameUI.PropPanel", [](Tesk::UIPanel& p, Controls& c) { AddAt(p.gameObject(), "Context/CloseBtn", c); }},
      // The boss challenge is taken.
      {"GameUI.BossChallengeCanvasPanel",
       [](Tesk::UIPanel& p, Controls& c) { AddAt(p.gameObject(), "Context/Btngroup/VideoButton", c); }},
      {"GameUI.TrombleBossChallengePassCanvasPanel",
       [](Tesk::UIPanel& p, Controls& c) {
         // The rule was matched by name alone, so the cast confirms the type before its fields are
         // read. A mismatch adds no controls.
         if (auto* boss = dynamic_cast<GameUI::TrombleBossChallengePassCanvasPanel*>(&p))
           for (auto& b : boss->nextLevelBtns)
             if (b) c.push_back(b.get());
       }},
      {"GameUI.GameOverPanel",
       [](Tesk::UIPanel& p, Controls& c) {
         AddAt(p.gameObject(), "PassPanel/NextBtn", c);
         AddAt(p.gameObject(), "FailPanel/RetryBtn", c);
         AddAt(p.gameObject(), "FailPanel/VideoRetryBtn", c);
       }},
      {"GameUI.GamePassCanvasPanel",
       [](Tesk::UIPanel& p, Controls& c) { AddAt(p.gameObject(), "Context/Btngroup/NextButton", c); }},
      {"CityMapCanvas", [](Tesk::UIPanel& p, Controls& c) { AddAt(p.gameObject(), "Context/CloseBtn", c); }},
      // Confirm once a province is chosen; until then choose the first.
      {"GameUI.TrombleSelectProvinceCanvasPanel",
       [](Tesk::UIPanel& p, Controls& c) {
         // The confirm button is listed first but is passed over while it is not live or not
         // reachable; the toggle below is then the one pressed.
         AddAt(p.gameObject(), "background/OkBtn", c);
         engine::GameObject* content = p.gameObject().Find("background/ScrollView/Viewport/Content");
         // The break ends the loop after one toggle, so a single choice is considered. If it is
         // already on it is not added, as a second press is not wanted. Without the content object
         // the whole dialog is searched.
         for (auto* t : (content ? *content : p.gameObject()).GetComponentsInChildren<engine::Toggle>()) {
           if (!t->isOn()) c.push_back(t);
           break;
         }
       }},
      {"GameUI.BoardStageCanvasPanel",
       [](Tesk::UIPanel& p, Controls& c) { AddAt(p.gameObject(), "Context/NextButton", c); }},
      // Back in the menu after a challenge: the same challenge again.
      {"GameUI.TrombleAchievementsCanvas",
       [](Tesk::UIPanel& p, Controls& c) {
         // Entries for other modes are skipped, so what the mode is at this moment decides which
         // challenge is started again.
         for (auto* entry : p.gameObject().GetComponentsInChildren<GameUI::TrombleChallengeUIBtnItem>())
           if (entry->gameType == TrombleGlobalGameMono::GetGameMode() && entry->button) c.push_back(entry->button.get());
       }},
  };
  return rules;
}

// A point inside the control where a press reaches it (no other UI on top),
// trying its centre first.
std::optional<Vec2> PressPoint(engine::Selectable& control) {
  auto* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  Vec3 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 are opposite ones, and their x and y are used directly as screen coordinates,
  // with no camera in between.
  const Vec2 lo{c[0].x, c[0].y}, hi{c[2].x, c[2].y};
  // Fractions of the rectangle. With corners (100, 200) and (300, 260) the points tried are (200,
  // 230), (160, 230), (240, 230), (200, 218) and (200, 242). The off-centre ones help when
  // something covers just the middle.
  static constexpr std::array<Vec2, 5> kAt = {Vec2{0.5f, 0.5f}, Vec2{0.3f, 0.5f}, Vec2{0.7f, 0.5f},
                                              Vec2{0.5f, 0.3f}, Vec2{0.5f, 0.7f}};
  const engine::EventSystem& events = engine::EventSystem::Get();
  for (Vec2 f : kAt) {
    Vec2 p{lo.x + (hi.x - lo.x) * f.x, lo.y + (hi.y - lo.y) * f.y};
    engine::GameObject* hit = events.FirstHit(p);
    // What is compared is the object that would handle the click, not the object hit, so a hit on
    // another graphic counts as long as its click goes to this control.
    if (hit && engine::EventSystem::GetEventHandler<engine::PointerClickHandler>(hit) == &control.gameObject())
      return p;
  }
  return std::nullopt;
}

// Covers state alone. A live control can still lie under other UI, which is why callers go on to
// PressPoint.
bool Live(const engine::Selectable& s) { return s.gameObject().activeInHierarchy() && s.IsInteractable(); }

// The open dialogs: panels on active objects. The panels' type search is
// kept until a panel is shown, hidden or made; the registry alone would miss
// a panel made after it registered its screens.
std::vector<Tesk::UIPanel*> OpenPanels() { return engine::World::Get().FindObjectsOfType<Tesk::UIPanel>(); }

// Gives the first panel with that name in the list, or null. The list is passed in so that one
// search of the world can serve several lookups.
Tesk::UIPanel* OpenPanel(const std::vector<Tesk::UIPanel*>& open, std::string_view key) {
  for (Tesk::UIPanel* p : open)
    if (p->PanelTypeName() == key) return p;
  return nullptr;
}

// ---- the board ----

std::optional<Vec2> TapPointOf(MoveComponent& p, const engine::Camera& camera) {
  // A passenger whose collider is missing or switched off cannot be hit by the ray below, so it is
  // refused before any point is tried.
  engine::Collider* collider = p.GetCollider();
  if (!collider || !collider->isActiveAndEnabled()) return std::nullopt;
  const engine::Bounds b = collider->bounds();
  const Vec3 centre = b.center();
  const float up = b.extents().y;
  // Three heights on the body, so that a passenger partly hidden by another may still be reached.
  // With the centre at y = 2 and a half height of 1 they are 2, 2.5 and 1.5.
  const std::array<Vec3, 3> at = {centre, centre + Vec3{0, up * 0.5f, 0}, centre - Vec3{0, up * 0.5f, 0}};
  const auto& physics = engine::World::Get().GetService<engine::Physics>();
  const engine::EventSystem& events = engine::EventSystem::Get();
  const engine::Screen& screen = engine::Screen::Get();
  for (Vec3 w : at) {
    Vec3 s = camera.WorldToScreenPoint(w);
    // A depth of zero or less is not in front of the camera. The right and top limits are
    // exclusive: at a width of 1080 the last accepted x is just below 1080.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= screen.width() || s.y >= screen.height()) continue;
    Vec2 point{s.x, s.y};
    if (events.IsPointerOverUI(point)) continue;
    engine::RaycastHit hit;
    if (!physics.RaycastScreenPoint(camera, point, hit)) continue;
    engine::GameObject* picked = hit.gameObject();
    // The ray may meet another passenger or a piece of scenery first. A tap there would pick the
    // wrong thing, so the point is dropped and the next height tried.
    if (picked && picked->GetComponent<MoveComponent>() == &p) return point;
  }
  return std::nullopt;
}

// The scene's level flow, found without making one.
GameManager* Flow() { return engine::FindObjectOfType<GameManager>(); }

}  // namespace

// Both ways of finding passengers pass through the same filter, add, so the conditions for
// accepting a tap are kept in one place.
std::vector<PassengerView> ScreenProbe::OutlinedPassengers() const {
  std::vector<PassengerView> out;
  TrombleBusManager* buses = TrombleBusManager::Instance();
  auto add = [&](MoveComponent* p) {
    if (!p->CanMove || !p->IsCanOperable || p->HasGoAway || !p->interPoint()) return;
    if (!p->gameObject().CompareTag("Player")) return;
    // MapPos.x is the row and MapPos.y the column, as in Board(). Without a bus manager nobody
    // counts as boarding now.
    out.push_back({p, p->skinType, p->MapPos.x, p->MapPos.y, buses && buses->TrombleIsCanAboardCurrentBus(p)});
  };
  // The board in play knows who stands on its cells (row by row, the order
  // they stand in the scene as well): no walk of the scene for passengers.
  // Passengers on no board's cells are searched for.
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  if (Brask::MapComponent* map = maps ? maps->currentMap.get() : nullptr) {
    // A cell may still refer to a passenger that is inactive or disabled, so that is checked here
    // before the filter runs.
    for (const engine::Ref<Brask::InterComponent>& cell : map->InterPoints)
      if (MoveComponent* p = cell ? cell->playerMoveComponent.get() : nullptr; p && p->isActiveAndEnabled()) add(p);
  } else {
    for (MoveComponent* p : engine::World::Get().FindObjectsOfType<MoveComponent>()) add(p);
  }
  return out;
}

std::optional<Vec2> ScreenProbe::TapPoint(const PassengerView& view) const {
  engine::Camera* camera = engine::Camera::main();
  // The view may have been taken earlier, so its reference is checked again before use.
  MoveComponent* p = view.passenger.get();
  if (!camera || !p) return std::nullopt;
  return TapPointOf(*p, *camera);
}

VehicleView ScreenProbe::Vehicles() const {
  VehicleView v;
  TrombleBusManager* buses = TrombleBusManager::Instance();
  if (!buses) return v;
  if (BaseVehicleMono* bus = buses->CurrentBus.get()) {
    v.current = bus->skinType;
    // Both tests are needed: a vehicle still moving, or one already full, does not count as ready
    // although it is the current one.
    v.ready = !buses->TrombleIsCurrentBusMoving() && !buses->TrombleIsCurrentBusIsFilled();
    // A vehicle with 3 places and 1 passenger has 2 left.
    v.placesLeft = bus->Capacity() - bus->PeopleCount();
    for (const auto& p : bus->_components)
      if (p && p->IsSpecial()) ++v.specialsOn;
  }
  if (BaseVehicleMono* next = buses->NextBus.get()) v.next = next->skinType;
  return v;
}

SeatView ScreenProbe::Seats() const {
  SeatView s;
  TrombleGridManager* row = TrombleGridManager::Instance();
  if (!row) return s;
  // The two lists grow together, so the same index in both describes the same passenger.
  for (const auto& mc : row->_moveComponents)
    if (mc) {
      s.seated.push_back(mc->skinType);
      s.special.push_back(mc->IsSpecial());
    }
  // Uses the length of the list, so an empty entry skipped above still takes a seat here. With 5
  // seats and 3 entries 2 are free; with 6 entries the result would be -1 and is raised to 0.
  s.free = row->MaxGridCount - static_cast<int>(row->_moveComponents.size());
  if (s.free < 0) s.free = 0;
  return s;
}

BoardView ScreenProbe::Board() const {
  BoardView view;
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  Brask::MapComponent* map = maps ? maps->currentMap.get() : nullptr;
  if (!map) return view;
  view.rows = map->RowCount();
  view.columns = map->ColumnCount();
  const size_t n = static_cast<size_t>(view.rows * view.columns);
  // Starts as wall throughout, so a position that no cell component describes stays impassable.
  view.cells.assign(n, BoardView::kWall);
  view.doorCell.assign(n, false);
  view.special.assign(n, false);
  for (const auto& ref : map->InterPoints) {
    const Brask::InterComponent* cell = ref.get();
    if (!cell) continue;
    const int r = cell->MapPos.x, c = cell->MapPos.y;
    if (r < 0 || c < 0 || r >= view.rows || c >= view.columns) continue;
    // Row-major, matching BoardView::At: with 5 columns, row 2 and column 3 give index 13. The
    // range check above keeps this inside the three vectors.
    const size_t i = static_cast<size_t>(r * view.columns + c);
    // Set before the obstacle test, so a door's cell is marked as one even when it is also an
    // obstacle.
    view.doorCell[i] = cell->IsTroop;
    if (cell->isObstacle) continue;
    if (MoveComponent* p = cell->playerMoveComponent.get()) {
      view.cells[i] = static_cast<int>(p->skinType);
      view.special[i] = p->IsSpecial();
      // Not tappable while it walks in from its door.
      const engine::Collider* collider = p->GetCollider();
      if (cell->IsTroop && collider && !collider->isActiveAndEnabled()) view.arriving = true;
    } else {
      // A door's cell with nobody on it is a wall, because nobody walks through a door; other free
      // cells are empty.
      view.cells[i] = cell->IsTroop ? BoardView::kWall : BoardView::kEmpty;
    }
  }
  return view;
}

namespace {

// The designed level's plan in play, when it has its grid.
Orlen::LevelDataMap* PlanInPlay(Brask::MapComponent*& map) {
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  // The map is written even when no plan is returned. Plan() needs it afterwards to compare the
  // grid's size with the board's.
  map = maps ? maps->currentMap.get() : nullptr;
  Orlen::LevelDataMap* plan = map ? map->levelDataMap.get() : nullptr;
  return plan && plan->gridMap ? plan : nullptr;
}

}  // namespace

bool ScreenProbe::HasPlan() const {
  Brask::MapComponent* map = nullptr;
  const Orlen::LevelDataMap* plan = PlanInPlay(map);
  // Stricter than Plan(), which also returns a view when the list of vehicles is empty.
  return plan && !plan->bus.empty();
}

std::optional<PlanView> ScreenProbe::Plan() const {
  Brask::MapComponent* map = nullptr;
  Orlen::LevelDataMap* plan = PlanInPlay(map);
  if (!plan) return std::nullopt;
  // Codes 2 to 6 are the colours 1 to 5, as the board creates its vehicles.
  const auto colour = [](int code) { return code >= 2 && code <= 6 ? static_cast<SkinType>(code - 1) : static_cast<SkinType>(0); };
  PlanView view;
  view.complete = plan->_isReadListAll;
  view.capacity = plan->busCapacity;
  // The vehicles already made took their special places from the plan; the
  // later ones will take theirs, colour by colour, from what it holds.
  std::vector<BaseVehicleMono*> made;
  // Positions here must line up with plan->bus: the current vehicle is 0, the next is 1, the
  // others follow. Null entries are therefore kept, not skipped, or later vehicles would be
  // matched with the wrong plan entry.
  if (TrombleBusManager* buses = TrombleBusManager::Instance()) {
    made.push_back(buses->CurrentBus.get());
    made.push_back(buses->NextBus.get());
    for (const auto& b : buses->BusComponents) made.push_back(b.get());
  }
  // With isCacheArry set one place fewer is read per vehicle: 2 instead of 3 for a capacity of 3.
  const int take = plan->isCacheArry ? plan->busCapacity - 1 : plan->busCapacity;
  // The next unread position in _busDict for each code, shared by vehicles of the same colour. If
  // a colour holds 1, 0, 1, 0 and take is 3, the first vehicle reads 1, 0, 1 and gets 2 specials;
  // the second reads the last 0, runs past the end and gets none.
  std::map<int, size_t> used;
  for (size_t i = 0; i < plan->bus.size(); ++i) {
    const int code = plan->bus[i];
    // Code 4 becomes colour 3; a code outside 2 to 6 becomes 0.
    PlanView::Vehicle v{colour(code), 0};
    if (i < made.size()) {
      v.specials = made[i] ? made[i]->specialCount : 0;
    } else if (auto it = plan->_busDict.find(code); it != plan->_busDict.end()) {
      for (int k = 0; k < take; ++k, ++used[code])
        if (used[code] < it->second.size() && it->second[used[code]] > 0) ++v.specials;
    }
    view.vehicles.push_back(v);
  }
  for (const auto& ref : plan->doors) {
    const BaseDoorBehaviour* door = ref.get();
    if (!door) continue;
    PlanView::Door d;
    // A door's TP has the column in x and the row in y, the other way round from a cell's MapPos.
    d.row = door->TP.y;
    d.column = door->TP.x;
    for (int code : door->people) d.queued.push_back(colour(code));
    view.doors.push_back(std::move(d));
  }
  const Orlen::GridMap& grid = *plan->gridMap;
  // The solver's counts are indexed by board cell, so they are built only when both sizes agree.
  // Otherwise count stays empty and doorsOut keeps its default of true.
  if (grid.width == map->ColumnCount() && grid.height == map->RowCount() && grid.width > 0 && grid.height > 0) {
    SolverPlan count;
    count.early = plan->isCacheArry;
    const size_t n = static_cast<size_t>(grid.width * grid.height);
    count.code.assign(n, 0);
    count.counted.assign(n, false);
    count.flag.assign(n, false);
    count.kind.assign(n, 0);
    for (int Y = 0; Y < grid.height; ++Y)
      for (int X = 0; X < grid.width; ++X) {
        const Orlen::GridMap::Cell& c = grid.GetCell(X, Y);
        // Since the width equals the board's column count, this index means the same cell as in
        // Board().
        const size_t i = static_cast<size_t>(Y * grid.width + X);
        count.code[i] = c.C;
        count.counted[i] = c.mark == 1;
        count.flag[i] = c.special != 0;
        count.kind[i] = static_cast<int>(c.cellType);
      }
    std::vector<bool> listed(n, false);
    for (const Orlen::GridMap::Cell* c : grid.canMoveCellList) {
      // Skips positions outside the grid and repeats, so a cell appears in movable once, at the
      // place where it was first listed.
      const int i = c->Y * grid.width + c->X;
      if (i < 0 || static_cast<size_t>(i) >= n || listed[static_cast<size_t>(i)]) continue;
      listed[static_cast<size_t>(i)] = true;
      count.movable.push_back(i);
    }
    for (size_t k = 0; k < 6; ++k) {
      count.waiting[k] = plan->arry[k];
      count.lastSeat[k] = plan->cacheArry[k];
      for (int32_t f : plan->arryQueue[k]) count.flags[k].push_back(f > 0);
    }
    // One door that still has its first passenger to let out, and has people queued, is enough to
    // clear the flag.
    for (const auto& ref : plan->doors)
      if (const BaseDoorBehaviour* door = ref.get(); door && door->_isFirst && !door->people.empty()) view.doorsOut = false;
    view.count = std::move(count);
  }
  return view;
}

int ScreenProbe::SeatCount() const {
  TrombleGridManager* row = TrombleGridManager::Instance();
  return row ? row->MaxGridCount : 0;
}

std::optional<DialogPress> ScreenProbe::NextDialogPress() const {
  const std::vector<Tesk::UIPanel*> open = OpenPanels();
  // The outer loop runs over the rules, not the open panels, so the table's order decides between
  // two open dialogs. If no control of the upper one is live and reachable, the search goes on to
  // the next rule.
  for (const DialogRule& rule : DialogRules()) {
    Tesk::UIPanel* panel = OpenPanel(open, rule.panel);
    if (!panel) continue;
    Controls controls;
    rule.controls(*panel, controls);
    for (engine::Selectable* c : controls) {
      if (!Live(*c)) continue;
      if (std::optional<Vec2> p = PressPoint(*c)) return DialogPress{std::string(rule.panel), c->gameObject().name(), *p};
    }
  }
  return std::nullopt;
}

std::optional<DialogPress> ScreenProbe::OfferTakePress() const {
  // The rule table closes this same panel through its close button. A caller that wants the offer
  // has to ask here instead of taking NextDialogPress().
  Tesk::UIPanel* panel = OpenPanel(OpenPanels(), "GameUI.PropPanel");
  if (!panel) return std::nullopt;
  Controls controls;
  AddAt(panel->gameObject(), "Context/VideoBtn", controls);
  for (engine::Selectable* c : controls)
    if (Live(*c))
      if (std::optional<Vec2> p = PressPoint(*c)) return DialogPress{"GameUI.PropPanel", c->gameObject().name(), *p};
  return std::nullopt;
}

std::optional<DialogPress> ScreenProbe::PropButtonPress() const {
  Tesk::UIPanel* hud = OpenPanel(OpenPanels(), "GameUI.TrombleGameCanvas");
  if (!hud) return std::nullopt;
  // The order of preference, not of number: PropBtn0, then PropBtn2, then PropBtn1. A button that
  // is missing, not live or covered gives way to the next.
  for (int id : {0, 2, 1}) {
    Controls controls;
    AddAt(hud->gameObject(), "PropGroup/PropBtn" + std::to_string(id), controls);
    for (engine::Selectable* c : controls)
      if (Live(*c))
        if (std::optional<Vec2> p = PressPoint(*c))
          return DialogPress{"GameUI.TrombleGameCanvas", c->gameObject().name(), *p};
  }
  return std::nullopt;
}

bool ScreenProbe::Playing() const { return GameState::IsStarted(); }

bool ScreenProbe::LevelRunning() const {
  return GameState::CurrentState == GameStateType::Init || GameState::CurrentState == GameStateType::Start;
}

Outcome ScreenProbe::StateOutcome() const {
  switch (GameState::CurrentState) {
    case GameStateType::Pass: return Outcome::Win;
    case GameStateType::Over: return Outcome::Lose;
    default: return Outcome::None;
  }
}

// Result dialogs are told apart by the arguments they were opened with. For the game over panel a
// first argument of -1, or none, is a loss and another value a win; for the boss panel a missing
// argument is a loss. The city map counts as a win only with exactly two arguments.
Outcome ScreenProbe::DialogOutcome() const {
  const std::vector<Tesk::UIPanel*> open = OpenPanels();
  if (Tesk::UIPanel* p = OpenPanel(open, "GameUI.GameOverPanel"))
    return p->ArgAt<int>(0, -1) == -1 ? Outcome::Lose : Outcome::Win;
  if (Tesk::UIPanel* p = OpenPanel(open, "GameUI.TrombleBossChallengePassCanvasPanel"))
    return p->ArgAt<bool>(0, false) ? Outcome::Win : Outcome::Lose;
  // Every road after a won normal level: the city map's light-up view, the
  // province picker and its team dialog, the level-passed dialog.
  if (Tesk::UIPanel* p = OpenPanel(open, "CityMapCanvas"))
    if (p->Args.size() == 2) return Outcome::Win;
  // Being open is enough for these three. They come last, so a verdict from the panels above takes
  // precedence.
  for (std::string_view key :
       {"GameUI.GamePassCanvasPanel", "GameUI.TrombleSelectProvinceCanvasPanel", "GameUI.BoardStageCanvasPanel"})
    if (OpenPanel(open, key)) return Outcome::Win;
  return Outcome::None;
}

int ScreenProbe::Level() const {
  // Sources are tried from the most direct to the saved one, and a level of 0 or less is taken as
  // not set. If neither manager has a level, the saved value is used, or 1 when nothing is saved.
  if (GameManager* flow = Flow())
    if (flow->level > 0) return flow->level;
  if (Brask::TrombleMapManager* map = TrombleLevelManager::MapManager())
    if (map->Level > 0) return map->Level;
  return GameServices::GetSaveStore().GetInt("LevelInfo", 1);
}

std::string ScreenProbe::ModeName() const {
  GameManager* flow = Flow();
  // The level flow's own mode wins while the flow exists; otherwise the global mode is named.
  return std::string(GameModeName(flow ? flow->GetGameMode() : TrombleGlobalGameMono::GetGameMode()));
}

}  // namespace app
