#pragma once
// A ribbon left behind a moving object: it records the object's world
// position as it moves and forgets points older than `time` seconds.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vec3 position;
    float time;  // scaled game time when recorded
  };

  float time = 5.0f;  // seconds a point lives
  float startWidth = 1.0f, endWidth = 0.0f;
  Color startColor = Color::White(), endColor = {1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  // Recorded points, oldest first.
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? points_[size_t(i)].position : Vec3{}; }
  void Clear() { points_.clear(); }

  // One frame: forget old points, then record the current position when it
  // has moved far enough (called by the effects system).
  void Tick(float now);

  void OnEnable() override;
  void OnDisable() override;
  RenderBounds bounds() const override;
  int triangleCount() const override { return points_.size() > 1 ? static_cast<int>(points_.size() - 1) * 2 : 0; }
  void Serialize(FieldVisitor& v) override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
