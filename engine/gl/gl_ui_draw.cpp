// The UI half of a GL frame: the canvases' graphics, back to front, as textured triangles.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/gl/gl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::sdl {
namespace {

constexpr float kRadialStepDegrees = 5;

// A graphic's rectangle as a parallelogram in output pixels, addressed by
// unit coordinates (0,0) bottom-left to (1,1) top-right.
struct Quad {
  Vec2 bl, tl, br;
  Vec2 At(float u, float v) const {
    return {bl.x + (br.x - bl.x) * u + (tl.x - bl.x) * v, bl.y + (br.y - bl.y) * u + (tl.y - bl.y) * v};
  }
  float width() const { return std::hypot(br.x - bl.x, br.y - bl.y); }
  float height() const { return std::hypot(tl.x - bl.x, tl.y - bl.y); }
};

// Texture coordinates over the same unit square.
struct UvBox {
  float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // bottom-left (u0, v0), top-right (u1, v1); v counts down the picture
  Vec2 At(float u, float v) const { return {u0 + (u1 - u0) * u, v0 + (v1 - v0) * v}; }
};

struct Painter {
  GlRenderer& renderer;
  const GlRenderer::Frame& target;
  RenderStats& stats;
  std::vector<GlVertex> verts;

  void Vertex(const Quad& q, const UvBox& uv, Color c, float u, float v) {
    Vec2 p = q.At(u, v), t = uv.At(u, v);
    auto b = [](float x) { return static_cast<uint8_t>(Clamp01(x) * 255.0f + 0.5f); };
    verts.push_back({p.x, p.y, 0, b(c.r), b(c.g), b(c.b), b(c.a), t.x, t.y});
  }
  // The unit rectangle [u0,u1] x [v0,v1] of the graphic.
  void Rect(const Quad& q, const UvBox& uv, Color c, float u0, float v0, float u1, float v1) {
    Vertex(q, uv, c, u0, v0), Vertex(q, uv, c, u0, v1), Vertex(q, uv, c, u1, v1);
    Vertex(q, uv, c, u0, v0), Vertex(q, uv, c, u1, v1), Vertex(q, uv, c, u1, v0);
  }
  void Flush(const std::shared_ptr<Texture>& picture = nullptr, bool smooth = true) {
    renderer.SubmitUi(verts, picture, smooth, stats);
    verts.clear();
  }
};

// The point where a ray from c at angle deg (unit coordinates) leaves the unit square.
Vec2 RayToEdge(Vec2 c, float deg) {
  float dx = std::cos(deg * kDeg2Rad), dy = std::sin(deg * kDeg2Rad);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {c.x + dx * t, c.y + dy * t};
}

// A radial fill: a fan around c from angle start, sweeping `sweep` degrees
// (negative: clockwise), with the square's corners kept exact.
void Fan(Painter& p, const Quad& q, const UvBox& uv, Color col, Vec2 c, float start, float sweep) {
  if (std::fabs(sweep) < 1e-3f) return;
  std::vector<float> angles;
  int steps = std::max(1, int(std::ceil(std::fabs(sweep) / kRadialStepDegrees)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Vec2 d = corner - c;
    if (d.Length() < 1e-6f) continue;
    float a = std::atan2(d.y, d.x) * kRad2Deg;
    // The corner's angle expressed inside the sweep, if it falls there.
    for (float k = -2; k <= 2; ++k) {
      float ak = a + 360 * k;
      float f = (ak - start) / sweep;
      if (f > 0 && f < 1) angles.push_back(ak);
    }
  }
  std::sort(angles.begin(), angles.end(), [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 a = RayToEdge(c, angles[i]), b = RayToEdge(c, angles[i + 1]);
    p.Vertex(q, uv, col, c.x, c.y), p.Vertex(q, uv, col, a.x, a.y), p.Vertex(q, uv, col, b.x, b.y);
  }
}

void FilledImage(Painter& p, const Image& img, const Quad& q, const UvBox& uv, Color col) {
  float f = img.fillAmount();
  int o = img.fillOrigin;
  bool cw = img.fillClockwise;
  switch (img.fillMethod) {
    case Image::FillMethod::Horizontal:
      if (o == 1) p.Rect(q, uv, col, 1 - f, 0, 1, 1);
      else p.Rect(q, uv, col, 0, 0, f, 1);
      return;
    case Image::FillMethod::Vertical:
      if (o == 1) p.Rect(q, uv, col, 0, 1 - f, 1, 1);
      else p.Rect(q, uv, col, 0, 0, 1, f);
      return;
    case Image::FillMethod::Radial90: {
      // Origins: bottom-left, top-left, top-right, bottom-right.
      const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      float startCw = 90 - 90 * float(o & 3);
      Fan(p, q, uv, col, centres[o & 3], cw ? startCw : startCw - 90, cw ? -90 * f : 90 * f);
      return;
    }
    case Image::FillMethod::Radial180: {
      // Origins: bottom, left, top, right.
      const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      float startCw = 180 - 90 * float(o & 3);
      Fan(p, q, uv, col, centres[o & 3], cw ? startCw : startCw - 180, cw ? -180 * f : 180 * f);
      return;
    }
    case Image::FillMethod::Radial360: {
      // Origins: bottom, right, top, left.
      float start = -90 + 90 * float(o & 3);
      Fan(p, q, uv, col, {0.5f, 0.5f}, start, cw ? -360 * f : 360 * f);
      return;
    }
  }
}

// A hole mask: the image's colour everywhere but a clear circle ("_Slider")
// or rounded rectangle ("_SliderX", "_SliderY") around "_Center", all in the
// local units of the image's canvas. Drawn as a band between the hole's edge
// and the image's edge, one slice per few degrees round the centre.
bool HoleShape(const Image& img, Vec2& centre, float& radius, Vec2& half) {
  const UIMaterial* m = img.material.get();
  if (!m || !m->HasProperty("_Center")) return false;
  Vec4 c = m->GetVector("_Center");
  centre = {c.x, c.y};
  radius = -1;
  half = {};
  if (m->HasProperty("_Slider")) radius = std::max(0.0f, m->GetFloat("_Slider"));
  else if (m->HasProperty("_SliderX") && m->HasProperty("_SliderY"))
    half = {std::max(0.0f, m->GetFloat("_SliderX")), std::max(0.0f, m->GetFloat("_SliderY"))};
  else return false;
  return true;
}

// Distance from the centre to the edge of a rounded rectangle of half sizes
// `half` along the unit direction d.
float RoundedRectReach(Vec2 half, Vec2 d) {
  float corner = std::min(half.x, half.y) * 0.25f;
  float ax = std::fabs(d.x), ay = std::fabs(d.y);
  float t = 1e9f;
  if (ax > 1e-6f) t = std::min(t, half.x / ax);
  if (ay > 1e-6f) t = std::min(t, half.y / ay);
  Vec2 hit{ax * t, ay * t};
  Vec2 cc{half.x - corner, half.y - corner};
  if (hit.x <= cc.x || hit.y <= cc.y || corner <= 0) return t;
  // On the corner's arc: |t d - cc| = corner, the far root.
  float b = ax * cc.x + ay * cc.y;
  float k = cc.x * cc.x + cc.y * cc.y - corner * corner;
  float disc = b * b - k;
  return disc > 0 ? b + std::sqrt(disc) : t;
}

// Where the ray from c along dir leaves the box [lo, hi] (c inside); the
// coordinate it leaves by is the box's own, so edges drawn against it meet exactly.
Vec2 RayToBox(Vec2 c, Vec2 dir, Vec2 lo, Vec2 hi) {
  float tx = dir.x > 1e-9f ? (hi.x - c.x) / dir.x : (dir.x < -1e-9f ? (lo.x - c.x) / dir.x : 1e30f);
  float ty = dir.y > 1e-9f ? (hi.y - c.y) / dir.y : (dir.y < -1e-9f ? (lo.y - c.y) / dir.y : 1e30f);
  if (tx <= ty) return {dir.x > 0 ? hi.x : lo.x, std::clamp(c.y + dir.y * tx, lo.y, hi.y)};
  return {std::clamp(c.x + dir.x * ty, lo.x, hi.x), dir.y > 0 ? hi.y : lo.y};
}

// A hole mask laid on the screen: the image's box and the hole's centre in
// engine screen pixels, and screen pixels per canvas unit along x and y.
struct HoleOnScreen {
  float x0, y0, x1, y1;
  float sx, sy;
  float radius;  // a circle's; below 0 for a rounded rectangle of half sizes `half`
  Vec2 half;
  Vec2 c;  // the centre as a unit point of the image
};
// kNone: not a hole mask; kNothingShows: an image of no size; kPlain: a
// hole of no size or off the image, drawn as plain dimming; kHole: `out` is set.
enum class HoleKind { kNone, kNothingShows, kPlain, kHole };

HoleKind PlaceHole(const Image& img, HoleOnScreen& out) {
  Vec2 centre, half;
  float radius = 0;
  if (!HoleShape(img, centre, radius, half)) return HoleKind::kNone;
  Canvas* cv = img.canvas();
  if (!cv) return HoleKind::kNone;
  // Canvas units to screen pixels through the canvas's own rectangle.
  const Transform& ct = cv->rectTransform().transform();
  Vec3 cs = ct.TransformPoint({centre.x, centre.y, 0});
  Vec3 ux = ct.TransformPoint({centre.x + 1, centre.y, 0}), uy = ct.TransformPoint({centre.x, centre.y + 1, 0});
  float sx = std::hypot(ux.x - cs.x, ux.y - cs.y), sy = std::hypot(uy.x - cs.x, uy.y - cs.y);
  Vec3 ic[4];
  img.rectTransform().GetWorldCorners(ic);
  float x0 = std::min(ic[0].x, ic[2].x), x1 = std::max(ic[0].x, ic[2].x);
  float y0 = std::min(ic[0].y, ic[2].y), y1 = std::max(ic[0].y, ic[2].y);
  if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return HoleKind::kNothingShows;
  if (sx < 1e-6f || sy < 1e-6f) return HoleKind::kPlain;
  // The centre as a unit point of the image (it may lie outside it).
  Vec2 c{(cs.x - x0) / (x1 - x0), (cs.y - y0) / (y1 - y0)};
  if (c.x <= 0 || c.x >= 1 || c.y <= 0 || c.y >= 1) return HoleKind::kPlain;
  out = {x0, y0, x1, y1, sx, sy, radius, half, c};
  return HoleKind::kHole;
}

Quad HoleQuad(const HoleOnScreen& h, const GlRenderer::Frame& target) {
  return {target.FromScreen(h.x0, h.y0), target.FromScreen(h.x0, h.y1), target.FromScreen(h.x1, h.y0)};
}

// The hole's edge at angle deg (canvas units) lies along this direction
// from the centre, in unit coordinates of the image.
Vec2 HoleAlong(const HoleOnScreen& h, float deg) {
  return Vec2{std::cos(deg * kDeg2Rad) * h.sx / (h.x1 - h.x0), std::sin(deg * kDeg2Rad) * h.sy / (h.y1 - h.y0)};
}

// The point of the hole's edge at angle deg, in unit coordinates of the image.
Vec2 HoleEdge(const HoleOnScreen& h, float deg) {
  Vec2 d{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)};
  float reach = h.radius >= 0 ? h.radius : RoundedRectReach(h.half, d);
  Vec2 u = h.c + HoleAlong(h, deg) * reach;
  // A hole wider than the image ends at its edge.
  Vec2 edge = RayToBox(h.c, HoleAlong(h, deg), {0, 0}, {1, 1});
  if ((u - h.c).Length() > (edge - h.c).Length()) u = edge;
  return u;
}

// The hole's box, a little wider, within the image (unit coordinates): only
// the band between it and the hole is cut into slices; the rest is four
// plain rectangles (long thin slivers across the screen cost far more to fill).
void HoleBox(const HoleOnScreen& h, const Quad& q, const std::vector<float>& angles, Vec2& lo, Vec2& hi) {
  const float margin = 2;  // output pixels
  lo = h.c, hi = h.c;
  for (float a : angles) {
    Vec2 u = HoleEdge(h, a);
    lo = {std::min(lo.x, u.x), std::min(lo.y, u.y)}, hi = {std::max(hi.x, u.x), std::max(hi.y, u.y)};
  }
  const float mx = margin / std::max(q.width(), 1.0f), my = margin / std::max(q.height(), 1.0f);
  lo = {std::max(0.0f, lo.x - mx), std::max(0.0f, lo.y - my)};
  hi = {std::min(1.0f, hi.x + mx), std::min(1.0f, hi.y + my)};
}

// That box widened to whole output pixels (x0, y0, x1, y1; y down), and lo
// and hi moved onto it.
std::array<int, 4> HolePixels(const Quad& q, const GlRenderer::Frame& target, Vec2& lo, Vec2& hi) {
  // Output pixels: x along the image's width, y down it.
  const float ox = q.bl.x, ow = q.br.x - q.bl.x, oy = q.bl.y, oh = q.tl.y - q.bl.y;
  const int W = target.width, H = target.height;
  const int px0 = std::clamp(int(std::floor(ox + lo.x * ow)), 0, W), px1 = std::clamp(int(std::ceil(ox + hi.x * ow)), 0, W);
  const int py0 = std::clamp(int(std::floor(oy + hi.y * oh)), 0, H), py1 = std::clamp(int(std::ceil(oy + lo.y * oh)), 0, H);
  lo = {std::clamp((float(px0) - ox) / ow, 0.0f, 1.0f), std::clamp((float(py1) - oy) / oh, 0.0f, 1.0f)};
  hi = {std::clamp((float(px1) - ox) / ow, 0.0f, 1.0f), std::clamp((float(py0) - oy) / oh, 0.0f, 1.0f)};
  return {px0, py0, px1, py1};
}

std::vector<float> HoleAngles() {
  std::vector<float> angles;
  for (float a = 0; a < 360; a += kRadialStepDegrees / 2) angles.push_back(a);
  return angles;
}

// Folded: the frame's dimming (GlRenderer::Dimming). The hole's box is then
// cut on whole pixels, the renderer told it is reached, and only the band
// within the box drawn: the rest of the screen is dimmed already.
bool DrawHoleMask(Painter& p, const Image& img, Color col, bool folded) {
  HoleOnScreen h;
  switch (PlaceHole(img, h)) {
    case HoleKind::kNone:
    case HoleKind::kPlain: return false;
    case HoleKind::kNothingShows: return true;
    case HoleKind::kHole: break;
  }
  const float x0 = h.x0, y0 = h.y0, x1 = h.x1, y1 = h.y1, sx = h.sx, sy = h.sy;
  const Vec2 c = h.c;
  const Quad q = HoleQuad(h, p.target);
  UvBox uv;
  std::vector<float> angles = HoleAngles();
  Vec2 lo, hi;
  HoleBox(h, q, angles, lo, hi);
  if (folded) {
    HolePixels(q, p.target, lo, hi);
    p.Flush();
    p.renderer.ReachDimmingMask();
  }
  for (Vec2 corner : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
    // The angle whose direction meets the corner.
    Vec2 v = corner - c;
    float a = std::atan2(v.y * (y1 - y0) / sy, v.x * (x1 - x0) / sx) * kRad2Deg;
    angles.push_back(a < 0 ? a + 360 : a);
  }
  std::sort(angles.begin(), angles.end());
  // A spoke meant for a corner ends on it, so the slices and rectangles meet without a gap.
  auto onBox = [&](float deg) {
    Vec2 o = RayToBox(c, HoleAlong(h, deg), lo, hi);
    for (Vec2 corner : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}})
      if (std::fabs(o.x - corner.x) < 1e-4f && std::fabs(o.y - corner.y) < 1e-4f) return corner;
    return o;
  };
  for (size_t i = 0; i < angles.size(); ++i) {
    float a0 = angles[i], a1 = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360;
    if (a1 - a0 < 1e-4f) continue;
    Vec2 i0 = HoleEdge(h, a0), i1 = HoleEdge(h, a1);
    Vec2 o0 = onBox(a0), o1 = onBox(a1);
    p.Vertex(q, uv, col, i0.x, i0.y), p.Vertex(q, uv, col, o0.x, o0.y), p.Vertex(q, uv, col, o1.x, o1.y);
    p.Vertex(q, uv, col, i0.x, i0.y), p.Vertex(q, uv, col, o1.x, o1.y), p.Vertex(q, uv, col, i1.x, i1.y);
  }
  if (!folded) {
    if (lo.y > 0) p.Rect(q, uv, col, 0, 0, 1, lo.y);
    if (hi.y < 1) p.Rect(q, uv, col, 0, hi.y, 1, 1);
    if (lo.x > 0) p.Rect(q, uv, col, 0, lo.y, lo.x, hi.y);
    if (hi.x < 1) p.Rect(q, uv, col, hi.x, lo.y, 1, hi.y);
  }
  p.Flush();
  return true;
}

