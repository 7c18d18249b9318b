/*
 * Runs the first level's tutorial as a numbered sequence: it points at four passengers in turn,
 * waits for each to reach the bus or a seat, then shows where the boss is. SetUp decides once
 * whether the tutorial runs, RegisterPassenger collects the passengers, and UpdateGude adds up
 * frame time and moves guideStep on. A tap only sets a passenger going; the bus or the seats
 * decide when the step is done. FinishGuide and Abort both return guideStep to -1, the idle value,
 * and give the passengers their colliders back.
 */
#include "props/guide_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/map_component.h"
#include "board/tromble_level_manager.h"
#include "board/tromble_map_manager.h"
#include "engine/physics/collider.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "foundation/player_progress_prefs.h"
#include "passengers/move_component.h"
#include "passengers/tromble_grid_manager.h"
#include "props/guide_canvas.h"
#include "screens/tromble_game_canvas.h"
#include "vehicles/base_vehicle_mono.h"

namespace {

constexpr float kFirstWait = 0.8f;   // before each target, and from the bus leaving to the boss step
constexpr float kSecondBlue = 0.6f;  // from the second blue passenger counted to the third shown
// In canvas units: it becomes the size of the overlay's hole frame.
const engine::Vec2 kBossHole{120, 120};
// In canvas units too, added to the bubble's own share: a 200-unit bubble sits 200 * 0.55 + 60 =
// 170 units from the slot.
constexpr float kBossTipHeight = 60;

// Where the HUD shows the boss, first match wins: the progress strip's boss
// slot; a HUD without the strip points at the level title instead.
constexpr const char* kBossSlotPaths[] = {"LevelProgress/BossItem", "LevelTitle"};

}  // namespace

void GuideManager::Awake() { _instance = this; }

void GuideManager::OnDestroy() {
  // Cleared only if it still points here, so destroying an old manager does not drop a newer one.
  if (_instance.get() == this) _instance = nullptr;
}

void GuideManager::Start() {
  // The overlay is one of the scene's screens, copied in with them.
  if (!guideCanvas) guideCanvas = GameUI::GuideCanvas::Panel();
  SetUp();
}

void GuideManager::Update() {
  // Start may run before a level has begun, so the decision is tried again each frame until SetUp
  // has made it.
  if (!setUp_) SetUp();
}

void GuideManager::SetUp() {
  if (setUp_) return;
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  if (!maps || maps->Level < 1) return;  // no level started yet: decided when one is
  // Set before either outcome, so the choice is made once for this object and a later level does
  // not reopen it.
  setUp_ = true;
  if (PlayerProgressPrefs::IsGuidancePending() && maps->Level == 1) {
    guideStep = 0;
    _guideTimer = 0;
    return;
  }
  // Reached on any level other than 1 as well: a player who starts on level 3 with the flag
  // pending loses the tutorial for good, not just for this level.
  PlayerProgressPrefs::SetGuidancePending(false);
  guideStep = -1;
  gameObject().SetActive(false);
}

void GuideManager::GuideLog(const std::string& message) const {
  if (isDebugGuideStep) engine::Log::Info(fmt::format("{}: {}", guideStep, message));
}

// Changes step and clears the tap state, so the time limit starts afresh for each step.
// _guideTimer is left alone; callers zero it where the next wait should begin.
void GuideManager::Enter(int step, const char* message) {
  guideStep = step;
  tapped_ = false;
  waitTimer_ = 0;
  if (message) GuideLog(message);
}

void GuideManager::SetColliders(bool on) {
  // Passengers can disappear while the list still holds their Refs, so each one is tested before
  // use.
  for (const engine::Ref<MoveComponent>& p : peoples)
    if (MoveComponent* mc = p.get())
      if (engine::Collider* c = mc->GetCollider()) c->SetEnabled(on);
}

int GuideManager::SeatedCount() const {
  TrombleGridManager* seats = TrombleGridManager::Instance();
  return seats ? static_cast<int>(seats->_moveComponents.size()) : 0;
}

engine::RectTransform* GuideManager::BossSlot() const {
  if (bossRect) return bossRect.get();
  GameUI::TrombleGameCanvas* hud = GameUI::TrombleGameCanvas::Panel();
  if (!hud) return nullptr;
  for (const char* path : kBossSlotPaths)
    if (engine::GameObject* slot = hud->gameObject().Find(path))
      if (auto* rect = slot->GetComponent<engine::RectTransform>()) return rect;
  return nullptr;
}

