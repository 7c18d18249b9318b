#pragma once
// A polyline of given points, in world space or in the object's local space.
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
  }
  Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3{}; }
  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
  // Point i in world space, whichever space the points are kept in.
  Vec3 WorldPosition(int i) const;
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  RenderBounds bounds() const override;
  int triangleCount() const override;
  void Serialize(FieldVisitor& v) override;
};

}  // namespace engine