void DrawImage(Painter& p, const Image& img, const Quad& q, Color c) {
  if (img.material && c.a > 0.002f && DrawHoleMask(p, img, c, &img == p.renderer.dimming().mask)) return;
  std::shared_ptr<Sprite> sprite = img.spriteShared();
  const bool hasPicture = sprite && Drawable(sprite->texture);
  UvBox uv;
  if (sprite && !hasPicture) c = {c.r * sprite->placeholder.r, c.g * sprite->placeholder.g, c.b * sprite->placeholder.b,
                          c.a * sprite->placeholder.a};
  if (hasPicture && sprite->rect.width > 0 && sprite->rect.height > 0) {
    // Sprite rectangles count from the picture's top-left corner, as its rows do.
    float tw = float(sprite->texture->width), th = float(sprite->texture->height);
    uv = {sprite->rect.x / tw, (sprite->rect.y + sprite->rect.height) / th, (sprite->rect.x + sprite->rect.width) / tw,
          sprite->rect.y / th};
  }
  if (c.a <= 0.002f) return;
  Color col = c;
  Quad shown = q;
  if (img.preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && q.height() > 0) {
    float ra = q.width() / q.height(), sa = sprite->rect.width / sprite->rect.height;
    float fw = sa < ra ? sa / ra : 1, fh = sa > ra ? ra / sa : 1;
    float u0 = (1 - fw) / 2, v0 = (1 - fh) / 2;
    shown = {q.At(u0, v0), q.At(u0, v0 + fh), q.At(u0 + fw, v0)};
  }
  if (img.type == Image::Type::Filled) FilledImage(p, img, shown, uv, col);
  else p.Rect(shown, uv, col, 0, 0, 1, 1);
  p.Flush(hasPicture ? sprite->texture : nullptr);
}

