// The GL renderer's meshes: each mesh renderer's primitive cut for the
// pixels it covers, carried into the world and lit at its corners on the
// CPU when it, its look or the camera has moved (last frame's copy kept
// otherwise), its triangles that can show sorted into their batch.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/gl/gl_renderer.h"
#include "engine/gl/gl_shared.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sdl/primitive_mesh.h"

namespace engine::sdl {
namespace {

using namespace gldraw;

// The cosine past which a triangle is surely turned from (or towards) the eye.
constexpr float kSurelyTurned = 1e-3f;

// The material properties the look honours (see assets/README.md). Slot 0
// is the surface; every slot may add an outline shell, which is how a
// figure's outline slot ("man-white", the one that names an outline colour)
// shows: its own surface is not drawn. The other slots after the first are
// surfaces too: the n-th of them draws the mesh's n-th part (a box's top and
// front are its second), the last one every part left; one beyond the parts
// draws nothing.
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kOutlineWidth = "_OutlineWidth";
constexpr std::string_view kOutlineColor = "_OutlineColor";
constexpr std::string_view kEmission = "_Emission";
constexpr std::string_view kGray = "_Gray";

// A named value in one of a material's maps; none when it is absent.
template <class Map>
const typename Map::mapped_type* Named(const Map& values, std::string_view name) {
  auto it = values.find(name);
  return it == values.end() ? nullptr : &it->second;
}

// The block's value over the material's, when either has it.
bool FindFloat(const Material* m, const MaterialPropertyBlock* block, std::string_view name, float& out) {
  const float* f = block ? Named(block->floats(), name) : nullptr;
  if (!f && m) f = Named(m->properties().floats(), name);
  if (f) out = *f;
  return f != nullptr;
}

bool FindColor(const Material* m, const MaterialPropertyBlock* block, std::string_view name, Color& out) {
  const Color* c = block ? Named(block->colors(), name) : nullptr;
  if (!c && m) c = Named(m->properties().colors(), name);
  if (c) out = *c;
  return c != nullptr;
}

Color Grayed(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  l = 0.35f + 0.5f * l;  // a washed-out gray reads as "not now" better than a dark one
  return {l, l, l, c.a};
}

}  // namespace

bool gldraw::OffScreen(const Mat4& viewProj, const RenderBounds& b) {
  int left = 0, right = 0, below = 0, above = 0, behind = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    Vec4 p = viewProj * Vec4{c.x, c.y, c.z, 1};
    left += p.x < -p.w, right += p.x > p.w, below += p.y < -p.w, above += p.y > p.w, behind += p.z < -p.w;
  }
  return left == 8 || right == 8 || below == 8 || above == 8 || behind == 8;
}

bool gldraw::WithinClip(const Mat4& viewProj, const RenderBounds& b) {
  for (int i = 0; i < 8; ++i) {
    Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    Vec4 p = viewProj * Vec4{c.x, c.y, c.z, 1};
    if (!(p.w > 0 && p.x >= -p.w && p.x <= p.w && p.y >= -p.w && p.y <= p.w && p.z >= -p.w && p.z <= p.w)) return false;
  }
  return true;
}

const TriangleMesh* GlRenderer::MeshFor(const MeshRenderer& r, Detail detail) {
  MeshKey key{int(r.shape()), detail.segments, detail.rings, r.meshSize.x, r.meshSize.y, r.meshSize.z,
              r.meshOffset.x, r.meshOffset.y, r.meshOffset.z};
  auto it = meshes_.find(key);
  if (it == meshes_.end()) {
    it = meshes_.emplace(key, TriangleMesh{}).first;
    TriangleMesh& m = it->second;
    BuildPrimitive(r.shape(), r.meshSize, r.meshOffset, 1, m, detail.segments, detail.rings);
    m.facetted = std::all_of(m.triangles.begin(), m.triangles.end(), [&](const std::array<uint32_t, 3>& t) {
      return m.vertices[t[0]].normal == m.vertices[t[1]].normal && m.vertices[t[0]].normal == m.vertices[t[2]].normal;
    });
  }
  return it->second.triangles.empty() ? nullptr : &it->second;
}

