/*
 * Sorts the screen into a class by height divided by width and sets a camera's vertical field of
 * view to suit. The camera component does this on Awake, OnEnable and Start, reading the screen
 * size afresh each time. A 1080 by 2340 screen has a ratio of about 2.17, falls into iPhoneX and
 * gets 70 degrees.
 */
#include "foundation/screen_adaptation.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/assets/serialize.h"

std::string_view ScreenTypeName(ScreenType type) {
  switch (type) {
    case ScreenType::iPad: return "iPad";
    case ScreenType::Normal: return "Normal";
    case ScreenType::AndroidNarrow: return "AndroidNarrow";
    case ScreenType::iPhoneX: return "iPhoneX";
    case ScreenType::SuperNarrow: return "SuperNarrow";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "Normal";
}

ScreenType ScreenAspectClassifier::Classify() {
  const engine::Screen& screen = engine::Screen::Get();
  return Classify(screen.width(), screen.height());
}

ScreenType ScreenAspectClassifier::Classify(int width, int height) {
  // Single precision throughout: the band edges are the float values of
  // 1.3, 1.8 and so on, and a ratio of exactly 1.8 must land in its band.
  const float ratio = static_cast<float>(height) / static_cast<float>(width);
  // 768 by 1024 gives about 1.33 and lands here; 1080 by 1920 gives about 1.78 and lands in the
  // next band.
  if (ratio > 1.3f && ratio < 1.4f) return ScreenType::iPad;
  if (ratio > 1.7f && ratio < 1.8f) return ScreenType::Normal;
  if (ratio >= 1.8f && ratio < 2.1f) return ScreenType::AndroidNarrow;
  if (ratio >= 2.1f && ratio < 2.2f) return ScreenType::iPhoneX;
  if (ratio >= 2.2f) return ScreenType::SuperNarrow;
  // Catches ratios between the bands, such as 1.5, and those of 1.3 or less, landscape screens
  // included.
  return ScreenType::Normal;
}

float ScreenAspectClassifier::FieldOfView(ScreenType type) {
  switch (type) {
    case ScreenType::AndroidNarrow: return 67.0f;
    case ScreenType::iPhoneX:
    case ScreenType::SuperNarrow: return 70.0f;
    default: return 60.0f;
  }
}

void CameraAdaptive::Awake() {
  _camera = GetComponent<engine::Camera>();
  Adaptive();
}

void CameraAdaptive::OnEnable() { Adaptive(); }

void CameraAdaptive::Start() { Adaptive(); }

void CameraAdaptive::Adaptive() {
  // Looks the camera up again when the reference is empty, so the method also works when called
  // before Awake.
  if (!_camera) _camera = GetComponent<engine::Camera>();
  const ScreenType type = ScreenAspectClassifier::Classify();
  engine::Log::Info("适配" + std::string(ScreenTypeName(type)));
  // A station template may lack its camera; the class is still logged.
  if (engine::Camera* camera = _camera.get()) camera->fieldOfView = ScreenAspectClassifier::FieldOfView(type);
}

void RegisterScreenAdaptationTypes() {
  // The initialiser of a function-local static runs once, on the first call, so repeated calls
  // register nothing more.
  static const bool done = [] {
    engine::RegisterComponentType<CameraAdaptive>("CameraAdaptive");
    return true;
  }();
  (void)done;
}
