/*
 * Runs the recording button as a small state machine: a tap asks the recorder to start, its answer
 * puts the button into Run, and Update then measures the time until a tap or the limit ends the
 * recording. recState belongs to one button, while hostClip_ and hostClipSdk_ are static and
 * outlive it. Start reads that shared pair to take over a clip left by an earlier button, so code
 * that changes what the recorder holds must also call SetHostState.
 */
#include "platform/sdk_record_btn.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/orlen_sdk.h"

namespace Orlen {

std::string_view RecordStateName(RecordState state) {
  switch (state) {
    case RecordState::None: return "None";
    case RecordState::Run: return "Run";
    case RecordState::Running: return "Running";
    case RecordState::Share: return "Share";
  }
  return "None";
}

float SDK_RecordBtn::Now() { return engine::World::Get().time().unscaledTime(); }

SDK_RecordBtn::HostClip SDK_RecordBtn::HostState() {
  // Another facade (a new run) has a recorder of its own.
  engine::GameObject* sdk = SDK::sdkObject();
  // A clip counts while the facade it was stored with is still the current one; with a new facade,
  // or none, the stored value is ignored and reads as None.
  return sdk && hostClipSdk_.get() == sdk ? hostClip_ : HostClip::None;
}

void SDK_RecordBtn::SetHostState(HostClip clip) {
  hostClip_ = clip;
  hostClipSdk_ = SDK::sdkObject();
}

void SDK_RecordBtn::Start() {
  button = gameObject().GetComponent<engine::Button>();
  if (button) button->onClick.AddListener([this] { OnClikRecordBtn(); });
  else engine::Log::Error("SDK_RecordBtn: no button on its object");
  _btnImg = gameObject().GetComponent<engine::Image>();
  recodingText = gameObject().GetComponentInChildren<engine::Text>(true);
  SetRecordState(RecordState::None);
  switch (HostState()) {
    case HostClip::Recording:
      // The last scene's recording would run on with no button to stop it.
      engine::Log::Info("SDK_RecordBtn: the last scene's recording is stopped and kept to share");
      // false goes with a clip that waits for a tap to share, as at the time limit; a tap that
      // ends the recording passes true and leaves nothing to share later.
      if (IRecordScreenSDK* recorder = SDK::RecordScreen()) recorder->M_StopScreenRecord(false);
      SetHostState(HostClip::Kept);
      SetRecordState(RecordState::Share);
      break;
    case HostClip::Kept: SetRecordState(RecordState::Share); break;
    case HostClip::None: break;
  }
}

void SDK_RecordBtn::Serialize(engine::FieldVisitor& v) {
  engine::Field(v, "timeText", timeText);
  engine::Field(v, "recTimeGroup", recTimeGroup);
}

void SDK_RecordBtn::Update() {
  const bool recording = recState == RecordState::Run || recState == RecordState::Running;
  if (recording) {
    if (recTimeGroup && !recTimeGroup->gameObject().activeSelf()) ShowRecTimeUI();
    UpdateRecordTime();
  } else if (recTimeGroup && recTimeGroup->gameObject().activeSelf()) {
    HideRecTimeUI();
  }
}

void SDK_RecordBtn::OnClikRecordBtn() {
  engine::Log::Info(std::string("--当前状态-->") + std::string(RecordStateName(recState)));
  IRecordScreenSDK* recorder = SDK::RecordScreen();
  switch (recState) {
    case RecordState::Run:
    case RecordState::Running:
      if (recorder) recorder->M_StopScreenRecord(true);
      SetHostState(HostClip::None);
      SetRecordState(RecordState::None);
      break;
    case RecordState::None:
      // A second start while the host has not answered the first would
      // start it twice; a host that never answers frees the button later.
      if (_startPending && Now() - _startAskedAt < kStartPendingSeconds) return;
      // A tap at 10.0 s with no answer makes a tap at 14.9 s return early, while one at 15.0 s
      // asks again.
      _startPending = true;
      _startAskedAt = Now();
      // The answer can come after this button is gone; the captured handle is tested before the
      // raw pointer is used.
      if (recorder) recorder->M_StartScreenRecord([this, alive = engine::Ref<SDK_RecordBtn>(this)] {
        if (alive) OnRecordStarted();
      });
      return;
    case RecordState::Share:
      if (recorder) recorder->M_ShareVideo([] { engine::Log::Info("分享成功"); });
      SetHostState(HostClip::None);
      SetRecordState(RecordState::None);
      break;
  }
}

void SDK_RecordBtn::SetRecordState(RecordState state) {
  if (engine::Text* label = recodingText.get()) {
    switch (state) {
      case RecordState::None: label->SetText("录屏分享"); break;
      case RecordState::Run:
      case RecordState::Running: label->SetText("正在录制"); break;
      case RecordState::Share: label->SetText("分享"); break;
    }
  }
  if (engine::Image* image = _btnImg.get()) image->SetNativeSize();
  recState = state;
}

void SDK_RecordBtn::OnRecordStarted() {
  _startPending = false;
  // Time counts from the recorder's answer, not from the tap, so a slow start does not shorten the
  // clip.
  _timer = Now();
  SetHostState(HostClip::Recording);
  SetRecordState(RecordState::Run);
}

void SDK_RecordBtn::UpdateRecordTime() {
  if (!SDK::RecordScreen() || recState == RecordState::None) return;
  const int seconds = static_cast<int>(std::trunc(Now() - _timer));
  _runTime = static_cast<float>(seconds);
  if (seconds >= 4) SetRecordState(RecordState::Running);
  // _runTime holds whole seconds, so 29.9 is first reached at 30: 29.95 s truncates to 29 and goes
  // on. The test follows the switch to Running so that Share is the state that stays.
  if (_runTime >= kMaxRecordSeconds) {
    SetRecordState(RecordState::Share);
    SetHostState(HostClip::Kept);
    if (IRecordScreenSDK* recorder = SDK::RecordScreen()) recorder->M_StopScreenRecord(false);
  }
  // Runs after the limit too, leaving 30 as the last text; Update hides the display in the next
  // frame.
  if (engine::Text* t = timeText.get()) t->SetText(std::to_string(seconds));
}

void SDK_RecordBtn::ShowRecTimeUI() {
  if (recTimeGroup) recTimeGroup->gameObject().SetActive(true);
}

void SDK_RecordBtn::HideRecTimeUI() {
  if (recTimeGroup) recTimeGroup->gameObject().SetActive(false);
}

}  // namespace Orlen