void DrawRawImage(Painter& p, const RawImage& img, const Quad& q, Color c) {
  if (c.a <= 0.002f) return;
  std::shared_ptr<Texture> picture = img.textureShared();
  if (!Drawable(picture)) picture = nullptr;
  // uvRect counts up from the bottom of the picture; the rows count down.
  Rect r = img.uvRect;
  UvBox uv{r.x, 1 - r.y, r.x + r.width, 1 - (r.y + r.height)};
  p.Rect(q, uv, c, 0, 0, 1, 1);
  p.Flush(picture);
}

void DrawText(Painter& p, const Text& t, const Quad& q, Color c) {
  if (c.a <= 0.002f) return;
  UiTextPlacement placed = PlaceUiText(p.renderer.text(), t, q.width(), q.height(), c);
  if (!placed.block) return;
  Quad box{q.At(placed.u0, placed.v0), q.At(placed.u0, placed.v1), q.At(placed.u1, placed.v0)};
  // On whole pixels: the block is sampled pixel for pixel, so glyphs stay sharp.
  const Vec2 snap{std::floor(box.tl.x + 0.5f) - box.tl.x, std::floor(box.tl.y + 0.5f) - box.tl.y};
  box = {box.bl + snap, box.tl + snap, box.br + snap};
  Color white{1, 1, 1, c.a};
  p.Rect(box, UvBox{}, white, 0, 0, 1, 1);
  p.Flush(Drawable(placed.block->picture) ? placed.block->picture : nullptr, false);
}

