#pragma once
// The tutorial's holes: a UI rectangle (the target) becomes the hole's
// centre and size in the overlay canvas's own units, written into the mask
// image's material. The renderer dims everything outside the hole.
//
// "_Center" is the centre, "_Slider" the radius of a circular hole (the
// circle through the target's corners), "_SliderX" / "_SliderY" the half
// sizes of a rectangular one.
#include <array>
#include <optional>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace UIPositionUtil {

// The canvas-local point (origin at the canvas rectangle's pivot) of a world
// point drawn by uiCamera; a screen-space canvas (no camera) takes world
// points as screen pixels. None when the point does not land on the
// canvas's plane.
std::optional<engine::Vec2> WorldToCanvasPoint(const engine::Camera* uiCamera, const engine::Canvas& baseCanvas,
                                               engine::Vec3 worldPoint);

}  // namespace UIPositionUtil

class GuideMaskBase {
 public:
  static constexpr std::string_view Center = "_Center";

  GuideMaskBase(engine::Camera* uiCamera, engine::Canvas* baseCanvas) : uiCamera(uiCamera), BaseCanvas(baseCanvas) {}
  virtual ~GuideMaskBase() = default;

  // Writes the hole of target into maskImg's material. False (logged, no
  // property written) without a material or when a corner cannot be placed.
  virtual bool ApplyMask(engine::RectTransform& target, engine::Image& maskImg);

  std::shared_ptr<engine::UIMaterial> material;
  engine::Vec3 center{};
  engine::Ref<engine::RectTransform> targetTrans;
  // Bottom-left, top-left, top-right, bottom-right; canvas-local after an application.
  std::array<engine::Vec3, 4> targetCorners{};
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Canvas> BaseCanvas;
};

class CircleGuideMask : public GuideMaskBase {
 public:
  static constexpr std::string_view Slider = "_Slider";
  using GuideMaskBase::GuideMaskBase;
  bool ApplyMask(engine::RectTransform& target, engine::Image& maskImg) override;
  float _r = 0;
};

class RectGuideMask : public GuideMaskBase {
 public:
  static constexpr std::string_view SliderX = "_SliderX";
  static constexpr std::string_view SliderY = "_SliderY";
  using GuideMaskBase::GuideMaskBase;
  bool ApplyMask(engine::RectTransform& target, engine::Image& maskImg) override;
  float _width = 0;
  float _height = 0;
};
