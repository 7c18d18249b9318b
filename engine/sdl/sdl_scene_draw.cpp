// The 3D half of a frame: every visible renderer of the loaded scenes through
// one camera, painted back to front.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/sdl/sdl_draw_passes.h"

namespace engine::sdl {
namespace {

// Light from above, a little from the viewer's left and front.
const Vec3 kLight = Vec3{-0.35f, 0.85f, -0.4f}.Normalized();
// Ambient and diffuse add up to 1, so a face turned straight at the light shows its full colour
// and one turned away keeps half.
constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.5f;
// Flat faces are cut into cells about this many pixels across, so that
// painter's order has pieces small enough to sort against their neighbours.
constexpr float kCellPixels = 80;
// The most cells along a side: a box 2000 pixels across would ask for 25 and gets 12.
constexpr int kMaxGrid = 12;
// How much nearer than its depth a 3D text is painted (world units).
constexpr float kLabelLift = 0.5f;
// A particle is drawn as a hexagon: round enough for a dot, four triangles.
constexpr int kDotCorners = 6;

// The material properties the look honours (see assets/README.md). Slot 0
// is the surface; every slot may add an outline shell, which is how a
// figure's outline slot ("man-white") shows: its own surface is not drawn.
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kOutlineWidth = "_OutlineWidth";
constexpr std::string_view kOutlineColor = "_OutlineColor";
constexpr std::string_view kEmission = "_Emission";
constexpr std::string_view kGray = "_Gray";

// One mesh's appearance once its materials and property block are merged. A width of 0 means no
// shell.
struct Look {
  Color color = Color::White();
  float outlineWidth = 0;  // world units the shell stands out
  Color outlineColor = Color::White();
};

// The block's value over the material's, when either has it.
bool FindFloat(const Material* m, const MaterialPropertyBlock* block, std::string_view name, float& out) {
  if (block && block->HasFloat(name)) {
    out = block->GetFloat(name);
    return true;
  }
  if (m && m->properties().HasFloat(name)) {
    out = m->GetFloat(name);
    return true;
  }
  // When neither has the name, out is left as it was, so a default set by the caller stands.
  return false;
}

bool FindColor(const Material* m, const MaterialPropertyBlock* block, std::string_view name, Color& out) {
  if (block && block->HasColor(name)) {
    out = block->GetColor(name);
    return true;
  }
  if (m && m->properties().HasColor(name)) {
    out = m->GetColor(name);
    return true;
  }
  return false;
}

// The mean colour of a picture, from a coarse grid of samples.
Color MeanColor(const Texture& t) {
  if (t.width <= 0 || t.height <= 0) return Color::White();
  float r = 0, g = 0, b = 0, a = 0;
  constexpr int kSamples = 6;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i) {
      // Samples the middle of each cell: at width 60 the columns are 5, 15 and so on up to 55. The
      // result stays below the width, and a 1-pixel picture gives pixel 0 each time.
      Color c = t.GetPixel((2 * i + 1) * t.width / (2 * kSamples), (2 * j + 1) * t.height / (2 * kSamples));
      r += c.r, g += c.g, b += c.b, a += c.a;
    }
  float n = kSamples * kSamples;
  return {r / n, g / n, b / n, a / n};
}

Color Grayed(Color c) {
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  // Squeezes the range, so that black becomes 0.35 and white 0.85.
  l = 0.35f + 0.5f * l;  // a washed-out gray reads as "not now" better than a dark one
  return {l, l, l, c.a};
}

// The steps build on one another: base colour, times the picture's mean, then emission, then gray.
// The outline comes last because its default colour is taken from the finished surface colour.
Look LookOf(const MeshRenderer& r) {
  Look look;
  MaterialPropertyBlock block;
  const bool hasBlock = r.HasPropertyBlock();
  if (hasBlock) r.GetPropertyBlock(block);
  const MaterialPropertyBlock* b = hasBlock ? &block : nullptr;
  const auto& slots = r.sharedMaterials();
  const Material* surface = slots.empty() ? nullptr : slots.front().get();

  FindColor(surface, b, kColor, look.color);
  if (surface)
    if (auto tex = surface->mainTexture()) {
      Color t = MeanColor(*tex);
      look.color = {look.color.r * t.r, look.color.g * t.g, look.color.b * t.b, look.color.a * t.a};
    }
  float emission = 0;
  if (FindFloat(surface, b, kEmission, emission) && emission > 0) {
    // Emission pulls the colour toward white and leaves alpha alone: at 0.5 a channel of 0.4
    // becomes 0.7. Values above 1 count as 1, or the colour would overshoot white.
    float e = std::min(emission, 1.0f);
    look.color = {Lerp(look.color.r, 1.0f, e), Lerp(look.color.g, 1.0f, e), Lerp(look.color.b, 1.0f, e),
                  look.color.a};
  }
  float gray = 0;
  if (FindFloat(surface, b, kGray, gray) && gray > 0.5f) look.color = Grayed(look.color);

  // The widest shell of any slot; the block speaks for every slot, as it does for the surface.
  for (size_t i = 0; i < std::max<size_t>(slots.size(), 1); ++i) {
    // Without slots the loop still runs once with no material, so a property block alone can give
    // a mesh its outline.
    const Material* m = i < slots.size() ? slots[i].get() : nullptr;
    float width = 0;
    // The width starts at 0, so zero and negative widths are passed over too. Of two equal widths
    // the earlier slot wins.
    if (!FindFloat(m, b, kOutlineWidth, width) || width <= look.outlineWidth) continue;
    look.outlineWidth = width;
    if (!FindColor(m, b, kOutlineColor, look.outlineColor))
      look.outlineColor = {look.color.r * 0.3f, look.color.g * 0.3f, look.color.b * 0.3f, look.color.a};
  }
  return look;
}

SDL_Color Shade(Color c, Vec3 n) {
  float s = kAmbient + kDiffuse * std::max(0.0f, Vec3::Dot(n, kLight));
  return ToSdl({c.r * s, c.g * s, c.b * s, c.a});
}

// A direction carried by the inverse-transpose (normals under non-uniform scale).
Vec3 NormalToWorld(const Mat4& inv, Vec3 n) {
  // For a mesh stretched by 2 in x, the normal (0.71, 0.71, 0) has its x halved and becomes about
  // (0.45, 0.89, 0), which stays square to the stretched face.
  return Vec3{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
              inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
              inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z}
      .Normalized();
}

bool InMask(const Camera& cam, const GameObject& g) {
  int layer = g.layer();
  // A layer outside 0 to 31 has no bit in the mask and counts as visible. The range test comes
  // first because shifting by such a number is undefined.
  return layer < 0 || layer > 31 || (cam.cullingMask & (1 << layer)) != 0;
}

// Anchors are numbered row by row, three to a row, so the remainder is the column: 0 left, 1
// centre, 2 right.
int AlignOf(TextAnchor a) { return static_cast<int>(a) % 3; }

}  // namespace

