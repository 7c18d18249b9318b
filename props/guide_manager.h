#pragma once
// The level-1 tutorial: a numbered step machine that dims the screen over
// one passenger at a time, hands the player's tap on it to the board's own
// tap handler and waits for the board's answer before pointing at the next;
// the last step points at the boss slot of the HUD and ends on a tap
// anywhere, which saves the tutorial as done.
//
// It advances only in step calls, which the game flow makes each frame of
// play on level 1 while the tutorial is pending. Passenger handles are weak:
// a destroyed passenger is skipped, a missing one ends the tutorial.
//
// Guards the first level against a stuck tutorial: a target that cannot be
// placed on screen, a missing passenger or bus, or a board that has not
// answered a tap within kStepLimit of play ends the tutorial with an error
// line and gives the board back (the flag stays pending). A rebuild of level
// 1 mid-way starts the tutorial again from step 0 on the new passengers.
#include <array>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

class MoveComponent;
class BaseVehicleMono;
namespace GameUI {
class GuideCanvas;
}

class GuideManager : public engine::Behaviour {
 public:
  static constexpr float kStepLimit = 15;  // seconds of play a tapped step may wait for the board

  // The tutorial of the scene; none when the scene has none.
  static GuideManager* Instance() { return _instance.get(); }

  // Set in the scene.
  engine::Ref<engine::Camera> uiCamera;  // none: the HUD is a screen-space overlay
  engine::Ref<GameUI::GuideCanvas> guideCanvas;
  engine::Ref<engine::RectTransform> bossRect;  // none: the HUD's boss slot, looked up when needed

  int guideStep = -1;
  bool isDebugGuideStep = true;
  float _guideTimer = 0;
  std::vector<engine::Ref<MoveComponent>> peoples;
  engine::Ref<MoveComponent> blueP1, redP2, blueP3, blueP4;
  engine::Ref<BaseVehicleMono> targetBus;
  const std::array<std::string, 4> strs{"点击跟车相同颜色的人上车", "不同颜色的人会进入等候区",
                                        "凑齐3个同颜色的人车开走", "最终目标：一直过关并击败Boss"};
  engine::Vec2 screenPos{};
  // The lift above a passenger's feet where it has nothing drawn to aim at.
  const engine::Vec3 playerOffest{0, 2.5f, 0};

  // The screen point a tap target aims at: the middle of the passenger's figure.
  engine::Vec3 HighlightPoint(const MoveComponent& passenger) const;

  // One step of the tutorial; nothing once it has ended.
  void UpdateGude();

  // The first-level builder: the passenger at cell `index` joins the list;
  // cells 2, 5, 7 and 8 are blueP4, blueP3, blueP1 and redP2. Cell 0 starts
  // a new board (the list is cleared, a tutorial mid-way starts again).
  void RegisterPassenger(int index, MoveComponent* passenger);

  void TapGuidePlayer1() { TapGuidePlayer(blueP1, "blueP1"); }
  void TapGuidePlayer2() { TapGuidePlayer(redP2, "redP2"); }
  void TapGuidePlayer3() { TapGuidePlayer(blueP3, "blueP3"); }
  void TapGuidePlayer4() { TapGuidePlayer(blueP4, "blueP4"); }
  void FinishGuide();
  void GuideLog(const std::string& message) const;

  // The HUD element the last step points at.
  engine::RectTransform* BossSlot() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Serialize(engine::FieldVisitor& v) override;

 private:
  static inline engine::Ref<GuideManager> _instance;

  // Runs once the started level is known: step 0 on level 1 while pending,
  // else the flag is saved as done and the object switched off.
  void SetUp();
  void Enter(int step, const char* message);
  void SetColliders(bool on);
  // Tap target on a passenger; false ends the tutorial.
  bool TapTarget(const engine::Ref<MoveComponent>& p, const char* name, const std::string& tip, void (GuideManager::*cb)());
  void TapGuidePlayer(const engine::Ref<MoveComponent>& p, const char* name);
  // Ends the tutorial without saving it done; the board is playable again.
  void Abort(const std::string& why);
  int SeatedCount() const;

  bool setUp_ = false;
  bool tapped_ = false;     // the current step's target was tapped; the board owes an answer
  float waitTimer_ = 0;     // play time since that tap
};