// The clipping rectangle of every mask above g, in output pixels; false when
// nothing of g can show.
bool MaskClip(const Graphic& g, const GlRenderer::Frame& target, bool& clipped, int* out) {
  clipped = false;
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  for (const GameObject* o = &g.gameObject(); o; o = o->parent())
    for (auto& comp : o->components()) {
      auto* m = dynamic_cast<const RectMask2D*>(comp.get());
      if (!m || m->destroyed() || !m->enabled()) continue;
      engine::Rect r = m->screenRect();
      clipped = true;
      x0 = std::max(x0, r.x), y0 = std::max(y0, r.y);
      x1 = std::min(x1, r.x + r.width), y1 = std::min(y1, r.y + r.height);
    }
  if (!clipped) return true;
  if (x1 <= x0 || y1 <= y0) return false;
  Vec2 a = target.FromScreen(x0, y1), b = target.FromScreen(x1, y0);
  out[0] = int(std::floor(a.x)), out[1] = int(std::floor(a.y));
  out[2] = int(std::ceil(b.x - a.x)), out[3] = int(std::ceil(b.y - a.y));
  return out[2] > 0 && out[3] > 0;
}

}  // namespace

UiTextPlacement PlaceUiText(TextCache& cache, const Text& t, float width, float height, Color c) {
  float localH = t.rectTransform().rect().height;
  float ppu = localH > 1e-4f ? height / localH : 1;
  if (ppu <= 1e-4f) {
    Canvas* cv = t.canvas();
    ppu = cv ? cv->scaleFactor() : 1;
  }
  TextRequest req;
  req.pixelSize = std::max(1, int(std::lround(float(t.fontSize) * ppu)));
  req.wrapWidth = int(std::floor(width + 0.5f));
  req.lineSpacing = t.lineSpacing;
  req.ellipsis = t.ellipsis;
  if (t.outlineWidth > 0) {
    req.outlinePx = std::max(1, int(std::lround(t.outlineWidth * ppu)));
    req.outlineColor = t.outlineColor;
  }
  int a = static_cast<int>(t.alignment);
  req.align = a % 3;
  Color base{c.r, c.g, c.b, 1};
  if (t.richText) {
    for (const TextRun& run : Text::ParseRichText(t.text(), base))
      req.spans.push_back({run.text, run.color, run.bold, run.italic,
                           run.size > 0 ? std::max(1, int(std::lround(float(run.size) * ppu))) : 0});
  } else {
    req.spans.push_back({t.text(), base});
  }
  UiTextPlacement out;
  out.block = cache.Get(req);
  if (!out.block) return out;
  float w = width, h = height;
  if (w <= 0 || h <= 0) {
    // A rectangle with no size: the text sits at its pivot at its natural size.
    w = std::max(w, 1.0f), h = std::max(h, 1.0f);
  }
  // Placed by its glyphs; an outline stands round them.
  const float pad = float(out.block->pad);
  float bw = float(out.block->width) - 2 * pad, bh = float(out.block->height) - 2 * pad;
  float x = a % 3 == 0 ? 0 : (a % 3 == 1 ? (w - bw) / 2 : w - bw);
  float yTop = a / 3 == 0 ? 0 : (a / 3 == 1 ? (h - bh) / 2 : h - bh);  // from the top, down
  x -= pad, yTop -= pad, bw += 2 * pad, bh += 2 * pad;
  out.u0 = x / w, out.u1 = (x + bw) / w;
  out.v1 = 1 - yTop / h, out.v0 = 1 - (yTop + bh) / h;
  return out;
}