namespace {

// A closed opaque mesh whose every face is flat is lit once for each face
// on the CPU: a face's normal is the same at every pixel of it.
bool Facetted(const TriangleMesh& mesh, bool opaque) { return opaque && !mesh.doubleSided && mesh.facetted; }

// A unit vector in GL's packed signed form: 10 bits for each of x, y, z.
uint32_t PackNormal(Vec3 n) {
  auto bits = [](float c) { return uint32_t(int32_t(std::lround(std::clamp(c, -1.0f, 1.0f) * 511.0f))) & 0x3ffu; };
  return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

struct LookOut {
  Color color = Color::White();
  Color partColor = Color::White();  // the second part's, when a second surface slot draws it
  bool twoSurfaces = false;
  float outlineWidth = 0;
  Color outlineColor = Color::White();
};

// The colour a surface slot draws its part with.
Color SurfaceColor(const Material* surface, const MaterialPropertyBlock* b, MeanColors& means) {
  Color color = Color::White();
  FindColor(surface, b, kColor, color);
  if (surface)
    if (const auto* tex = Named(surface->properties().textures(), Material::kMainTex); tex && *tex) {
      Color t = means.Of(*tex);
      color = {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
    }
  float emission = 0;
  if (FindFloat(surface, b, kEmission, emission) && emission > 0) {
    float e = std::min(emission, 1.0f);
    color = {Lerp(color.r, 1.0f, e), Lerp(color.g, 1.0f, e), Lerp(color.b, 1.0f, e), color.a};
  }
  float gray = 0;
  if (FindFloat(surface, b, kGray, gray) && gray > 0.5f) color = Grayed(color);
  return color;
}

bool OutlineSlot(const Material* m) { return m && Named(m->properties().colors(), kOutlineColor); }

LookOut LookOf(const MeshRenderer& r, MeanColors& means) {
  LookOut look;
  const MaterialPropertyBlock* b = r.HasPropertyBlock() ? &r.propertyBlock() : nullptr;
  const auto& slots = r.sharedMaterials();
  look.color = look.partColor = SurfaceColor(slots.empty() ? nullptr : slots.front().get(), b, means);
  // The second surface slot, if any, for a mesh of two parts.
  for (size_t i = 1; i < slots.size(); ++i)
    if (!OutlineSlot(slots[i].get())) {
      look.partColor = SurfaceColor(slots[i].get(), b, means);
      look.twoSurfaces = true;
      break;
    }

  // The widest shell of any slot; the block speaks for every slot, as it does for the surface.
  for (size_t i = 0; i < std::max<size_t>(slots.size(), 1); ++i) {
    const Material* m = i < slots.size() ? slots[i].get() : nullptr;
    float width = 0;
    if (!FindFloat(m, b, kOutlineWidth, width) || width <= look.outlineWidth) continue;
    look.outlineWidth = width;
    if (!FindColor(m, b, kOutlineColor, look.outlineColor))
      look.outlineColor = {look.color.r * 0.3f, look.color.g * 0.3f, look.color.b * 0.3f, look.color.a};
  }
  return look;
}

}  // namespace

void GlRenderer::AppendMesh(const TriangleMesh& mesh, const Mat4& model, Color color, float shell,
                            std::vector<WorldVertex>& vertices, std::vector<uint32_t>& indices, Faces faces,
                            bool lit, size_t firstTriangle, size_t endTriangle) const {
  // Normals go through the inverse-transpose (non-uniform scale): the
  // cofactors of the 3 x 3 over its determinant.
  auto a = [&](int row, int col) { return model.at(row, col); };
  float n[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      n[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  const float det = a(0, 0) * n[0][0] + a(0, 1) * n[0][1] + a(0, 2) * n[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  const auto base = uint32_t(vertices.size());
  vertices.reserve(vertices.size() + mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    Vec3 p = model.MultiplyPoint(v.position);
    const Vec3& m = v.normal;
    Vec3 w{n[0][0] * m.x + n[0][1] * m.y + n[0][2] * m.z, n[1][0] * m.x + n[1][1] * m.y + n[1][2] * m.z,
           n[2][0] * m.x + n[2][1] * m.y + n[2][2] * m.z};
    float len = w.Length();
    w = len > 1e-20f ? w * (sign / len) : Vec3{0, 0, 0};
    p += w * shell;
    Color c = color;
    if (lit) {
      // As the lit shader would for this normal, which is the whole face's.
      const float s = kAmbient + kDiffuse * std::max(0.0f, Vec3::Dot(w, kLight));
      c = {std::clamp(color.r * s, 0.0f, 1.0f), std::clamp(color.g * s, 0.0f, 1.0f), std::clamp(color.b * s, 0.0f, 1.0f),
           color.a};
    }
    vertices.push_back({p.x, p.y, p.z, PackNormal(w), Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
  }
  // A mirroring model turns the winding over: turn it back.
  const size_t second = det < 0 ? 2 : 1, third = det < 0 ? 1 : 2;
  endTriangle = std::min(endTriangle, mesh.triangles.size());
  firstTriangle = std::min(firstTriangle, endTriangle);
  indices.reserve(indices.size() + (endTriangle - firstTriangle) * 3);
  const WorldVertex* v = vertices.data() + base;
  for (size_t k = firstTriangle; k < endTriangle; ++k) {
    const auto& t = mesh.triangles[k];
    const uint32_t a = t[0], b = t[second], c = t[third];
    if (faces != Faces::Both) {
      // Software GL shades and bins every triangle handed to it, even one it
      // then culls: the sides that cannot show are left out here. Only
      // triangles turned clearly away go; those nearly edge-on are left to
      // GL's own culling, so the picture is the same.
      const Vec3 pa{v[a].x, v[a].y, v[a].z};
      const Vec3 n = Vec3::Cross(Vec3{v[b].x, v[b].y, v[b].z} - pa, Vec3{v[c].x, v[c].y, v[c].z} - pa);
      const Vec3 toEye = ortho_ ? -forward_ : eye_ - pa;
      const float facing = Vec3::Dot(n, toEye);
      const float margin = kSurelyTurned * n.Length() * toEye.Length();
      if (faces == Faces::Front ? facing < -margin : facing > margin) continue;
    }
    indices.push_back(base + a);
    indices.push_back(base + b);
    indices.push_back(base + c);
  }
}

// Adds an opaque mesh to its batch, or keeps a see-through one for later.
void GlRenderer::AddMesh(MeshRenderer& r) {
  RenderBounds b = r.bounds();
  if (OffScreen(viewProj_, b)) return;
  LookOut look = LookOf(r, means_);
  if (look.color.a <= kInvisible && (!look.twoSurfaces || look.partColor.a <= kInvisible)) return;
  Mat4 model = r.transform().localToWorldMatrix();
  const Detail detail = DetailFor(r, model, look.outlineWidth);
  const TriangleMesh* mesh = MeshFor(r, detail);
  if (!mesh) return;
  // One colour over the whole mesh unless a second surface slot paints a second part.
  const size_t split = look.twoSurfaces && mesh->partCount() > 1 ? mesh->secondPart : mesh->triangles.size();
  if (split == mesh->triangles.size()) look.partColor = look.color;
  // A gray figure keeps its white shell: only the surface is grayed.
  const bool shell = look.outlineWidth > 0 && look.outlineColor.a > kInvisible;
  const bool opaque = look.color.a >= 0.999f && look.partColor.a >= 0.999f;
  // Most of a board stands still: what it handed over last frame is handed
  // over again while nothing it depends on has moved.
  MeshCopy& copy = TakeCopy(r);
  const MeshCopy::Inputs from{.mesh = mesh, .model = model, .color = look.color, .partColor = look.partColor,
                              .outlineColor = look.outlineColor, .outlineWidth = look.outlineWidth, .shell = shell,
                              .eye = eye_, .forward = forward_, .ortho = ortho_};
  if (copy.from != from) {
    copy.from = from;
    copy.vertices.clear(), copy.shellIndices.clear(), copy.surfaceIndices.clear();
    if (shell)
      AppendMesh(*mesh, model, look.outlineColor, look.outlineWidth, copy.vertices, copy.shellIndices, Faces::Back);
    const Faces faces = opaque && !mesh->doubleSided ? Faces::Front : Faces::Both;
    const bool lit = faces == Faces::Front;
    if (look.color.a > kInvisible)
      AppendMesh(*mesh, model, look.color, 0, copy.vertices, copy.surfaceIndices, faces, lit, 0, split);
    if (split < mesh->triangles.size() && look.partColor.a > kInvisible)
      AppendMesh(*mesh, model, look.partColor, 0, copy.vertices, copy.surfaceIndices, faces, lit, split);
  }
  // Only counted here: the vertices and triangles are written straight
  // into the buffers once the frame's meshes are all known.
  const auto base = uint32_t(meshVertexCount_);
  meshVertexCount_ += copy.vertices.size();
  batchIndices_[kShells] += copy.shellIndices.size();
  Batch batch = kSeeThrough;
  if (opaque) {
    batch = mesh->doubleSided ? kBothSides : (Facetted(*mesh, opaque) ? kFacets : kLitBatch);
    batchIndices_[batch] += copy.surfaceIndices.size();
  } else {
    const auto first = uint32_t(seeThrough_.size());
    for (uint32_t i : copy.surfaceIndices) seeThrough_.push_back(i + base);
    const int mode = mesh->doubleSided ? kLitBothSides : kLit;
    items_.push_back({DepthOf(b.center()), mode, first, uint32_t(seeThrough_.size()) - first, 0, 0, b});
  }
  // The shell stands out of the surface by its width.
  const float grow = shell ? look.outlineWidth * model.MultiplyVector({1, 1, 1}).Length() : 0;
  const RenderBounds grown{b.min - Vec3{grow, grow, grow}, b.max + Vec3{grow, grow, grow}};
  pieces_.push_back({uint32_t(nextCopies_.size() - 1), batch, grown});
}

GlRenderer::MeshCopy& GlRenderer::TakeCopy(const MeshRenderer& r) {
  // A few renderers skipped since last frame (off screen, hidden) leave
  // the next copy a step or two further on.
  constexpr size_t kLookAhead = 4;
  MeshCopy* found = nullptr;
  for (size_t k = 0; k < kLookAhead && copyCursor_ + k < copies_.size(); ++k) {
    if (copies_[copyCursor_ + k].owner == &r) {
      found = &copies_[copyCursor_ + k];
      copyCursor_ += k + 1;
      break;
    }
  }
  if (!found) {
    if (!copyAtBuilt_) {
      copyAtBuilt_ = true;
      copyAt_.clear();
      for (size_t i = 0; i < copies_.size(); ++i)
        if (copies_[i].owner) copyAt_.emplace(copies_[i].owner, i);
    }
    if (auto it = copyAt_.find(&r); it != copyAt_.end() && copies_[it->second].owner == &r) found = &copies_[it->second];
  }
  if (found) {
    found->owner = nullptr;  // taken: a renderer drawn twice in a frame gets a copy of its own
    nextCopies_.push_back(std::move(*found));
  } else {
    nextCopies_.emplace_back();
  }
  MeshCopy& copy = nextCopies_.back();
  copy.owner = &r;
  return copy;
}

GlRenderer::Detail GlRenderer::DetailFor(const MeshRenderer& r, const Mat4& model, float shell) const {
  const MeshShape shape = r.shape();
  if (shape != MeshShape::Sphere && shape != MeshShape::Capsule && shape != MeshShape::Cylinder)
    return {kRoundSegments, 0};
  // The widest round cross-section in world units; a sphere's poles count too.
  Vec3 h = r.meshSize * 0.5f;
  float radius = std::max(model.MultiplyVector({h.x, 0, 0}).Length(), model.MultiplyVector({0, 0, h.z}).Length());
  if (shape == MeshShape::Sphere) radius = std::max(radius, model.MultiplyVector({0, h.y, 0}).Length());
  Vec3 centre = model.MultiplyPoint(r.meshOffset);
  const float toPixels = float(frame_.height) / float(frame_.screenH);
  if (shell > 0) {
    // The rim of an outline is thin: every edge of it keeps near the true shape.
    float pixels = ProjectedSize(centre, radius + shell) * toPixels;
    return {RoundSegmentsFor(pixels, kOutlineStrayPixels), 0};
  }
  const int segments = RoundSegmentsFor(ProjectedSize(centre, radius) * toPixels);
  if (shape == MeshShape::Cylinder) return {segments, 0};
  // Rings follow the round ends' own height too: a stretched end needs more.
  float ends = radius;
  if (shape == MeshShape::Capsule) {
    const float r = std::min({std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
    ends = std::max(ends, model.MultiplyVector({0, r, 0}).Length());
  }
  return {segments, FewestRingsFor(RoundSegmentsFor(ProjectedSize(centre, ends) * toPixels))};
}

float GlRenderer::ProjectedSize(Vec3 center, float worldSize) const {
  Vec4 a = viewProj_ * Vec4{center.x, center.y, center.z, 1};
  Vec3 q = center + cameraUp_ * worldSize;
  Vec4 b = viewProj_ * Vec4{q.x, q.y, q.z, 1};
  if (a.w <= 1e-4f || b.w <= 1e-4f) return 0;
  return std::fabs(b.y / b.w - a.y / a.w) * 0.5f * float(frame_.screenH);
}

}  // namespace engine::sdl