// Index 0 marks a new board and must come first: it empties the list and forgets the old
// passengers and the bus. The tutorial's four are known purely by their place in the order, so a
// change to the level's passenger order has to be matched in the switch below.
void GuideManager::RegisterPassenger(int index, MoveComponent* passenger) {
  if (index == 0) {
    peoples.clear();
    blueP1 = redP2 = blueP3 = blueP4 = nullptr;
    targetBus = nullptr;
    // Step 0 needs no reset and -1 must stay idle, so a restart after the tutorial has ended does
    // not bring it back.
    if (guideStep > 0) {
      // A restart rebuilt the board under a tutorial mid-way: begin again on the new passengers.
      engine::Log::Warningf("新手教程: 第一关重新开始, 教程从第 {} 步回到第 0 步", guideStep);
      if (GameUI::GuideCanvas* canvas = guideCanvas.get()) {
        canvas->HideGuideMask();
        canvas->HideHandAndTips();
      }
      Enter(0, nullptr);
      _guideTimer = 0;
    }
  }
  if (!passenger) return;
  peoples.emplace_back(passenger);
  switch (index) {
    case 2: blueP4 = passenger; break;
    case 5: blueP3 = passenger; break;
    case 7: blueP1 = passenger; break;
    case 8: redP2 = passenger; break;
    default: break;
  }
}

engine::Vec3 GuideManager::HighlightPoint(const MoveComponent& passenger) const {
  // The middle of the figure as drawn: a fixed lift above its feet misses a
  // figure smaller than the lift.
  bool any = false;
  engine::RenderBounds box;
  for (engine::Renderer* r : passenger.gameObject().GetComponentsInChildren<engine::Renderer>()) {
    if (!r->isVisible()) continue;
    const engine::RenderBounds b = r->bounds();
    // The first box is copied whole, since merging it with the default box could stretch the
    // result towards a place where nothing is drawn.
    if (!any) {
      box = b;
      any = true;
      continue;
    }
    box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y), std::min(box.min.z, b.min.z)};
    box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y), std::max(box.max.z, b.max.z)};
  }
  // With no visible renderer there is no box, so the passenger's position plus a set offset is
  // used.
  return any ? box.center() : passenger.transform().position() + playerOffest;
}

// Points the overlay at one passenger and has a tap call cb. Any failure goes through Abort, which
// ends the tutorial and not the level; callers ignore the result because guideStep is then already
// -1.
bool GuideManager::TapTarget(const engine::Ref<MoveComponent>& p, const char* name, const std::string& tip,
                             void (GuideManager::*cb)()) {
  MoveComponent* mc = p.get();
  if (!mc) {
    Abort(fmt::format("没有教程乘客 {}", name));
    return false;
  }
  engine::Camera* cam = engine::Camera::main();
  GameUI::GuideCanvas* canvas = guideCanvas.get();
  if (!cam || !canvas) {
    Abort(cam ? "场景里没有引导界面" : "场景里没有主相机");
    return false;
  }
  engine::Vec3 s = cam->WorldToScreenPoint(HighlightPoint(*mc));
  screenPos = {s.x, s.y};
  // A negative depth means the point is behind the camera, where its x and y would still look like
  // a usable screen position.
  if (s.z < 0 || !canvas->ShowTapTargetArea(screenPos, tip, true, [this, cb] { (this->*cb)(); })) {
    Abort(fmt::format("{} 无法显示在屏幕上", name));
    return false;
  }
  return true;
}

void GuideManager::TapGuidePlayer(const engine::Ref<MoveComponent>& p, const char* name) {
  Brask::TrombleMapManager* maps = TrombleLevelManager::MapManager();
  Brask::MapComponent* board = maps ? maps->currentMap.get() : nullptr;
  if (!p || !board) {
    Abort(p ? fmt::format("没有当前棋盘, 无法移动 {}", name) : fmt::format("教程乘客 {} 已不存在", name));
    return;
  }
  // Starts the time limit. Before the tap there is none, so the player may take as long as they
  // like to read the tip.
  tapped_ = true;
  waitTimer_ = 0;
  board->TapTargetPlayer(p.get());
}