// The clip position is left undivided because AddPolygon must cut at the near plane before anyone
// divides by w. Depth is the view-space z with its sign turned, so it grows away from the camera.
ScenePass::ClipVertex ScenePass::Project(Vec3 p, SDL_Color color, SDL_FPoint uv) const {
  Vec4 clip = viewProj_ * Vec4{p.x, p.y, p.z, 1};
  return {clip, -view_.MultiplyPoint(p).z, color, uv};
}

// Measures a world length in screen pixels by projecting center and a point that far along the
// camera's up direction. Clip space is 2 units high, hence the half: a difference of 0.5 on a
// screen 800 high is 200 pixels.
float ScenePass::ProjectedSize(Vec3 center, float worldSize) const {
  Mat4 camToWorld = view_.Inverse();
  Vec3 up = camToWorld.MultiplyVector({0, 1, 0}).Normalized();
  Vec4 a = viewProj_ * Vec4{center.x, center.y, center.z, 1};
  Vec3 q = center + up * worldSize;
  Vec4 b = viewProj_ * Vec4{q.x, q.y, q.z, 1};
  // An end at or behind the eye has no usable projection. The callers clamp the 0 to their own
  // minimum, one cell or 4 pixels.
  if (a.w <= 1e-4f || b.w <= 1e-4f) return 0;
  return std::fabs(b.y / b.w - a.y / a.w) * 0.5f * float(target_->screenH);
}

