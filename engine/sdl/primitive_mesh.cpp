#include "engine/sdl/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {
namespace {

uint32_t Add(TriangleMesh& m, Vec3 p, Vec3 n) {
  m.vertices.push_back({p, n.Normalized()});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Tri(TriangleMesh& m, uint32_t a, uint32_t b, uint32_t c) { m.triangles.push_back({a, b, c}); }

// A flat face: centre c, half edges u and v, normal n, cut into grid x grid cells.
void Face(TriangleMesh& m, Vec3 c, Vec3 u, Vec3 v, Vec3 n, int grid) {
  // Counter-clockwise seen from the side n points to.
  if (Vec3::Dot(Vec3::Cross(u, v), n) < 0) std::swap(u, v);
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= grid; ++j)
    for (int i = 0; i <= grid; ++i) {
      float s = 2.0f * float(i) / float(grid) - 1, t = 2.0f * float(j) / float(grid) - 1;
      Add(m, c + u * s + v * t, n);
    }
  auto at = [&](int i, int j) { return base + uint32_t(j * (grid + 1) + i); };
  for (int j = 0; j < grid; ++j)
    for (int i = 0; i < grid; ++i) {
      Tri(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
      Tri(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }
}

void Box(TriangleMesh& m, Vec3 h, Vec3 o, int grid) {
  // The sides, bottom and back first; the top and the front (-z, the face a
  // board turns to the street's camera) last, as the box's second part.
  Face(m, o + Vec3{h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0}, grid);
  Face(m, o - Vec3{h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0}, grid);
  Face(m, o - Vec3{0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0}, grid);
  Face(m, o + Vec3{0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1}, grid);
  m.secondPart = m.triangles.size();
  Face(m, o + Vec3{0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0}, grid);
  Face(m, o - Vec3{0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1}, grid);
}

// Rings of an ellipsoid band from latitude lat0 to lat1 (radians, -pi/2 at the
// bottom pole), centred at c with radii r; `rings` bands of `segments`. Poles
// close with single triangles.
void Band(TriangleMesh& m, Vec3 c, Vec3 r, float lat0, float lat1, int rings, int segments) {
  std::vector<uint32_t> prev, cur;
  for (int k = 0; k <= rings; ++k) {
    float lat = lat0 + (lat1 - lat0) * float(k) / float(rings);
    float cy = std::sin(lat), cr = std::cos(lat);
    cur.clear();
    bool pole = std::fabs(cr) < 1e-5f;
    int count = pole ? 1 : segments + 1;
    for (int s = 0; s < count; ++s) {
      float a = 2 * kPi * float(s) / float(segments);
      Vec3 unit{cr * std::cos(a), cy, cr * std::sin(a)};
      Vec3 p = c + Vec3::Scale(unit, r);
      // The normal of an ellipsoid is the unit direction divided by the radii.
      Vec3 n{unit.x / r.x, unit.y / r.y, unit.z / r.z};
      cur.push_back(Add(m, p, n));
    }
    if (k > 0) {
      // The angle turns from +x towards +z, which is clockwise seen from above.
      for (size_t s = 0; s < size_t(segments); ++s) {
        if (prev.size() == 1) Tri(m, prev[0], cur[s], cur[s + 1]);
        else if (cur.size() == 1) Tri(m, prev[s], cur[0], prev[s + 1]);
        else {
          Tri(m, prev[s], cur[s + 1], prev[s + 1]);
          Tri(m, prev[s], cur[s], cur[s + 1]);
        }
      }
    }
    prev.swap(cur);
  }
}

// The side of an elliptic cylinder between heights y0 and y1.
void Side(TriangleMesh& m, Vec3 c, float rx, float rz, float y0, float y1, int segments) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * float(s) / float(segments);
    Vec3 d{std::cos(a), 0, std::sin(a)};
    Vec3 n{d.x / rx, 0, d.z / rz};
    Add(m, c + Vec3{d.x * rx, y0, d.z * rz}, n);
    Add(m, c + Vec3{d.x * rx, y1, d.z * rz}, n);
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    uint32_t a = base + 2 * s;
    Tri(m, a, a + 1, a + 3);
    Tri(m, a, a + 3, a + 2);
  }
}

// A flat disc at height y, facing up or down, as a fan.
void Cap(TriangleMesh& m, Vec3 c, float rx, float rz, float y, bool up, int segments) {
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  uint32_t centre = Add(m, c + Vec3{0, y, 0}, n);
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * float(s) / float(segments);
    Add(m, c + Vec3{std::cos(a) * rx, y, std::sin(a) * rz}, n);
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    if (up) Tri(m, centre, base + s + 1, base + s);
    else Tri(m, centre, base + s, base + s + 1);
  }
}

}  // namespace

int RoundSegmentsFor(float radiusPixels, float strayPixels) {
  // A chord of a circle of radius r across 2*pi/n strays r * (1 - cos(pi/n)) from it.
  for (int n = kMinRoundSegments; n < kRoundSegments; n += 4)
    if (radiusPixels * (1 - std::cos(kPi / float(n))) <= strayPixels) return n;
  return kRoundSegments;
}

int FewestRingsFor(int segments) {
  segments = std::clamp(segments / 4 * 4, kMinRoundSegments, kRoundSegments);
  return segments >= kRoundSegments ? kSphereRings : segments / 2;
}

void BuildPrimitive(MeshShape shape, Vec3 size, Vec3 offset, int grid, TriangleMesh& out, int segments, int rings) {
  out.Clear();
  grid = grid < 1 ? 1 : grid;
  segments = std::clamp(segments / 4 * 4, kMinRoundSegments, kRoundSegments);
  // Two rings for three segments unless asked; even, so a capsule's halves share them.
  if (rings <= 0) rings = segments * kSphereRings / kRoundSegments + 1;
  rings = std::clamp(rings / 2 * 2, 4, kSphereRings);
  Vec3 h = size * 0.5f;
  // Degenerate radii would give infinite normals.
  auto safe = [](float v) { return std::fabs(v) < 1e-6f ? 1e-6f : std::fabs(v); };
  switch (shape) {
    case MeshShape::None: return;
    case MeshShape::Box: Box(out, {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)}, offset, grid); return;
    case MeshShape::Quad:
      out.doubleSided = true;
      Face(out, offset, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1}, grid);
      return;
    case MeshShape::Sphere:
      Band(out, offset, {safe(h.x), safe(h.y), safe(h.z)}, -kPi / 2, kPi / 2, rings, segments);
      return;
    case MeshShape::Cylinder:
      Side(out, offset, safe(h.x), safe(h.z), -h.y, h.y, segments);
      Cap(out, offset, safe(h.x), safe(h.z), h.y, true, segments);
      Cap(out, offset, safe(h.x), safe(h.z), -h.y, false, segments);
      return;
    case MeshShape::Capsule: {
      float r = std::min({safe(h.x), safe(h.z), safe(h.y)});
      float half = h.y - r;  // the straight part's half height
      Vec3 radii{safe(h.x), r, safe(h.z)};
      Band(out, offset + Vec3{0, -half, 0}, radii, -kPi / 2, 0, rings / 2, segments);
      Side(out, offset, safe(h.x), safe(h.z), -half, half, segments);
      Band(out, offset + Vec3{0, half, 0}, radii, 0, kPi / 2, rings / 2, segments);
      return;
    }
  }
}

}  // namespace engine::sdl