void GuideManager::UpdateGude() {
  if (!setUp_) SetUp();
  if (guideStep < 0) return;
  const float dt = engine::World::Get().time().deltaTime();
  _guideTimer += dt;
  if (tapped_) {
    waitTimer_ += dt;
    if (waitTimer_ >= kStepLimit) {
      Abort(fmt::format("第 {} 步等了 {} 秒仍未完成", guideStep, kStepLimit));
      return;
    }
  }
  BaseVehicleMono* bus = targetBus.get();
  // These steps read the bus without a further test, so a new step that uses it must be added
  // here.
  const bool busStep = guideStep == 2 || guideStep == 8 || guideStep == 10;
  if (busStep && !bus) {
    Abort("没有教程的目标车辆");
    return;
  }
  // One case runs per call, so each Enter takes effect on the next frame. Steps 1, 3, 7, 9 and 12
  // wait on the timer; 2, 4, 8 and 10 wait on the board. The numbering goes from 4 straight to 7.
  switch (guideStep) {
    case 0:
      Enter(1, "开始新手教程");
      // From here passengers cannot be hit directly; the overlay's tap moves them through
      // TapGuidePlayer. After a restart step 0 runs again and covers the new passengers.
      SetColliders(false);
      if (GameUI::GuideCanvas* canvas = guideCanvas.get()) canvas->Show({});
      else Abort("场景里没有引导界面");
      _guideTimer = 0;
      break;
    case 1:
      if (_guideTimer < kFirstWait) break;
      // Enter comes before TapTarget here and in the later steps: if the target cannot be shown,
      // Abort sets -1, and an Enter after it would start the sequence again.
      Enter(2, "执行教程第一步 --- 只执行一次，");
      TapTarget(blueP1, "blueP1", strs[0], &GuideManager::TapGuidePlayer1);
      break;
    case 2:
      if (bus->PeopleCount() < 1) break;
      _guideTimer = 0;
      Enter(3, "完成第一步");
      break;
    case 3:
      if (_guideTimer < kFirstWait) break;
      Enter(4, "执行教程第二步 --- 只执行一次");
      TapTarget(redP2, "redP2", strs[1], &GuideManager::TapGuidePlayer2);
      break;
    case 4:
      // The red passenger is expected in a seat and not on the bus, so this step looks at the seat
      // count.
      if (SeatedCount() < 1) break;
      Enter(7, "完成第二步");
      _guideTimer = 0;
      break;
    case 7:
      if (_guideTimer < kFirstWait) break;
      Enter(8, nullptr);
      TapTarget(blueP3, "blueP3", strs[2], &GuideManager::TapGuidePlayer3);
      break;
    case 8:
      // The count includes the first blue passenger, so two means that the third target has
      // boarded.
      if (bus->PeopleCount() < 2) break;
      Enter(9, "完成第三步");
      _guideTimer = 0;
      break;
    case 9:
      if (_guideTimer < kSecondBlue) break;
      Enter(10, "执行教程第三步 --- 点击第二个人");
      TapTarget(blueP4, "blueP4", strs[2], &GuideManager::TapGuidePlayer4);
      break;
    case 10:
      if (!bus->IsPass()) break;
      Enter(11, "完成第三步");
      _guideTimer = 0;
      break;
    case 11:
      // The timer keeps running through this step, so the 0.8 s before the boss tip counts from
      // the frame in which the bus was seen to pass.
      Enter(12, "执行教程第三步 --- 展示bus离开信息");
      break;
    case 12: {
      if (_guideTimer < kFirstWait) break;
      Enter(13, "执行教程第三步 --- 展示如何挑战boss");
      engine::RectTransform* slot = BossSlot();
      GameUI::GuideCanvas* canvas = guideCanvas.get();
      if (!slot || !canvas) {
        Abort(slot ? "场景里没有引导界面" : "HUD 里没有 Boss 的位置");
        break;
      }
      engine::Vec3 w = slot->transform().position();
      // Without a UI camera the slot's world position is taken as screen pixels already, as on a
      // screen-space overlay.
      engine::Vec3 b = uiCamera ? uiCamera->WorldToScreenPoint(w) : w;
      screenPos = {b.x, b.y};
      if (!canvas->ShowGuideMaskPostion({b.x, b.y, 0}, kBossHole, true)) {
        Abort("Boss 的位置无法显示在屏幕上");
        break;
      }
      canvas->ShowTipsTargetPos({b.x, b.y, 0}, strs[3], kBossTipHeight);
      // Comes last: it hides the hand, leaves hole and bubble up, and lets a tap anywhere end the
      // tutorial.
      canvas->ShowTapAnyArea([this] { FinishGuide(); });
      break;
    }
    default: break;  // 13: the final tap ends it
  }
}

// Runs as the overlay's tap action. OnGuideAreaClick turns the mask off right after it, so that is
// not done here.
void GuideManager::FinishGuide() {
  guideStep = -1;
  tapped_ = false;
  GuideLog("引导结束,开始游戏");
  SetColliders(true);
  if (GameUI::GuideCanvas* canvas = guideCanvas.get()) canvas->Hide({});
  PlayerProgressPrefs::SetGuidancePending(false);
}

void GuideManager::Abort(const std::string& why) {
  // Logged before guideStep is reset, so the message names the step that failed.
  engine::Log::Errorf("新手教程中止 (第 {} 步): {}; 关卡照常进行", guideStep, why);
  guideStep = -1;
  tapped_ = false;
  SetColliders(true);
  if (GameUI::GuideCanvas* canvas = guideCanvas.get()) {
    // A failed show call can leave the mask on, and no tap will follow to remove it. The pending
    // flag is left as it is, unlike in FinishGuide.
    canvas->HideGuideMask();
    canvas->Hide({});
  }
}

void GuideManager::Serialize(engine::FieldVisitor& v) {
  engine::Behaviour::Serialize(v);
  engine::Field(v, "uiCamera", uiCamera);
  engine::Field(v, "guideCanvas", guideCanvas);
  engine::Field(v, "bossRect", bossRect);
  engine::Field(v, "isDebugGuideStep", isDebugGuideStep);
}