GlRenderer::Dimming FindDimming(const std::vector<Graphic*>& graphics, const GlRenderer::Frame& target) {
  GlRenderer::Dimming d;
  for (Graphic* g : graphics) {
    auto* img = dynamic_cast<Image*>(g);
    if (!img || !img->material || !g->GetComponent<RectTransform>()) continue;
    const Color col = g->drawColor();
    HoleOnScreen h;
    if (col.a <= 0.002f || PlaceHole(*img, h) != HoleKind::kHole) continue;
    bool clipped = false;
    int clip[4] = {};
    if (!MaskClip(*g, target, clipped, clip)) continue;
    // Only a black one over the whole output, drawn in full, is worked
    // into the colours; the first mask decides.
    const Quad q = HoleQuad(h, target);
    const Vec2 a = q.tl, b = q.br;  // output pixels, y down
    const bool whole = a.x <= 0.5f && a.y <= 0.5f && b.x >= float(target.width) - 0.5f && b.y >= float(target.height) - 0.5f;
    const bool black = std::max({col.r, col.g, col.b}) <= 0.002f;
    if (!clipped && whole && black) {
      Vec2 lo, hi;
      HoleBox(h, q, HoleAngles(), lo, hi);
      d = {g, 1 - std::min(col.a, 1.0f), HolePixels(q, target, lo, hi)};
    }
    return d;
  }
  return d;
}

