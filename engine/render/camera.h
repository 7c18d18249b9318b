#pragma once
// The camera: a view of the world from its object's transform. It looks along
// the transform's +z with +y up and +x right (left-handed). Screen points are
// pixels with the origin at the bottom-left corner (see screen.h); viewport
// points run from 0 to 1 over the screen. In both, z is the distance in front
// of the camera along its view direction.
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.0f;  // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Cameras draw in increasing depth order.
  float depth = 0.0f;
  // Layers this camera draws (for the renderers).
  int cullingMask = -1;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

  // The first enabled camera, on an object active in the hierarchy, tagged "MainCamera".
  static Camera* main();
  // Every enabled camera on an active object, in depth order (stable for equal depths).
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Camera space is right-handed with the camera looking down -z, as the
  // projection expects: worldToCamera flips z of the transform's frame.
  Mat4 worldToCameraMatrix() const;
  Mat4 cameraToWorldMatrix() const { return worldToCameraMatrix().Inverse(); }
  Mat4 projectionMatrix() const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // A ray from the near plane through the point (for a perspective camera it
  // leaves from the near plane towards the point, for an orthographic one it
  // runs along the view direction).
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ViewportPointToRay(Vec2 viewport) const;

  void Serialize(FieldVisitor& v) override;

 protected:
  void OnAwakeInternal() override;
  void OnDestroyInternal() override;

 private:
  // The camera-space point (x right, y up, z forward) of a viewport point.
  Vec3 ViewportToLocal(Vec3 viewport) const;
};

// Keeps its object's camera framing the screen the way the screen-space
// canvases are laid out: orthographic, one world unit a pixel, the screen's
// bottom-left corner at the origin. It is the camera that sees the UI, for
// turning a control's position into a viewport point; it draws nothing
// unless it is the main camera.
class OverlayCamera : public Behaviour {
 public:
  void Fit();
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }  // the screen may have changed size
};

}  // namespace engine