// Divides by w, so it must get only corners that AddPolygon has already cut at the near plane.
void ScenePass::AddTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, SDL_Texture* texture,
                            float bias, float ground) {
  const ClipVertex* v[3] = {&a, &b, &c};
  SDL_Vertex out[3];
  int left = 0, right = 0, below = 0, above = 0;
  for (int i = 0; i < 3; ++i) {
    float x = v[i]->clip.x / v[i]->clip.w, y = v[i]->clip.y / v[i]->clip.w;
    left += x < -1, right += x > 1, below += y < -1, above += y > 1;
    SDL_FPoint p = target_->FromScreen((x * 0.5f + 0.5f) * float(target_->screenW),
                                       (y * 0.5f + 0.5f) * float(target_->screenH));
    out[i] = {p, v[i]->color, v[i]->uv};
  }
  // Dropped only when all three corners lie past the same edge; a triangle with corners at x = -2
  // and x = 2 may still cross the screen.
  if (left == 3 || right == 3 || below == 3 || above == 3) return;  // off screen
  auto first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), out, out + 3);
  // The mean depth is the sort key. A positive bias makes the triangle count as farther and paints
  // it earlier, a negative one later.
  items_.push_back({(a.depth + b.depth + c.depth) / 3 + bias, ground, first, 3, texture});
}

void ScenePass::AddPolygon(const ClipVertex* v, int n, SDL_Texture* texture, float bias, float ground) {
  // Clip against the near plane (z >= -w in clip space), then fan.
  std::array<ClipVertex, 8> out;
  int m = 0;
  auto dist = [](const ClipVertex& c) { return c.clip.z + c.clip.w - 1e-5f; };
  auto mix = [](const ClipVertex& p, const ClipVertex& q, float t) {
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    // Mixes in float, since the difference of two bytes can be negative: from 200 to 100 at t =
    // 0.25 gives 175.
    auto lb = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return ClipVertex{{l(p.clip.x, q.clip.x), l(p.clip.y, q.clip.y), l(p.clip.z, q.clip.z), l(p.clip.w, q.clip.w)},
                      l(p.depth, q.depth),
                      {lb(p.color.r, q.color.r), lb(p.color.g, q.color.g), lb(p.color.b, q.color.b),
                       lb(p.color.a, q.color.a)},
                      {l(p.uv.x, q.uv.x), l(p.uv.y, q.uv.y)}};
  };
  int inside = 0, beyondFar = 0;
  for (int i = 0; i < n; ++i) {
    inside += dist(v[i]) >= 0;
    beyondFar += v[i].clip.z > v[i].clip.w;
  }
  // The far plane only rejects a polygon that lies wholly beyond it; one that crosses it is kept
  // uncut.
  if (inside == 0 || beyondFar == n) return;
  // One pass can add two corners, so going on only below 7 keeps the last index at 7, inside the
  // array of 8. Cutting a convex polygon with one plane adds at most one corner, so even a
  // particle's hexagon fits with its 7.
  for (int i = 0; i < n && m < 7; ++i) {
    const ClipVertex& p = v[i];
    const ClipVertex& q = v[(i + 1) % n];
    float dp = dist(p), dq = dist(q);
    if (dp >= 0) out[size_t(m++)] = p;
    // The edge crosses the plane here. With dp = 3 and dq = -1 the cut is at 3 / 4 of the way from
    // p to q. The signs differ, so the divisor cannot be zero.
    if ((dp >= 0) != (dq >= 0)) out[size_t(m++)] = mix(p, q, dp / (dp - dq));
  }
  for (int i = 1; i + 1 < m; ++i) AddTriangle(out[0], out[size_t(i)], out[size_t(i) + 1], texture, bias, ground);
}