void DrawCanvasesGl(const std::vector<Graphic*>& graphics, GlRenderer& renderer, const GlRenderer::Frame& target,
                    RenderStats& stats) {
  Painter p{renderer, target, stats, {}};
  for (Graphic* g : graphics) {
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) continue;
    bool clipped = false;
    int clip[4] = {};
    if (!MaskClip(*g, target, clipped, clip)) continue;
    Vec3 c[4];
    rt->GetWorldCorners(c);  // bottom-left, top-left, top-right, bottom-right
    Quad q{target.FromScreen(c[0].x, c[0].y), target.FromScreen(c[1].x, c[1].y), target.FromScreen(c[3].x, c[3].y)};
    if (clipped) renderer.ClipUi(clip);
    Color col = g->drawColor();
    if (auto* text = dynamic_cast<Text*>(g)) DrawText(p, *text, q, col);
    else if (auto* img = dynamic_cast<Image*>(g)) DrawImage(p, *img, q, col);
    else if (auto* raw = dynamic_cast<RawImage*>(g)) DrawRawImage(p, *raw, q, col);
    if (clipped) renderer.ClipUi(nullptr);
  }
}

// ---- the renderer's side: one upload, and a draw for each run of one picture and clip ----

void GlRenderer::SubmitUi(const std::vector<GlVertex>& vertices, const std::shared_ptr<Texture>& picture, bool smooth,
                          RenderStats& stats) {
  if (vertices.empty()) return;
  stats.AddDrawCall(long(vertices.size() / 3));
  auto first = uint32_t(ui_.size());
  ui_.insert(ui_.end(), vertices.begin(), vertices.end());
  const auto added = std::span(ui_).subspan(first);
  // The atlas holds what stays inside its picture; coordinates beyond the
  // edge would read its neighbours there.
  const bool inside = std::all_of(added.begin(), added.end(), [](const GlVertex& v) {
    constexpr float kSlack = 1e-4f;
    return v.u >= -kSlack && v.u <= 1 + kSlack && v.v >= -kSlack && v.v <= 1 + kSlack;
  });
  const float sharp = (smooth ? 0.0f : 1.0f) + (uiTinted_ ? 2.0f : 0.0f);
  std::array<float, 4> extent = {added[0].x, added[0].y, added[0].x, added[0].y};
  for (GlVertex& v : added) {
    v.z = sharp;
    extent = {std::min(extent[0], v.x), std::min(extent[1], v.y), std::max(extent[2], v.x), std::max(extent[3], v.y)};
  }
  GlUiAtlas::Place place{};
  unsigned texture = 0;
  if (!picture) {
    texture = 0;  // plain colour reads no texture at all: a dimming over the whole screen stays cheap
  } else if (inside && atlas_.Find(picture, place)) {
    texture = atlas_.texture();
    for (GlVertex& v : added)
      v.u = place.offsetU + v.u * place.scaleU, v.v = place.offsetV + v.v * place.scaleV;
  } else {
    texture = textures_.Get(picture, smooth);
  }
  // What follows on with the same picture and clip is one draw: its
  // triangles still go in order. The first over a dimming starts its own.
  if (!uiDraws_.empty() && uiDraws_.size() != holeDraw_) {
    UiDraw& last = uiDraws_.back();
    if (last.texture == texture && last.clipped == uiClipped_ && last.clip == uiClip_ && last.first + last.count == first) {
      last.count += uint32_t(vertices.size());
      last.extent = {std::min(last.extent[0], extent[0]), std::min(last.extent[1], extent[1]),
                     std::max(last.extent[2], extent[2]), std::max(last.extent[3], extent[3])};
      return;
    }
  }
  uiDraws_.push_back({first, uint32_t(vertices.size()), texture, uiClipped_, uiClip_, extent});
}

