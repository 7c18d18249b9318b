/*
 * Turns a UI rectangle into the numbers a mask material needs. The target's world corners become
 * screen pixels, then canvas-local points, and the centre and half sizes of those points are
 * written as material properties. The base ApplyMask does the shared part and must run first: the
 * circle and rectangle versions read the corners and the material it stored, and write their sizes
 * only when it succeeded.
 */
#include "props/guide_mask.h"

#include <cmath>

#include "engine/core/log.h"

namespace UIPositionUtil {

std::optional<engine::Vec2> WorldToCanvasPoint(const engine::Camera* uiCamera, const engine::Canvas& baseCanvas,
                                               engine::Vec3 worldPoint) {
  engine::Vec3 screen = uiCamera ? uiCamera->WorldToScreenPoint(worldPoint) : worldPoint;
  // A point behind the camera still comes with an x and a y, so its depth is checked before those
  // two are used as pixels.
  if (uiCamera && screen.z < 0) return std::nullopt;  // behind the camera
  engine::Vec2 local;
  if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(baseCanvas.rectTransform(), {screen.x, screen.y},
                                                                 local))
    return std::nullopt;
  return local;
}

}  // namespace UIPositionUtil

bool GuideMaskBase::ApplyMask(engine::RectTransform& target, engine::Image& maskImg) {
  targetTrans = &target;
  material = maskImg.material;
  if (!material) {
    engine::Log::Warning("guide mask: the mask image has no material; no hole is cut");
    return false;
  }
  if (!BaseCanvas) {
    engine::Log::Error("guide mask: no canvas to place the hole on");
    return false;
  }
  engine::Vec3 world[4];
  target.GetWorldCorners(world);
  // Corners are gathered here and copied to targetCorners only when all four are placed, so a
  // failure at the third leaves the earlier corners and centre intact.
  std::array<engine::Vec3, 4> local{};
  for (int i = 0; i < 4; ++i) {
    std::optional<engine::Vec2> p = UIPositionUtil::WorldToCanvasPoint(uiCamera.get(), *BaseCanvas, world[i]);
    if (!p) {
      // A corner off the canvas is no point at the canvas's pivot: keep the last hole.
      engine::Log::Errorf("guide mask: corner {} of {} is off the canvas; the hole stays as it was", i,
                          target.gameObject().name());
      return false;
    }
    local[static_cast<size_t>(i)] = {p->x, p->y, 0};
  }
  targetCorners = local;
  const engine::Vec3 &c0 = targetCorners[0], &c1 = targetCorners[1], &c3 = targetCorners[3];
  // Corners 0, 1 and 3 suffice: with c0 (10, 20), c1 (10, 60) and c3 (110, 20) the centre is (60,
  // 40).
  center = {c0.x + (c3.x - c0.x) * 0.5f, c0.y + (c1.y - c0.y) * 0.5f, 0};
  material->SetVector(Center, {center.x, center.y, 0, 0});
  return true;
}

bool CircleGuideMask::ApplyMask(engine::RectTransform& target, engine::Image& maskImg) {
  if (!GuideMaskBase::ApplyMask(target, maskImg)) return false;
  const engine::Vec3 &c0 = targetCorners[0], &c1 = targetCorners[1], &c3 = targetCorners[3];
  const float hx = (c3.x - c0.x) * 0.5f, hy = (c1.y - c0.y) * 0.5f;
  // Half the diagonal: half sizes of 30 and 40 give a radius of 50.
  _r = std::sqrt(hx * hx + hy * hy);
  material->SetFloat(Slider, _r);
  return true;
}

bool RectGuideMask::ApplyMask(engine::RectTransform& target, engine::Image& maskImg) {
  if (!GuideMaskBase::ApplyMask(target, maskImg)) return false;
  const engine::Vec3 &c0 = targetCorners[0], &c1 = targetCorners[1], &c3 = targetCorners[3];
  _width = (c3.x - c0.x) * 0.5f;
  _height = (c1.y - c0.y) * 0.5f;
  material->SetFloat(SliderX, _width);
  material->SetFloat(SliderY, _height);
  return true;
}