// Meshes are shared by shape, size, offset and grid; the transform is not part of the key because
// DrawMesh applies it later. The result belongs to the cache and a later call may clear it, so
// finish with one mesh before asking for the next.
const TriangleMesh& ScenePass::MeshFor(const MeshRenderer& r, int grid) {
  constexpr size_t kMaxMeshes = 512;  // sizes animated every frame must not grow this forever
  MeshKey key{int(r.shape), r.meshSize.x, r.meshSize.y, r.meshSize.z, r.meshOffset.x, r.meshOffset.y,
              r.meshOffset.z, grid};
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  if (meshes_.size() >= kMaxMeshes) meshes_.clear();
  TriangleMesh& m = meshes_[key];
  BuildPrimitive(r.shape, r.meshSize, r.meshOffset, grid, m);
  return m;
}

// True only when all eight corners are past the same plane, so a box may pass this test and still
// not show. Comparing with w instead of dividing by it keeps corners behind the eye from landing
// on the wrong side.
bool ScenePass::OffScreen(const RenderBounds& b) const {
  int left = 0, right = 0, below = 0, above = 0, behind = 0;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the corner: 5, binary 101, takes max x, min y and max z.
    Vec3 c{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    Vec4 p = viewProj_ * Vec4{c.x, c.y, c.z, 1};
    left += p.x < -p.w, right += p.x > p.w, below += p.y < -p.w, above += p.y > p.w, behind += p.z < -p.w;
  }
  return left == 8 || right == 8 || below == 8 || above == 8 || behind == 8;
}

// Returns whether the mesh got an outline shell, not whether it was drawn: Draw counts the shell
// as a draw call of its own.
bool ScenePass::DrawMesh(MeshRenderer& r) {
  RenderBounds b = r.bounds();
  if (OffScreen(b)) return false;
  int grid = 1;
  if (r.shape == MeshShape::Box || r.shape == MeshShape::Quad) {
    float px = ProjectedSize(b.center(), b.size().Length());
    // The size is that of the bounds' diagonal. At 250 pixels, 250 / 80 rounds up to 4 cells; a
    // size of 0 still gives 1.
    grid = std::clamp(int(std::ceil(px / kCellPixels)), 1, kMaxGrid);
  }
  const TriangleMesh& mesh = MeshFor(r, grid);
  if (mesh.triangles.empty()) return false;
  Look look = LookOf(r);
  const Color base = look.color;
  if (base.a <= 0.002f) return false;

  Mat4 m = r.transform().localToWorldMatrix();
  Mat4 inv = m.Inverse();
  std::vector<WorldVertex>& wv = world_;
  wv.clear();
  // Each vertex is carried to world space once; the shell and the surface loops then pick from
  // this list by index.
  for (const MeshVertex& v : mesh.vertices) wv.push_back({m.MultiplyPoint(v.position), NormalToWorld(inv, v.normal)});

  // Tells whether a triangle faces the viewer without relying on its winding: the cross product is
  // turned to agree with the vertex normals first. An orthographic camera looks along one
  // direction everywhere, so there the eye's position plays no part.
  auto facing = [&](Vec3 a, Vec3 bb, Vec3 c, Vec3 avgN, Vec3& faceN) {
    faceN = Vec3::Cross(bb - a, c - a);
    if (Vec3::Dot(faceN, avgN) < 0) faceN = -faceN;
    Vec3 toEye = ortho_ ? -forward_ : eye_ - a;
    return Vec3::Dot(faceN, toEye) > 0;
  };

  // The outline: a larger shell of which only the far side shows, around the mesh.
  // A gray figure keeps its white shell: only the surface is grayed.
  if (look.outlineWidth > 0 && look.outlineColor.a > 0.002f) {
    SDL_Color oc = ToSdl(look.outlineColor);
    // Sorts the shell behind the surface it surrounds by a quarter of the bounds' diagonal: a
    // diagonal of 2 adds 0.5 to the depth.
    float bias = b.size().Length() * 0.25f;
    for (auto& t : mesh.triangles) {
      Vec3 p[3], avgN{};
      for (int i = 0; i < 3; ++i) {
        p[i] = wv[t[size_t(i)]].p + wv[t[size_t(i)]].n * look.outlineWidth;
        avgN += wv[t[size_t(i)]].n;
      }
      Vec3 faceN;
      if (facing(p[0], p[1], p[2], avgN, faceN)) continue;
      ClipVertex cv[3] = {Project(p[0], oc), Project(p[1], oc), Project(p[2], oc)};
      AddPolygon(cv, 3, nullptr, bias);
    }
  }
  for (auto& t : mesh.triangles) {
    const WorldVertex& a = wv[t[0]];
    const WorldVertex& bb = wv[t[1]];
    const WorldVertex& c = wv[t[2]];
    Vec3 faceN;
    bool front = facing(a.p, bb.p, c.p, a.n + bb.n + c.n, faceN);
    if (!front && !mesh.doubleSided) continue;
    // The back of a double-sided mesh is lit with its normals turned round, as a face of its own.
    float s = front ? 1.0f : -1.0f;
    ClipVertex cv[3] = {Project(a.p, Shade(base, a.n * s)), Project(bb.p, Shade(base, bb.n * s)),
                        Project(c.p, Shade(base, c.n * s))};
    float top = std::max({a.p.y, bb.p.y, c.p.y});
    // Low, level faces are sorted by height instead of depth, because a wide floor's mean depth
    // says little about what stands on it. The 0.99 allows a tilt of about 8 degrees, and the
    // absolute value lets the face point either way.
    bool ground = top <= kGroundTop && std::fabs(faceN.y) > 0.99f * faceN.Length();
    AddPolygon(cv, 3, nullptr, 0, ground ? top : kNoGround);
  }
  return look.outlineWidth > 0 && look.outlineColor.a > 0.002f;
}

