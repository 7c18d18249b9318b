#pragma once
// Developer tools placed in scenes for testing and tuning. They act only
// while DevSwitch is on (the app's "--dev"): wiping the save and forcing a
// win must never reach a player.
//
//   DeleteBtn        hold for more than 10 s (real time) to wipe every saved key
//   DevelopmentTool  three buttons inside the settings dialog: wipe and go to
//                    the menu, win the running level, flip the SDK test mode
//   ProfilerStats    frame rate, triangles and draw calls in a text overlay
#include <string>

#include "engine/core/object.h"
#include "engine/render/render_stats.h"
#include "engine/assets/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

class DeleteBtn : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  static constexpr float kHoldSeconds = 10;

  bool isPressed = false;
  float time = 0;              // seconds held, real time
  engine::UIEvent<> callBack;  // after a wipe

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Update() override;
};

class DevelopmentTool : public engine::Behaviour {
 public:
  static constexpr const char* kAdOffLabel = "关闭广告";
  static constexpr const char* kAdOnLabel = "开启广告";

  engine::Ref<engine::Button> cleanBtn;     // set in the scene
  engine::Ref<engine::Button> nextLevelBtn;  // set in the scene
  engine::Ref<engine::Button> closeAdBtn;    // set in the scene; its label is a child text

  void Awake() override;
  void Serialize(engine::FieldVisitor& v) override;

  void OnClean();
  void OnNextLevel();
  // The label is the state: "开启广告" switches test mode on, anything else off.
  void OnTestMode();

 private:
  engine::Text* Label() const;
};

class ProfilerStats : public engine::Behaviour {
 public:
  static constexpr float kSampleSeconds = 0.5f;

  engine::Ref<engine::Text> statOverlay;  // set in the scene, or the own text
  engine::RenderCounter triangleRecorder;
  engine::RenderCounter drawCallsRecorder;
  int framesCount = 0;
  float framesTime = 0;
  float lastFPS = 0;
  std::string sb;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  // Puts the text up at once.
  void showDebug(const std::string& debugInfo);
  void Serialize(engine::FieldVisitor& v) override;

 private:
  void AfterFrame();
  int hook_ = 0;
};

// Registers the developer tools and the test behaviours (idempotent).
void RegisterDevToolTypes();
