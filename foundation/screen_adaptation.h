#pragma once
// Portrait screens come in many shapes: the screen is sorted into a class by
// its height-to-width ratio, and a station's camera widens its vertical field
// of view on the taller classes so the board stays in view.
#include <string_view>

#include "engine/render/camera.h"
#include "engine/core/object.h"

enum class ScreenType : int {
  iPad = 0,
  Normal = 1,
  AndroidNarrow = 2,
  iPhoneX = 3,
  SuperNarrow = 4,
};

std::string_view ScreenTypeName(ScreenType type);

class ScreenAspectClassifier {
 public:
  // The current screen's class.
  static ScreenType Classify();
  // The class of a width-by-height screen in pixels.
  static ScreenType Classify(int width, int height);
  // The vertical field of view, in degrees, that suits a class.
  static float FieldOfView(ScreenType type);
};

class CameraAdaptive : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> _camera;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // Sets the camera's field of view for the screen as it is now.
  void Adaptive();
};

// Registers CameraAdaptive under its class name (idempotent).
void RegisterScreenAdaptationTypes();