void ScenePass::DrawTextMesh(TextMesh& t) {
  if (t.text.empty() || t.color.a <= 0.002f) return;
  Mat4 m = t.transform().localToWorldMatrix();
  // The height of the font in local units: characterSize 0.5 at fontSize 40 gives 0.5 * 40 * 0.1 =
  // 2.
  float em = t.characterSize * float(t.fontSize > 0 ? t.fontSize : TextMesh::kDefaultFontSize) * 0.1f;
  float worldEm = m.MultiplyVector({0, em, 0}).Length();
  // The text is rasterised at about the size it has on screen. The limits keep far labels from
  // vanishing and near ones from asking for huge pictures.
  int px = std::clamp(int(std::lround(ProjectedSize(t.transform().position(), worldEm))), 4, 256);
  TextRequest req;
  req.spans.push_back({t.text, t.color});
  req.pixelSize = px;
  req.lineSpacing = t.lineSpacing;
  req.align = AlignOf(t.anchor);
  const TextBlock* block = target_->text->Get(req);
  if (!block) return;
  // Turns pixels back into local units: a block 200 wide at px 50 and em 2 is 8 units. Dividing by
  // the clamped px keeps the label's world size the same at any raster size.
  float w = float(block->width) / float(px) * em, h = float(block->height) / float(px) * em;
  int a = static_cast<int>(t.anchor);
  // The quad is placed so that the anchor falls on the object's origin. Anchor 5 is column 2, row
  // 1: x runs from -w to 0 and y from -h / 2 to h / 2.
  float x0 = a % 3 == 0 ? 0 : (a % 3 == 1 ? -w / 2 : -w);
  float y1 = a / 3 == 0 ? 0 : (a / 3 == 1 ? h / 2 : h);  // top edge
  // The glyphs already carry their colour but are drawn opaque, so only the text's alpha is
  // applied here.
  SDL_Color white{255, 255, 255, ToSdl(t.color).a};
  ClipVertex q[4] = {Project(m.MultiplyPoint({x0, y1 - h, 0}), white, {0, 1}),
                     Project(m.MultiplyPoint({x0, y1, 0}), white, {0, 0}),
                     Project(m.MultiplyPoint({x0 + w, y1, 0}), white, {1, 0}),
                     Project(m.MultiplyPoint({x0 + w, y1 - h, 0}), white, {1, 1})};
  // A label lies a hair in front of the face it is written on (a sign, a
  // door); pulled nearer, that face's cells cannot be painted over it.
  AddPolygon(q, 4, block->texture, -kLabelLift);
}

