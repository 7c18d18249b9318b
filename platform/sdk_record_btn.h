#pragma once
// The Douyin screen-record button: one button that starts recording, stops
// and shares, and after 30 s stops by itself and waits for a tap to share.
// While recording, a time display counts the whole seconds.
//
// Each scene has its own button, the host one recorder: a recording still
// running when its scene goes (the menu's, when a level starts) is stopped
// by the next scene's button and kept, and that button offers it to share.
#include <cstdint>
#include <string_view>

#include "engine/core/object.h"
#include "engine/assets/serialize.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Orlen {

enum class RecordState : int32_t { None = 0, Run = 1, Running = 2, Share = 3 };
std::string_view RecordStateName(RecordState state);

class SDK_RecordBtn : public engine::Behaviour {
 public:
  static constexpr float kMaxRecordSeconds = 29.9f;
  // A start the recorder never confirms stops holding the button after this long.
  static constexpr float kStartPendingSeconds = 5.0f;

  engine::Ref<engine::Text> recodingText;        // the label: first text under the button
  engine::Ref<engine::Text> timeText;            // set in the scene
  engine::Ref<engine::CanvasGroup> recTimeGroup;  // set in the scene
  RecordState recState = RecordState::None;
  float _timer = 0;    // real time at which recording started
  float _runTime = 0;  // whole seconds recorded
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> _btnImg;

  void Start() override;
  void Update() override;
  void Serialize(engine::FieldVisitor& v) override;

  void OnClikRecordBtn();
  void SetRecordState(RecordState state);
  void OnRecordStarted();
  void UpdateRecordTime();
  void ShowRecTimeUI();
  void HideRecTimeUI();

  bool startPending() const { return _startPending; }

 private:
  // The recording runs on the host's clock: game time stops while an offer
  // dialog is open, the host's recorder does not.
  static float Now();

  // What the host's recorder holds, kept with the facade that serves it.
  enum class HostClip { None, Recording, Kept };
  static HostClip HostState();
  static void SetHostState(HostClip clip);

  bool _startPending = false;
  float _startAskedAt = 0;
  static inline HostClip hostClip_ = HostClip::None;
  static inline engine::Ref<engine::GameObject> hostClipSdk_;
};

}  // namespace Orlen