void GlRenderer::ClipUi(const int* rect) {
  uiClipped_ = rect != nullptr;
  if (rect) uiClip_ = {rect[0], frame_.height - (rect[1] + rect[3]), rect[2], rect[3]};
  else uiClip_ = {};
}

void GlRenderer::FlushUi() {
  // One upload for the whole UI: fresh storage for every graphic would cost
  // far more than the drawing.
  Upload(uiVbo_, uiCapacity_, ui_);
  const std::array<int, 4> whole = {0, 0, frame_.width, frame_.height};
  const size_t hole = std::min(holeDraw_, uiDraws_.size());
  DrawUi(0, hole, whole);
  if (holeDraw_ != SIZE_MAX) {
    // The mask is reached: its hole's box again, untinted, from the camera's colour up.
    RedrawHole();
    DrawUi(0, hole, holeBox_);
  }
  DrawUi(hole, uiDraws_.size(), whole);
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawUi(size_t first, size_t end, const std::array<int, 4>& box) {
  const bool whole = box[0] <= 0 && box[1] <= 0 && box[2] >= frame_.width && box[3] >= frame_.height;
  glBindVertexArray(uiVao_);
  unsigned bound = ~0u;
  for (size_t i = first; i < end; ++i) {
    const UiDraw& d = uiDraws_[i];
    if (!whole) {
      // Output pixels (y down) against the GL box (y up).
      const float top = float(frame_.height - (box[1] + box[3])), bottom = float(frame_.height - box[1]);
      if (d.extent[2] <= float(box[0]) || d.extent[0] >= float(box[0] + box[2]) || d.extent[3] <= top ||
          d.extent[1] >= bottom)
        continue;
    }
    if (d.clipped || !whole) {
      std::array<int, 4> s = box;
      if (d.clipped) {
        const int x0 = std::max(box[0], d.clip[0]), y0 = std::max(box[1], d.clip[1]);
        const int x1 = std::min(box[0] + box[2], d.clip[0] + d.clip[2]), y1 = std::min(box[1] + box[3], d.clip[1] + d.clip[3]);
        if (x1 <= x0 || y1 <= y0) continue;
        s = {x0, y0, x1 - x0, y1 - y0};
      }
      glEnable(GL_SCISSOR_TEST);
      glScissor(s[0], s[1], s[2], s[3]);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (d.texture != bound) {
      // Plain colour has a program of its own that reads no picture.
      if (d.texture == 0 || bound == 0 || bound == ~0u) glUseProgram(d.texture ? uiProgram_ : uiPlainProgram_);
      bound = d.texture;
      if (d.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, d.texture);
      }
    }
    glDrawArrays(GL_TRIANGLES, GLint(d.first), GLsizei(d.count));
  }
}

}  // namespace engine::sdl