void ScenePass::DrawParticles(const ParticleSystem& ps) {
  if (ps.particleCount() == 0) return;
  // The material tints every particle, as the particle shader multiplies it in.
  const Color tint = ps.EffectiveColor(0);
  // Corners of a unit circle, 60 degrees apart, worked out on the first call and then kept.
  static const std::array<Vec2, kDotCorners> corners = [] {
    std::array<Vec2, kDotCorners> out;
    for (int k = 0; k < kDotCorners; ++k) {
      float a = 2 * kPi * float(k) / float(kDotCorners);
      out[size_t(k)] = {std::cos(a), std::sin(a)};
    }
    return out;
  }();
  ClipVertex dot[kDotCorners];
  for (const ParticleSystem::Particle& p : ps.particles()) {
    Color c = ps.ColorOf(p);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    if (c.a <= 0.002f) continue;
    const float radius = ps.SizeOf(p) * 0.5f;
    if (radius <= 0) continue;
    const SDL_Color sc = ToSdl(c);
    for (int k = 0; k < kDotCorners; ++k) {
      Vec2 o = corners[size_t(k)] * radius;
      // Offsets along the camera's right and up turn the dot flat to the viewer. Draw must have
      // set both axes before this runs.
      dot[k] = Project(p.position + cameraRight_ * o.x + cameraUp_ * o.y, sc);
    }
    AddPolygon(dot, kDotCorners, nullptr, 0);
  }
}

// Needs a width and a colour for every point, as they are read by the same index. Neighbouring
// segments share the side vector at their common point, so the ribbon has no gaps at its bends.
void ScenePass::DrawRibbon(const std::vector<Vec3>& p, const std::vector<float>& widths,
                           const std::vector<Color>& colors, bool loop) {
  size_t n = p.size();
  if (n < 2) return;
  std::vector<Vec3> side(n);
  for (size_t i = 0; i < n; ++i) {
    // At an open end the point stands in for its missing neighbour, so the direction there is that
    // of the single segment.
    Vec3 prev = i > 0 ? p[i - 1] : (loop ? p[n - 1] : p[i]);
    Vec3 next = i + 1 < n ? p[i + 1] : (loop ? p[0] : p[i]);
    Vec3 toEye = ortho_ ? -forward_ : eye_ - p[i];
    // Square to both the path and the line to the eye, so the band shows its full width; half goes
    // to each side.
    side[i] = Vec3::Cross(next - prev, toEye).Normalized() * (widths[i] * 0.5f);
  }
  // A loop has one more segment, from the last point back to the first: 4 points give 4 instead of
  // 3.
  size_t segments = loop ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    size_t j = (i + 1) % n;
    SDL_Color ci = ToSdl(colors[i]), cj = ToSdl(colors[j]);
    ClipVertex q[4] = {Project(p[i] - side[i], ci), Project(p[i] + side[i], ci), Project(p[j] + side[j], cj),
                       Project(p[j] - side[j], cj)};
    AddPolygon(q, 4, nullptr, 0);
  }
}

