/*
 * Keeps track of the live cameras and converts points between world, viewport and screen space.
 * Cameras join a registry in the World when they wake and leave it when destroyed; main() and
 * allCameras() filter that list anew on each call. The conversions are chained: pixels become
 * viewport fractions by dividing by the Screen's size, ViewportToLocal turns those into a
 * camera-space point, and the transform carries that into the world. Since the size is read on
 * each call, results follow a resized screen.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/assets/serialize.h"

namespace engine {
namespace {

// Cameras in the order they woke, so that main() need not walk the scenes.
class CameraRegistry : public Service {
 public:
  explicit CameraRegistry(World&) {}
  std::vector<Ref<Camera>> cameras;

  void Prune() {
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
  }
};

// Null when there is no World; the pixel sizes then fall back to 1, so aspect() gives 1 instead of
// dividing by zero.
Screen* CurrentScreen() {
  World* w = World::TryGet();
  return w ? &w->GetService<Screen>() : nullptr;
}

}  // namespace

Camera* Camera::main() {
  World* w = World::TryGet();
  if (!w) return nullptr;
  auto& reg = w->GetService<CameraRegistry>();
  reg.Prune();
  // The list is in wake order, so among several enabled cameras with the tag the earliest woken
  // wins; depth plays no part.
  for (auto& r : reg.cameras)
    if (Camera* c = r.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  World* w = World::TryGet();
  if (!w) return out;
  auto& reg = w->GetService<CameraRegistry>();
  reg.Prune();
  for (auto& r : reg.cameras)
    if (Camera* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::OnAwakeInternal() {
  if (World* w = World::TryGet()) w->GetService<CameraRegistry>().cameras.emplace_back(this);
}

void Camera::OnDestroyInternal() {
  // A World without a registry has nothing to remove. Dead references are swept out in the same
  // pass.
  if (World* w = World::TryGet())
    if (auto* reg = w->FindService<CameraRegistry>())
      std::erase_if(reg->cameras, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

int Camera::pixelWidth() const {
  Screen* s = CurrentScreen();
  return s ? s->width() : 1;
}

int Camera::pixelHeight() const {
  Screen* s = CurrentScreen();
  return s ? s->height() : 1;
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Mat4 Camera::worldToCameraMatrix() const {
  Mat4 flipZ;
  flipZ.at(2, 2) = -1;
  // Unit scale keeps a scaled camera object from stretching the view. The inverse gives z forward,
  // then flipZ negates it: a point 5 units ahead ends at z = -5.
  Mat4 frame = Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
  return flipZ * frame.Inverse();
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The size is half the height: size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
    float h = orthographicSize, w = orthographicSize * aspect();
    return Mat4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

// Divides the camera-space point by half the view's extent at its depth. With a 60 degree field of
// view and z = 10, halfH is about 5.77, so a point 5.77 above the axis gets y = 1. Behind a
// perspective camera halfH turns negative and mirrors x and y, so callers must check that the
// returned z is positive before using them.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 local = transform().rotation().Inverse() * (world - transform().position());
  float halfH, halfW;
  if (orthographic) {
    halfH = orthographicSize;
  } else {
    // Points on the camera plane have no projection; keep the sign and avoid
    // dividing by zero.
    float z = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    halfH = z * std::tan(fieldOfView * kDeg2Rad * 0.5f);
  }
  halfW = halfH * aspect();
  return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// The reverse of WorldToViewportPoint's scaling: 0.5 maps to the axis, 0 and 1 to the view's
// edges. For a perspective camera the extent shrinks with vp.z, so at z = 0 every viewport point
// lands on the camera's own position.
Vec3 Camera::ViewportToLocal(Vec3 vp) const {
  float halfH = orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * kDeg2Rad * 0.5f);
  float halfW = halfH * aspect();
  return {(vp.x * 2 - 1) * halfW, (vp.y * 2 - 1) * halfH, vp.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  return transform().position() + transform().rotation() * ViewportToLocal(vp);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  Vec3 vp = ScreenToViewportPoint({s.x, s.y, 0});
  return ViewportPointToRay({vp.x, vp.y});
}

Ray Camera::ViewportPointToRay(Vec2 vp) const {
  Vec3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  // The perspective direction is the camera-space point at depth 1, rotated but not translated, so
  // it points away from the camera's position and lies in line with the origin on the near plane.
  Vec3 dir = orthographic ? transform().forward()
                          : (transform().rotation() * ViewportToLocal({vp.x, vp.y, 1.0f})).Normalized();
  return {origin, dir};
}

void Camera::Serialize(FieldVisitor& v) {
  Field(v, "orthographic", orthographic);
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "orthographicSize", orthographicSize);
  Field(v, "nearClipPlane", nearClipPlane);
  Field(v, "farClipPlane", farClipPlane);
  Field(v, "depth", depth);
  Field(v, "cullingMask", cullingMask);
  Field(v, "backgroundColor", backgroundColor);
}

void OverlayCamera::Fit() {
  Camera* cam = GetComponent<Camera>();
  if (!cam) return;
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  cam->orthographic = true;
  // Half the pixel height makes one unit one pixel: a 1920x1080 screen gives size 540 centred on
  // (960, 540), so x runs from 0 to 1920. At z = -100 the camera has the z = 0 plane 100 units
  // ahead.
  cam->orthographicSize = h / 2;
  const Vec3 at{w / 2, h / 2, -100};
  // Written only on a difference, so the call in each LateUpdate leaves an unchanged transform
  // alone.
  if (!(transform().position() == at)) transform().SetPosition(at);
  if (!(transform().rotation() == Quat{})) transform().SetRotation(Quat{});
}

}  // namespace engine