// Runs in three steps: the camera state is stored for the helpers, the renderers add triangles to
// vertices_ and items_, then the items are sorted and sent. Nothing reaches SDL before the last
// step, because the painting order is known only when every triangle is in.
void ScenePass::Draw(World& world, const Camera& camera, const DrawTarget& target, RenderStats& stats) {
  target_ = &target;
  view_ = camera.worldToCameraMatrix();
  viewProj_ = camera.projectionMatrix() * view_;
  eye_ = camera.transform().position();
  forward_ = camera.transform().forward();
  ortho_ = camera.orthographic;
  const Mat4 cameraToWorld = view_.Inverse();
  cameraRight_ = cameraToWorld.MultiplyVector({1, 0, 0}).Normalized();
  cameraUp_ = cameraToWorld.MultiplyVector({0, 1, 0}).Normalized();
  vertices_.clear();
  items_.clear();

  for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
    if (!r->isVisible() || !InMask(camera, r->gameObject())) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      if (DrawMesh(*mr)) stats.AddDrawCall(mr->triangleCount());
    } else if (auto* tm = dynamic_cast<TextMesh*>(r)) {
      DrawTextMesh(*tm);
    } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
      std::vector<Vec3> pts;
      std::vector<float> widths;
      std::vector<Color> colors;
      int n = lr->positionCount();
      for (int i = 0; i < n; ++i) {
        // Runs from 0 to 1 along the line: the third of 5 points gets 0.5. A single point would
        // divide by zero, so it takes 0.
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        pts.push_back(lr->WorldPosition(i));
        widths.push_back(Lerp(lr->startWidth, lr->endWidth, t));
        colors.push_back(Color::Lerp(lr->startColor, lr->endColor, t));
      }
      DrawRibbon(pts, widths, colors, lr->loop);
    } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
      // The newest point (at the object) takes the start width and colour.
      std::vector<Vec3> pts;
      std::vector<float> widths;
      std::vector<Color> colors;
      int n = tr->positionCount();
      for (int i = 0; i < n; ++i) {
        float t = n > 1 ? 1 - float(i) / float(n - 1) : 0;
        pts.push_back(tr->GetPosition(i));
        widths.push_back(Lerp(tr->startWidth, tr->endWidth, t));
        colors.push_back(Color::Lerp(tr->startColor, tr->endColor, t));
      }
      DrawRibbon(pts, widths, colors, false);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      DrawParticles(*ps);
    }
    // Counted for each renderer that passed the visibility and layer tests, even if its draw
    // method dropped everything; a mesh's shell was added above.
    stats.AddDrawCalls(r->drawCallCount(), r->triangleCount());
  }

  // The ground lowest first, then far to near; equal keys keep the order they
  // were made in, so frames do not flicker.
  order_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    uint64_t key;
    if (it.ground < kNoGround) {
      // Thousandths of a unit, shifted so that heights down to -1000 stay positive: -1.5 becomes
      // 998500. The upper limit is below 2^31, which leaves bit 63 clear and so puts ground before
      // everything else.
      float h = std::clamp((it.ground + 1000.0f) * 1000.0f, 0.0f, 2.0e9f);
      key = uint64_t(uint32_t(h)) << 32;
    } else {
      uint32_t bits;
      std::memcpy(&bits, &it.depth, sizeof bits);
      bits ^= (bits & 0x80000000u) ? 0xFFFFFFFFu : 0x80000000u;  // floats as ordered integers
      // Inverting the bits puts the largest depth first. The shift by one frees bit 63 for the
      // mark that sorts these after the ground; it costs the lowest bit, so depths that differ
      // only there count as equal.
      key = (uint64_t(1) << 63) | uint64_t(~bits >> 1) << 32;
    }
    // The low half holds the item's index. It makes every key unique, so an unstable sort is
    // enough, and the loop below reads it back by cutting the key to 32 bits.
    order_.push_back(key | i);
  }
  std::sort(order_.begin(), order_.end());
  // Runs of items with the same texture go out as one call.
  for (size_t k = 0; k < order_.size();) {
    SDL_Texture* tex = items_[uint32_t(order_[k])].texture;
    batch_.clear();
    // Only neighbours in the sorted order are joined; gathering a texture's items from further on
    // would paint them too early.
    for (; k < order_.size() && items_[uint32_t(order_[k])].texture == tex; ++k) {
      const Item& it = items_[uint32_t(order_[k])];
      batch_.insert(batch_.end(), vertices_.begin() + it.first, vertices_.begin() + it.first + it.count);
    }
    SubmitGeometry(target.renderer, tex, batch_);
  }
}

}  // namespace engine::sdl
